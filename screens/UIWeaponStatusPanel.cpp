/*
 * Slides a status text and a weapon picture in from opposite sides over a dimmed background, after
 * a short screen flash when a weapon breaks. RegisterEvents subscribes to the player's weapon
 * events; a repair or breakage sets the text and sprite, then Animate ends the banner on show and
 * starts AnimateCR. That routine places the pieces, waits out the flash and builds one sequence
 * for entry, pause and exit. Awake has to run before the first banner, because the slides come to
 * rest at the positions it records.
 */
#include "screens/UIWeaponStatusPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "progression/Player.h"
#include "progression/PlayerWeaponManager.h"

namespace {
engine::RectTransform* RectOf(engine::Component* c) {
  return c ? engine::RectTransform::Find(c->gameObject()) : nullptr;
}
float Width(engine::RectTransform* rt) { return rt ? rt->rect().width : 0; }
}  // namespace

UIWeaponStatusPanel::UIWeaponStatusPanel(const Fields& f)
    : _statusText(f.statusText),
      _overlayImage(f.overlayImage),
      _weaponImage(f.weaponImage),
      _fullScreenImage(f.fullScreenImage) {}

void UIWeaponStatusPanel::Awake() {
  // Each banner moves the text and picture away from their laid-out x, so it is kept here as the
  // target of the slide-in.
  if (engine::RectTransform* text = RectOf(_statusText.get()))
    _defaultTextPosX = text->anchoredPosition().x;
  if (engine::RectTransform* image = RectOf(_weaponImage.get()))
    _defaultImagePosX = image->anchoredPosition().x;
}

void UIWeaponStatusPanel::OnDestroy() {
  UnregisterEvents();
  if (_animationSequence && _animationSequence->IsActive()) _animationSequence->Kill();
}

void UIWeaponStatusPanel::RegisterEvents() {
  // Leaving first keeps repeated calls from adding the handlers twice and lets a new player
  // replace the old one. With no App or player the panel then stays unsubscribed.
  UnregisterEvents();
  if (!App::IsCreated() || !App::Instance().Player()) return;
  Player& player = *App::Instance().Player();
  _player = engine::Ref<Player>(&player);
  WeaponEvents& events = player.WeaponManager().Events();
  events.RepairedEvent.Add(this, &UIWeaponStatusPanel::OnWeaponRepaired);
  events.BrokenEvent.Add(this, &UIWeaponStatusPanel::OnWeaponBroken);
}

void UIWeaponStatusPanel::UnregisterEvents() {
  // The player remembered at registration is used, not the App's current one, so the handlers
  // leave the same hub they joined.
  Player* player = _player.get();
  if (!player) return;
  WeaponEvents& events = player->WeaponManager().Events();
  events.RepairedEvent.Remove(this, &UIWeaponStatusPanel::OnWeaponRepaired);
  events.BrokenEvent.Remove(this, &UIWeaponStatusPanel::OnWeaponBroken);
  _player = nullptr;
}

void UIWeaponStatusPanel::OnWeaponRepaired(const std::string& weaponId, int /*repairedAmount*/,
                                           bool /*skipFX*/) {
  AnimateWeaponRepaired(weaponId);
}

void UIWeaponStatusPanel::OnWeaponBroken(const std::string& weaponId) {
  AnimateWeaponBroken(weaponId);
}

void UIWeaponStatusPanel::AnimateWeaponBroken(const std::string& weaponId) {
  if (engine::Label* text = _statusText.get()) text->SetText("BROKEN!");
  SetWeaponImage(weaponId, true);
  Animate(true);
}

void UIWeaponStatusPanel::AnimateWeaponRepaired(const std::string& weaponId) {
  if (engine::Label* text = _statusText.get()) text->SetText("REPAIRED!");
  SetWeaponImage(weaponId, false);
  Animate(false);
}

void UIWeaponStatusPanel::SetWeaponImage(const std::string& weaponId, bool isBroken) {
  // The broken look is a separate sprite: id "axe" gives "Weapons/axe/UI_w_axe" or
  // "Weapons/axe/UI_w_axe_broken".
  if (engine::Image* image = _weaponImage.get())
    image->SetSprite("Weapons/" + weaponId + "/UI_w_" + weaponId + (isBroken ? "_broken" : ""));
}

engine::Image* UIWeaponStatusPanel::fullScreenImage() {
  // The search by name is repeated on each call until it finds an active object with an image;
  // after that the reference is reused.
  if (!_fullScreenImage)
    if (engine::Object* o = engine::Object::FindActive(kFullScreenEffects))
      _fullScreenImage = engine::Ref<engine::Image>(o->GetComponent<engine::Image>());
  return _fullScreenImage.get();
}

void UIWeaponStatusPanel::Animate(bool isFlashing) {
  // The banner on show ends where its slide-out would have left it; its routine goes with it,
  // so its slide-out never runs over the new banner.
  if (_animation) StopCoroutine(_animation);
  if (_animationSequence && _animationSequence->IsActive()) _animationSequence->Complete();
  _animationSequence = nullptr;
  // A routine stopped during its flash wait never reaches its own switch-off, so the flash is
  // turned off here.
  if (engine::Image* flash = fullScreenImage()) flash->SetEnabled(false);
  _animation = StartCoroutine(AnimateCR(isFlashing));
}

engine::Routine UIWeaponStatusPanel::AnimateCR(bool isFlashing) {
  engine::RectTransform* text = RectOf(_statusText.get());
  engine::RectTransform* image = RectOf(_weaponImage.get());
  engine::Image* overlay = _overlayImage.get();
  for (engine::Component* c : {static_cast<engine::Component*>(_statusText.get()),
                               static_cast<engine::Component*>(_weaponImage.get()),
                               static_cast<engine::Component*>(overlay)})
    if (c) c->gameObject().SetActive(true);
  const float textWidth = Width(text);
  const float imageWidth = Width(image);
  // The start positions are set before the flash, so the pieces do not sit at their resting places
  // while it lasts.
  if (text) text->SetAnchoredPosition({textWidth, text->anchoredPosition().y});
  if (image) image->SetAnchoredPosition({-imageWidth, image->anchoredPosition().y});
  if (overlay) overlay->SetColor({0, 0, 0, 0});

  if (isFlashing) {
    if (engine::Image* flash = fullScreenImage()) flash->SetEnabled(true);
    co_await engine::WaitForSeconds(kFlashDuration);
    if (engine::Image* flash = fullScreenImage()) flash->SetEnabled(false);
  }

  _animationSequence = engine::Sequence::Create();
  engine::Sequence& s = *_animationSequence;
  // The exit begins 0.25 + 1.2 = 1.45 seconds into the sequence. The slides end at 1.7 and the
  // overlay's fade at 1.45 + 0.225 = 1.675. The flash has passed before this clock starts.
  constexpr float kOutAt = kSlideDuration + kShowDuration;
  const auto slide = [&s](engine::RectTransform* rt, float at, float x, engine::Ease ease) {
    if (!rt) return;
    engine::TweenPtr t = engine::UiTweens::AnchorPosX(*rt, x, kSlideDuration);
    t->SetEase(ease);
    s.Insert(at, t);
  };
  slide(text, 0, _defaultTextPosX, engine::Ease::OutBack);
  slide(image, 0, _defaultImagePosX, engine::Ease::OutBack);
  if (overlay) s.Insert(0, engine::UiTweens::Fade(*overlay, kOverlayAlpha, kOverlayInDuration));
  // Each piece leaves on the side opposite its entry: a text 400 wide goes from x 400 to its rest
  // and on to -400, while the picture travels the other way.
  slide(text, kOutAt, -textWidth, engine::Ease::InBack);
  slide(image, kOutAt, imageWidth, engine::Ease::InBack);
  if (overlay) s.Insert(kOutAt, engine::UiTweens::Fade(*overlay, 0, kOverlayOutDuration));
  co_await _animationSequence->WaitForCompletion();
}
