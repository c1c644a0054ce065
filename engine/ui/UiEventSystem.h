#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Graphic;
class InputField;

// Graphics that paint together at one sorting order, in paint order. Handles, because a pass
// runs before the frame's deferred destruction: skip a graphic whose handle reads null. The
// back end may also call UpdateLayout() itself right before drawing.
struct CanvasBatch {
  Ref<Canvas> canvas;      // the canvas whose sorting order this is
  Ref<Canvas> rootCanvas;  // the tree's root (screen or world space)
  int sortingOrder = 0;
  bool worldSpace = false;
  std::vector<Ref<Graphic>> graphics;
};

// A sprite renderer or particle system below a screen-space canvas. It draws in its canvas's
// space (its world position and size are design pixels, as for every object below the canvas),
// not through the world camera, and is painted among the screen batches by its own sorting
// order: after every batch of a lower order, before those of its order and above (as sprites
// go first on a tie with a canvas).
struct ScreenRenderer {
  Ref<Component> renderer;
  Ref<Canvas> rootCanvas;
};

// One element under a screen point, top-most first.
struct RaycastResult {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
  std::string tag;
  int sortingOrder = 0;
  int drawIndex = 0;
};

// The UI of one engine: the layout pass, the draw batches, raycasts and input routing.
//
// Each frame at BeforeStart it lays the trees out (when something changed, see below), then
// routes engine::Input: a press goes to
// the top-most graphic under the pointer (canvas sorting order, then hierarchy order; a
// raycast-target image blocks whatever lies below even when it has no handler) and from there
// up the hierarchy to the first press handler; moves past dragThreshold design pixels make the
// gesture a drag (no click) and go to the first drag handler; a release ends the gesture. Then
// the back action is raised to every back-key listener of the frame, and the focused input
// field takes the typed text. After LateUpdate it lays the trees out again for drawing.
//
// A layout pass runs only when something it reads changed since the last one: the window size,
// a rect's anchors, pivot, size or position, an object's transform, active flag, children or
// components (the pass watches every object it lays out, see ObjectObserver), a canvas or canvas
// group setting, or a layout group's settings. Otherwise the last pass's results stand, which
// are exactly what a new pass would compute.
//
// Screen space: design pixels, origin bottom left. The screen is the reference resolution
// 1080 x 1920 scaled by scaleFactor() to the window; when the window's aspect differs the
// screen is longer on one axis (matchWidthOrHeight 0 keeps the width at 1080).
class UiEventSystem final : public EngineService, public ObjectObserver {
 public:
  static constexpr Vec2 kReferenceResolution{1080, 1920};

  explicit UiEventSystem(Engine& engine);
  ~UiEventSystem() override;
  UiEventSystem(const UiEventSystem&) = delete;
  UiEventSystem& operator=(const UiEventSystem&) = delete;

  // The running engine's UI (created on first use).
  static UiEventSystem& Get();

  // --- window and scale (the back end sets the window size) ---
  void SetWindowSize(Vec2 pixels);
  Vec2 windowSize() const { return window_; }
  // 0: match the width, 1: match the height, between: a logarithmic blend.
  void SetMatchWidthOrHeight(float match);
  float matchWidthOrHeight() const { return match_; }
  // The design resolution the window is scaled from; kReferenceResolution at first. A
  // non-positive size is ignored.
  void SetReferenceResolution(Vec2 design);
  Vec2 referenceResolution() const { return reference_; }
  float scaleFactor() const { return scale_; }  // window pixels per design pixel
  Vec2 screenSize() const { return screen_; }   // in design pixels
  // Window pixels have their origin at the top left, y down (the window system's way).
  Vec2 ScreenToWindow(Vec2 screen) const;
  Vec2 WindowToScreen(Vec2 window) const;
  Rect ScreenToWindow(const Rect& screen) const;

  // --- layout and draw data ---
  // A pass when anything changed since the last one (or MarkLayoutDirty was called).
  void UpdateLayout();
  // The next UpdateLayout runs a pass. What the UI reads through setters marks itself; this is for
  // a change the UI cannot see.
  void MarkLayoutDirty() {
    if (!layingOut_) dirty_ = true;
  }
  bool isLayoutDirty() const { return dirty_; }
  void ObjectChanged(Object& object) override;
  // Layout controllers with plain-field settings (see LayoutController::TakeSettingsChange).
  void AddController(LayoutController& controller);
  void RemoveController(LayoutController& controller);
  // Ascending sorting order; paint the batches in this order, merged with sprite renderers
  // by sorting order (sprites first at equal order).
  const std::vector<CanvasBatch>& batches() const { return batches_; }
  // The renderers below screen-space canvases that were switched on at the last pass, in
  // hierarchy order (read their sorting orders when drawing: a change of one is no layout
  // change).
  const std::vector<ScreenRenderer>& screenRenderers() const { return screenRenderers_; }
  uint64_t layoutPass() const { return pass_; }

  // --- raycasts (screen-space canvases only) ---
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
  Graphic* RaycastTop(Vec2 screenPoint) const;
  bool IsPointerOverUI(Vec2 screenPoint) const;
  bool IsPointerOverUI() const;  // at the current pointer position

  // --- pointer ---
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  // The primary pointer's gesture (finger 0); every other finger has a gesture of its own.
  bool isPointerPressed() const { return primary_.pressing; }
  const PointerEventData& pointer() const { return primary_.pointer; }

  // --- back action ---
  // Raised once per frame in which the back action (Escape, the back key) went down; every
  // listener subscribed when the raise began hears it.
  Event<> backPressed;
  EventToken AddBackKeyListener(std::function<void()> fn) { return backPressed.Add(std::move(fn)); }
  bool RemoveBackKeyListener(EventToken token) { return backPressed.Remove(token); }

  // --- text input ---
  InputField* focusedInputField() const;
  // The back end starts the platform's text input while this holds.
  bool wantsTextInput() const { return focusedInputField() != nullptr; }

  // --- fonts ---
  void SetFontMetrics(std::unique_ptr<FontMetrics> metrics);
  const FontMetrics& fontMetrics() const { return *metrics_; }
  uint64_t fontMetricsGeneration() const { return metricsGeneration_; }
  // Styles by material variant; "Default", "Outline", "Negative" and "NoOutline" are built in.
  void RegisterFontMaterial(std::string variant, FontMaterialStyle style);
  FontMaterialStyle FontMaterial(std::string_view variant) const;
  // Built-in ("Default", "Outline", "Negative", "NoOutline") or registered.
  bool HasFontMaterial(std::string_view variant) const {
    return materials_.find(variant) != materials_.end();
  }

  // The BeforeStart work; the engine's hook calls it.
  void ProcessInput();

 private:
  friend class Canvas;
  friend class InputField;
  struct Visit;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void SetFocus(InputField* field);
  void Recompute();
  void AddBatch(Canvas* canvas, Canvas* root, int sortingOrder, bool worldSpace);
  const std::vector<detail::UiCachedComponent>& Scan(Object& node, RectTransform*& rt);
  void FitSizes(Object& node);
  void LayoutNode(Object& node, const Affine2D& parent, const Rect& parentRect, Visit& v,
                  bool isRoot);
  bool Hit(const Graphic& g, Vec2 p) const;
  UiBehaviour* FindHandler(Object* from, bool press) const;
  // One finger's press, from down to up.
  struct Gesture {
    bool pressing = false;
    PointerEventData pointer;
    Ref<UiBehaviour> pressHandler;
    Ref<UiBehaviour> dragHandler;
  };
  void BeginPress(Gesture& g, int fingerId, Vec2 pos);
  void Move(Gesture& g, Vec2 pos);
  void EndPress(Gesture& g, Vec2 pos);
  void RouteFinger(Gesture& g, const Touch& touch);

  Engine& engine_;
  int hookBefore_ = -1, hookAfter_ = -1;
  Vec2 window_ = kReferenceResolution;
  Vec2 reference_ = kReferenceResolution;
  float match_ = 0;
  float scale_ = 1;
  Vec2 screen_ = kReferenceResolution;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasBatch> batches_;
  std::vector<ScreenRenderer> screenRenderers_;
  std::vector<Ref<Graphic>> hitList_;  // screen-space graphics, top-most first
  std::vector<detail::UiCachedComponent> scratch_;
  std::vector<Ref<Canvas>> canvasScratch_;
  std::vector<std::vector<Ref<Graphic>>> spareGraphicLists_;
  bool layingOut_ = false;
  bool dirty_ = true;
  std::vector<LayoutController*> controllers_;
  uint64_t pass_ = 0;
  int drawCounter_ = 0;

  float dragThreshold_ = 10;
  Gesture primary_;
  std::map<int, Gesture> fingers_;  // the other fingers' gestures by finger id
  Ref<InputField> focused_;

  std::unique_ptr<FontMetrics> metrics_;
  uint64_t metricsGeneration_ = 1;
  std::map<std::string, FontMaterialStyle, std::less<>> materials_;
};

}  // namespace engine
