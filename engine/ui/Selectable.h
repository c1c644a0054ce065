#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// Visual states of a widget on a touch screen.
enum class SelectionState : uint8_t { Normal, Pressed, Disabled };

enum class Transition : uint8_t { None, ColorTint };

// Tints of the colour transition, multiplied into the target graphic's colour.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
  constexpr bool operator==(const ColorBlock&) const = default;
};

// Base of the interactive widgets. A widget is interactable when its own flag is set and no
// canvas group above it says otherwise. State changes go through DoStateTransition (tint of
// the target graphic; the disabled sprite on a target image while disabled, when one is set).
class Selectable : public UiBehaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const { return interactable_ && groupsAllow_; }

  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const std::string& disabledSprite() const { return disabledSprite_; }
  void SetDisabledSprite(std::string path);

  SelectionState currentSelectionState() const;
  bool isPressed() const { return pressed_; }

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  void Awake() override;
  void OnDisable() override;

 protected:
  // Called whenever the visual state changes (and once on creation).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void RefreshState(bool force = false);

 private:
  friend class UiEventSystem;
  void SetGroupsAllow(bool allow);

  bool interactable_ = true;
  bool groupsAllow_ = true;
  bool pressed_ = false;
  Ref<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  std::string disabledSprite_;
  SelectionState shown_ = SelectionState::Normal;
  bool hasShown_ = false;
};

}  // namespace engine
