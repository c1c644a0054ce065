#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas and hit by raycasts: images and labels. Its geometry is its
// object's rect. The back end draws every graphic of a layout pass's batches with drawColor(),
// clipped to clipRect() when hasClip().
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Whether a raycast stops here (blocks what lies below even without a button).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplied into the colour by a selectable's colour transition.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // color x tint, alpha also x the alpha of the canvas groups above (last pass).
  Color drawColor() const;
  float inheritedAlpha() const { return groupAlpha_; }

  RectTransform* rectTransform() const;

  // --- from the last layout pass ---
  bool isDrawn() const;  // was in a batch of the last pass
  const Affine2D& canvasMatrix() const { return matrix_; }
  Rect localRect() const { return localRect_; }
  Corners worldCorners() const;
  Rect worldRect() const { return BoundsOf(worldCorners()); }
  bool hasClip() const { return hasClip_; }
  Rect clipRect() const { return clip_; }
  Canvas* canvas() const;  // root canvas
  int sortingOrder() const { return sortingOrder_; }
  int drawIndex() const { return drawIndex_; }  // position in the pass's paint order
  // Whether a screen point falls inside this graphic's drawn (clipped) rect and a raycast may
  // stop here (raycast target, not under a group that lets raycasts through).
  bool Raycast(Vec2 canvasPoint) const;

  void Awake() override;

 protected:
  Graphic() = default;

 private:
  friend class UiEventSystem;
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;

  Affine2D matrix_;
  Affine2D inverse_;
  bool invertible_ = false;
  Rect localRect_;
  Rect clip_;
  bool hasClip_ = false;
  bool blocked_ = false;  // a canvas group above lets raycasts through
  float groupAlpha_ = 1;
  int sortingOrder_ = 0;
  int drawIndex_ = 0;
  Ref<Canvas> canvas_;
  uint64_t pass_ = 0;
};

}  // namespace engine
