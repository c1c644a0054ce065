/*
 * Layers sounds, animation and state pictures over the engine button, calling the base handler
 * first in each pointer or state override. Pointer handlers raise the events and then drive one
 * shared scale tween, while Update raises the same events for the back key. The held clip doubles
 * as the mark that a sound is attached, which ties the Add and Clear methods together.
 */
#include "screens/UIGameButton.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/App.h"
#include "foundation/utils/TransformExtensions.h"
#include "screens/MenuEvents.h"
#include "screens/SoundEffectPlayer.h"
#include "screens/UIGameButtonStyle.h"

void UIGameButton::Awake() {
  engine::Button::Awake();
  _style = GetComponent<UIGameButtonStyle>();
  TransformExtensions::SetPivot(engine::RectTransform::Of(gameObject()), {0.5f, 0.5f});
  engine::ColorBlock colors;
  colors.pressedColor = engine::Color::white();
  colors.disabledColor = engine::Color::white();
  // Shows the state's picture now that the style is known.
  SetColors(colors);
}

void UIGameButton::OnDestroy() {
  // Stops a running animation from scaling an object that is going away.
  if (_scaleTween) _scaleTween->Kill();
  _scaleTween.reset();
}

void UIGameButton::AddOnUpSound() {
  // AddOnDownSound tests the same clip, so whichever is called first decides when the sound plays.
  if (_clickedSound) return;
  _clickedSound = engine::ClipLibrary::Get().Load(kClickSound);
  onUp.Add(this, &UIGameButton::PlayClickSound);
}

void UIGameButton::AddOnDownSound() {
  if (_clickedSound) return;
  _clickedSound = engine::ClipLibrary::Get().Load(kClickSound);
  onDown.Add(this, &UIGameButton::PlayClickSound);
}

void UIGameButton::ClearOnClickAction() {
  onUp.Clear();
  onClick.Clear();
  _clickedSound.reset();
}

void UIGameButton::ClearOnDownAction() {
  onDown.Clear();
  _clickedSound.reset();
}

void UIGameButton::PlayClickSound() { SoundEffectPlayer::PlaySound(_clickedSound, 1); }

void UIGameButton::ScaleTo(float scale) {
  // Finishing the old tween first makes a quick release start from the full 0.9 press scale, not
  // from a point halfway.
  if (_scaleTween && _scaleTween->IsActive()) _scaleTween->Complete();
  _scaleTween = engine::Tweens::Scale(gameObject(), scale, kScaleDuration);
}

void UIGameButton::OnPointerDown(const engine::PointerEventData& data) {
  engine::Selectable::OnPointerDown(data);
  if (data.button != 0) return;
  onDown.Raise();
  // An onDown listener may have destroyed this button, so it is checked before animating.
  if (!isAlive() || isBeingDestroyed()) return;
  if (Animate) ScaleTo(kPressedScale);
}

void UIGameButton::OnPointerUp(const engine::PointerEventData& data) {
  engine::Selectable::OnPointerUp(data);
  if (data.button != 0) return;
  // A drag suppresses onUp, but the button still returns to full size below.
  if (!data.dragging) onUp.Raise();
  if (!isAlive() || isBeingDestroyed()) return;
  if (Animate) ScaleTo(1);
  // Only an undragged tap on a disabled button gets past here; its text appears where the press
  // began.
  if (IsInteractable() || data.dragging) return;
  if (!App::IsCreated() || _disabledExplanationText.empty()) return;
  if (MenuEvents* events = App::Instance().MenuEvents())
    events->OnTextOverlayRequested(_disabledExplanationText,
                                   {data.pressPosition.x, data.pressPosition.y, 0});
}

void UIGameButton::Update() {
  if (!_activateOnBackKey || !engine::Input::backPressed()) return;
  onDown.Raise();
  onUp.Raise();
  onClick.Raise();
}

void UIGameButton::DoStateTransition(engine::SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  UIGameButtonStyle* style = _style.get();
  auto* image = dynamic_cast<engine::Image*>(targetGraphic());
  // Transitions that come before Awake has found the style change no picture.
  if (!style || !image) return;
  const std::string& sprite = style->GetStateSprite(state == engine::SelectionState::Disabled);
  // An unset sprite keeps the current picture, so a style without a disabled one looks the same in
  // both states.
  if (!sprite.empty()) image->SetSprite(sprite);
}
