#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/tables/Element.h"

namespace engine {
class Animator;
class CapsuleCollider2D;
class SpriteRenderer;
}  // namespace engine
class CharacterRenderer;
class MovingPivot;

// A battle figure's look, on the root of the object built from the template "Character": the
// pose renderers, the weapon's sprites, the animator that switches poses by state name, and the
// moving pivot with its target signs, shadows and exclamation mark. The figure's skin, loaded from
// "Characters/" + id + "Skin", supplies the pose sprites. The figure component is added to the
// same object once the visual is set up.
class CharacterVisual final : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Character";
  static constexpr const char* HeroId = "hero00";

  // What the template hands over; every part belongs to the visual's own object tree.
  struct Parts {
    engine::CapsuleCollider2D* collider = nullptr;
    engine::Object* jumpingPivot = nullptr;
    engine::Object* movingPivot = nullptr;
    CharacterRenderer* characterRenderer = nullptr;
    engine::Object* weaponPivot = nullptr;
    engine::SpriteRenderer* weaponSprite = nullptr;
    engine::SpriteRenderer* weaponSpriteExtra = nullptr;
    engine::SpriteRenderer* weaponSpriteExtraAnimation = nullptr;
    engine::Animator* animator = nullptr;
    ::MovingPivot* movingPivotComponent = nullptr;
  };

  explicit CharacterVisual(const Parts& parts);

  // A new figure object from the template at path (by default "Character"), set up for the id;
  // null when the template is missing.
  static CharacterVisual* Create(const std::string& characterId, Element characterElement);
  static CharacterVisual* Create(std::string_view path, const std::string& characterId,
                                 Element characterElement);
  // Effects attach to the renderer's node; a figure whose id starts with "chest" has no shadow;
  // the default skin is applied.
  CharacterVisual& Init(const std::string& characterId, Element characterElement);

  static std::string GetSkinPath(std::string_view characterId);
  // The id's own skin.
  void ApplyDefaultSkin();
  // Warns "Can't find SKIN <path>" and changes nothing when there is no skin there.
  void ApplySkin(const std::string& skinPath, bool isChangeColor);
  // While the object is active: every pose hidden, then the animator state of that name.
  void Play(const std::string& anim);

  void HideWeapon();
  // The weapon's sprites from its asset "Weapons/<name>/<name>"; isRangedAttack is not used.
  void SetWeapon(const std::string& weaponName, bool isRangedAttack, bool isBroken);
  // Stops a colour change in progress; with a duration of 0 the colour is set at once on the
  // whole figure (poses, weapon, shadow), otherwise it changes over the duration.
  void SetColor(engine::Color color, float duration);
  // 0.2 s tweens of the figure's alpha (and its status bar's) to 0 and to 1.
  engine::TweenPtr FadeOut();
  engine::TweenPtr FadeIn();
  // 0.1 s tweens of the status bar's alpha; null for a figure without one. HideUI first hides
  // the exclamation mark.
  engine::TweenPtr HideUI();
  engine::TweenPtr ShowUI();
  void HideTarget();
  void SetWaitingToAttack(bool isWaiting);
  void HideExclamationMark();
  void HideShadow();
  void ShowShadow();
  // A blink until StopFlash.
  void StartFlash();
  void StopFlash();
  bool IsAnimating() const;
  std::string GetIdleSprite() const;

  engine::Object* FXPivot() const { return _fxPivot; }
  void SetFXPivot(engine::Object* pivot) { _fxPivot = pivot; }
  engine::CapsuleCollider2D* Collider() const { return ChracterCollider; }
  engine::Object* WeaponPivot() const { return _weaponPivot; }
  CharacterRenderer* Renderer() const { return _characterRenderer; }
  ::MovingPivot* MovingPivotComponent() const { return _movingPivot; }
  engine::Animator* Animator() const { return _animator; }
  engine::SpriteRenderer* WeaponSprite() const { return _weaponSprite; }
  const std::string& CharacterId() const { return _characterId; }

  engine::CapsuleCollider2D* ChracterCollider;
  engine::Object* JumpingPivot;
  engine::Object* MovingPivot;

 private:
  void SetWholeColor(engine::Color color);
  engine::TweenPtr FadeTo(float alpha);
  engine::TweenPtr StatusBarAlphaTo(float alpha);
  engine::Routine SetColorRoutine(engine::Color end, float duration);
  engine::Routine FlashRoutine();

  CharacterRenderer* _characterRenderer;
  engine::Object* _weaponPivot;
  engine::SpriteRenderer* _weaponSprite;
  engine::SpriteRenderer* _weaponSpriteExtra;
  engine::SpriteRenderer* _weaponSpriteExtraAnimation;
  engine::Animator* _animator;
  ::MovingPivot* _movingPivot;
  std::string _characterId;
  engine::Coroutine _setColorCR;
  bool _isFlashing = false;
  engine::Coroutine _flashRoutine;
  engine::Object* _fxPivot = nullptr;
};
