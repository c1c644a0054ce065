#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

class UIGameButtonStyle;

// The button of every screen: it shrinks while pressed, raises onDown on the press and onUp on
// a release that did not drag (both also while not interactable, so the click sound on onUp
// plays on a disabled tap too), plays the click sound once one is attached, can answer the back
// key as a full press, and shows its explanation text where a disabled button was tapped. The
// engine's onClick keeps its own rule: a completed click of an interactable button.
class UIGameButton final : public engine::Button {
 public:
  static constexpr float kPressedScale = 0.9f;
  static constexpr float kScaleDuration = 0.15f;
  static constexpr const char* kClickSound = "buttonClicked";

  // Press animation on.
  bool Animate = true;

  // The back key (Escape) raises onDown, onUp and onClick, with no animation.
  void ActivateOnBackKey() { _activateOnBackKey = true; }
  bool activatesOnBackKey() const { return _activateOnBackKey; }
  void SetDisabledExplanation(std::string text) { _disabledExplanationText = std::move(text); }
  const std::string& disabledExplanation() const { return _disabledExplanationText; }

  // Once per attached sound: the clip "buttonClicked" plays on release (AddOnUpSound) or on
  // press (AddOnDownSound). A later call adds nothing until the sound is forgotten.
  void AddOnUpSound();
  void AddOnDownSound();
  // Forgets the clip; a listener already added stays and plays nothing.
  void RemoveSound() { _clickedSound.reset(); }
  // Every onUp and onClick listener goes, and the sound with them.
  void ClearOnClickAction();
  // Every onDown listener goes, and the sound.
  void ClearOnDownAction();

  const engine::AudioClipPtr& clickedSound() const { return _clickedSound; }

  // Finds the style, centres the pivot in place and makes the pressed and disabled tints white:
  // pressing and disabling change no colour, the style's picture marks the disabled state.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;

 private:
  void PlayClickSound();
  void ScaleTo(float scale);

  engine::Ref<UIGameButtonStyle> _style;
  std::string _disabledExplanationText;
  engine::AudioClipPtr _clickedSound;
  bool _activateOnBackKey = false;
  engine::TweenPtr _scaleTween;
};
