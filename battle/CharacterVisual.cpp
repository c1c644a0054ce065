/*
 * Builds a figure from a template and turns requests for poses, weapons and colours into calls on
 * its parts. Create instantiates the template, then Init sets the id and the skin, which the other
 * methods rely on. Timed colour changes, fades and the blink all write through SetWholeColor, and
 * the weapon sprite's colour is read back as the figure's current one. The status bar belongs to
 * the battle screens, so it is looked up by the figure's object when needed.
 */
#include "battle/CharacterVisual.h"

#include <cmath>

#include "battle/BattleScreens.h"
#include "battle/CharacterRenderer.h"
#include "battle/CharacterSkin.h"
#include "battle/MovingPivot.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

CharacterVisual::CharacterVisual(const Parts& parts)
    : ChracterCollider(parts.collider),
      JumpingPivot(parts.jumpingPivot),
      MovingPivot(parts.movingPivot),
      _characterRenderer(parts.characterRenderer),
      _weaponPivot(parts.weaponPivot),
      _weaponSprite(parts.weaponSprite),
      _weaponSpriteExtra(parts.weaponSpriteExtra),
      _weaponSpriteExtraAnimation(parts.weaponSpriteExtraAnimation),
      _animator(parts.animator),
      _movingPivot(parts.movingPivotComponent) {}

CharacterVisual* CharacterVisual::Create(const std::string& characterId, Element characterElement) {
  return Create(TemplatePath, characterId, characterElement);
}

CharacterVisual* CharacterVisual::Create(std::string_view path, const std::string& characterId,
                                         Element characterElement) {
  engine::Object* object = engine::Resources::Instantiate(path);
  if (!object) return nullptr;
  CharacterVisual* visual = object->GetComponent<CharacterVisual>();
  if (!visual) {
    engine::Log::Warning("Failed to create the figure '" + characterId + "': the template '" +
                         std::string(path) + "' has no CharacterVisual");
    // The object already exists here, so it is destroyed rather than left behind without an owner.
    engine::Object::DestroyImmediate(object);
    return nullptr;
  }
  return &visual->Init(characterId, characterElement);
}

CharacterVisual& CharacterVisual::Init(const std::string& characterId, Element characterElement) {
  _fxPivot = &_characterRenderer->gameObject();
  _characterId = characterId;
  _movingPivot->Init(characterElement);
  if (characterId.starts_with("chest")) _movingPivot->RemoveShadows();
  ApplyDefaultSkin();
  return *this;
}

std::string CharacterVisual::GetSkinPath(std::string_view characterId) {
  return "Characters/" + std::string(characterId) + "Skin";
}

void CharacterVisual::ApplyDefaultSkin() {
  // For "hero00" this asks for "Characters/hero00Skin" with isChangeColor false; any other id
  // passes true.
  ApplySkin(GetSkinPath(_characterId), _characterId != HeroId);
}

void CharacterVisual::ApplySkin(const std::string& skinPath, bool isChangeColor) {
  const CharacterSkin* skin = CharacterSkin::Load(skinPath);
  if (!skin) {
    engine::Log::Warning("Can't find SKIN " + skinPath);
    return;
  }
  _characterRenderer->ApplySkin(skin, isChangeColor);
}

void CharacterVisual::Play(const std::string& anim) {
  // A call on an inactive object is dropped, not kept for later: the pose has to be asked for
  // again after activation.
  if (!gameObject().activeInHierarchy()) return;
  _characterRenderer->HideAll();
  // Always from the start, and its first frame at once: the poses were just hidden, and a state
  // that switches its frames by timed calls would otherwise stay blank until its next call.
  _animator->Play(anim, 0);
  _animator->Advance(0);
}

void CharacterVisual::HideWeapon() { _weaponPivot->SetActive(false); }

void CharacterVisual::SetWeapon(const std::string& weaponName, bool /*isRangedAttack*/,
                                bool isBroken) {
  // The weapon's picture at its asset path; its extra parts come with the weapon assets.
  const std::string path = "Weapons/" + weaponName + "/" + weaponName;
  // Undoes an earlier HideWeapon. A broken "axe" would use "Weapons/axe/axeBroken".
  _weaponPivot->SetActive(true);
  _weaponSprite->SetSprite(isBroken ? path + "Broken" : path);
  // Clears what a previous weapon may have left in the extra sprites.
  _weaponSpriteExtra->SetSprite("");
  _weaponSpriteExtraAnimation->SetSprite("");
  _weaponSpriteExtraAnimation->SetEnabled(false);
}

void CharacterVisual::SetWholeColor(engine::Color color) {
  _characterRenderer->SetColor(color);
  _weaponSprite->SetColor(color);
  _weaponSpriteExtra->SetColor(color);
  _weaponSpriteExtraAnimation->SetColor(color);
  _movingPivot->SetShadowColor(color);
}

void CharacterVisual::SetColor(engine::Color color, float duration) {
  // Stopped even for an instant change, since a routine still running would overwrite the new
  // colour on the next frame.
  StopCoroutine(_setColorCR);
  _setColorCR = {};
  if (duration == 0) {
    SetWholeColor(color);
    return;
  }
  _setColorCR = StartCoroutine(SetColorRoutine(color, duration));
}

engine::Routine CharacterVisual::SetColorRoutine(engine::Color end, float duration) {
  // The weapon sprite can stand for the whole figure because SetWholeColor hands the same colour
  // to all parts.
  const engine::Color start = _weaponSprite->color();
  float timer = 0;
  while (timer < duration) {
    co_await engine::NextFrame();
    timer += engine::Time::deltaTime();
    // With a duration of 0.5 s, 0.25 s of elapsed time gives the halfway colour; the clamp keeps a
    // long last frame from going past the end.
    SetWholeColor(engine::Color::Lerp(start, end, engine::Mathf::Clamp01(timer / duration)));
  }
  SetWholeColor(end);
}

engine::TweenPtr CharacterVisual::FadeTo(float alpha) {
  // Red, green and blue are taken at the time of the call, so the tween heads for the present tint
  // and changes only alpha.
  engine::Color end = _weaponSprite->color();
  end.a = alpha;
  engine::TweenPtr tween = engine::Tweens::To<engine::Color>(
      [this] { return _weaponSprite->color(); },
      [this](engine::Color c) {
        SetWholeColor(c);
        // Looked up again on each step, so a figure with no bar, or one whose bar is gone, still
        // fades.
        if (engine::Object* bar = BattleScreens::Current().FindStatusBar(gameObject()))
          BattleScreens::Current().SetStatusBarAlpha(*bar, c.a);
      },
      end, 0.2f);
  tween->SetTarget(*this);
  return tween;
}

engine::TweenPtr CharacterVisual::FadeOut() { return FadeTo(0); }

engine::TweenPtr CharacterVisual::FadeIn() { return FadeTo(1); }

engine::TweenPtr CharacterVisual::StatusBarAlphaTo(float alpha) {
  BattleScreens& screens = BattleScreens::Current();
  engine::Object* bar = screens.FindStatusBar(gameObject());
  if (!bar) return nullptr;
  // The bar can go away while the tween runs, so both callbacks test this handle: reading then
  // gives 0 and writing does nothing.
  engine::Ref<engine::Object> handle(bar);
  engine::TweenPtr tween = engine::Tweens::To<float>(
      [handle] { return handle ? BattleScreens::Current().GetStatusBarAlpha(*handle) : 0.0f; },
      [handle](float a) {
        if (handle) BattleScreens::Current().SetStatusBarAlpha(*handle, a);
      },
      alpha, 0.1f);
  tween->SetTarget(*bar);
  return tween;
}

engine::TweenPtr CharacterVisual::HideUI() {
  // Happens even for a figure without a status bar, where the returned tween is null and the
  // caller must allow for it.
  HideExclamationMark();
  return StatusBarAlphaTo(0);
}

engine::TweenPtr CharacterVisual::ShowUI() { return StatusBarAlphaTo(1); }

void CharacterVisual::HideTarget() { _movingPivot->HideTarget(); }

void CharacterVisual::SetWaitingToAttack(bool isWaiting) {
  _movingPivot->SetWaitingToAttack(isWaiting);
}

void CharacterVisual::HideExclamationMark() { _movingPivot->HideExclamationMark(); }

void CharacterVisual::HideShadow() { _movingPivot->HideShadow(); }

void CharacterVisual::ShowShadow() { _movingPivot->ShowShadow(); }

void CharacterVisual::StartFlash() {
  // A repeated start keeps the running blink instead of adding a second routine.
  if (_flashRoutine.isRunning()) return;
  _isFlashing = true;
  _flashRoutine = StartCoroutine(FlashRoutine());
}

void CharacterVisual::StopFlash() {
  _isFlashing = false;
  StopCoroutine(_flashRoutine);
  _flashRoutine = {};
}

engine::Routine CharacterVisual::FlashRoutine() {
  while (_isFlashing) {
    // A ping-pong between 0 and 1 over 4/3 s, eased by a quarter sine.
    const float t = engine::Time::time();
    // At time 0 p is 0 and alpha 1; at 1/3 s p is 0.5, its sine about 0.71 and alpha about 0.29;
    // at 2/3 s alpha is 0, and at 4/3 s it is back to 1. The shared game clock drives it, so
    // figures blinking together stay in step.
    const float p = 1 - std::fabs(engine::Mathf::Clamp(std::fmod(t * 1.5f, 2.0f), 0, 2) - 1);
    const float s = engine::Mathf::Clamp01(std::sin(engine::Mathf::PI / 2 * p));
    SetWholeColor({1, 1, 1, 1 - s});
    co_await engine::NextFrame();
  }
  SetWholeColor(engine::Color::white());
}

// Covers the blink alone; timed colour changes and fades do not count.
bool CharacterVisual::IsAnimating() const { return _flashRoutine.isRunning(); }

std::string CharacterVisual::GetIdleSprite() const { return _characterRenderer->GetIdleSprite(); }
