#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Stacks the active children from the top down. Children keep their own heights (sizeDelta.y;
// the group anchors them to its top-left corner); with childControlWidth they take the inner
// width. Child alignment places narrower children across and, when the group does not fit its
// height, the stack along. With fitHeight (default) the group's height becomes
// padding + children + spacing, the content-size-fitter behaviour.
class VerticalLayoutGroup final : public Component, public LayoutController {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool fitHeight = true;

  Vec2 PreferredSize() override;
  void LayoutChildren() override;
  bool TakeSettingsChange() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Settings {
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, fitHeight = true;
    bool operator==(const Settings&) const = default;
  };
  Settings seen_;
};

enum class GridConstraint : uint8_t {
  Flexible,          // as many columns as fit the width
  FixedColumnCount,  // constraintCount columns
};

// Places the active children in cells of cellSize, row by row from the top left. With fitHeight
// (default) the group's height becomes the rows' height plus padding.
class GridLayoutGroup final : public Component, public LayoutController {
 public:
  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitHeight = true;

  int columns() const;
  Vec2 PreferredSize() override;
  void LayoutChildren() override;
  bool TakeSettingsChange() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Settings {
    Padding padding;
    Vec2 cellSize, spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitHeight = true;
    bool operator==(const Settings&) const = default;
  };
  Settings seen_;
};

}  // namespace engine
