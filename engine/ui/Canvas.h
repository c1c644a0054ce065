#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

enum class RenderMode : uint8_t {
  ScreenSpace,  // design pixels of the screen, drawn over the world camera's view
  WorldSpace,   // canvas pixels placed in the world, drawn with the world camera
};

// Root of a UI tree. A screen-space canvas fills the screen: its rect is the screen size in
// design pixels (1080 x 1920 scaled to the window's aspect, see UiEventSystem) and its object
// sits at its pivot in screen space, so Object::position() of any element below it is its
// pivot in screen space.
//
// A world-space canvas keeps its own sizeDelta; element geometry below it is in canvas pixels
// around the canvas's pivot, and CanvasToWorld maps it to world units:
//   world = canvasObject.TransformPoint(canvasPoint * unitsPerPixel).
// World canvases are not hit tested (status bars and floating texts take no input).
//
// Draw order for the back end: canvases and sprite renderers are painted by ascending sorting
// order; at equal order sprites go first, so UI wins a tie; canvases of equal order keep their
// creation order; inside one canvas, hierarchy order (parents before children, siblings in
// child order). A canvas inside another canvas draws as part of it unless it overrides sorting,
// in which case its subtree is a batch of its own at its own sorting order. Sprite renderers and
// particle systems below a screen-space canvas draw in the canvas's space (positions and sizes
// in design pixels), merged among the screen batches by their sorting order (see
// UiEventSystem::screenRenderers); the world camera does not draw them.
class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    gameObject().NotifyChanged();
  }
  bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    gameObject().NotifyChanged();
  }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) {
    overrideSorting_ = on;
    gameObject().NotifyChanged();
  }

  // World units per canvas pixel of a world-space canvas.
  float unitsPerPixel() const { return unitsPerPixel_; }
  void SetUnitsPerPixel(float units) { unitsPerPixel_ = units; }

  // True when no ancestor carries a canvas: this canvas owns its tree's layout.
  bool isRootCanvas() const;
  // The top-most canvas of this one's tree (itself when it is the root).
  Canvas* rootCanvas() const;
  // Design-to-window pixels; 1 for world-space canvases.
  float scaleFactor() const;
  Vec3 CanvasToWorld(Vec2 canvasPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpace;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float unitsPerPixel_ = 0.01f;
};

// Multiplies the alpha of every graphic below it, and can make the subtree non-interactable
// or transparent to raycasts. Groups nest by multiplying alphas and and-ing the flags.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
    gameObject().NotifyChanged();
  }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) {
    interactable_ = on;
    gameObject().NotifyChanged();
  }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) {
    blocksRaycasts_ = on;
    gameObject().NotifyChanged();
  }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// Clips the graphics below it (not its own) to its rect: drawing and hit testing.
class RectMask final : public Component {};

}  // namespace engine
