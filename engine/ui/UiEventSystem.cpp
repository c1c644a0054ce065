#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct UiEventSystem::Visit {
  size_t batch = 0;
  Canvas* root = nullptr;
  bool world = false;
  bool hasClip = false;
  Rect clip;
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
};

UiEventSystem::UiEventSystem(Engine& engine)
    : engine_(engine), metrics_(std::make_unique<ApproximateFontMetrics>()) {
  materials_["Default"] = {true, Color::black(), 0.1f, Color::white()};
  materials_["Outline"] = {true, Color::black(), 0.15f, Color::white()};
  materials_["NoOutline"] = {};
  materials_["Negative"] = {true, Color::black(), 0.1f, {1, 0.3f, 0.3f, 1}};
  hookBefore_ = engine_.AddFrameHook(FramePhase::BeforeStart, [this] { ProcessInput(); });
  hookAfter_ = engine_.AddFrameHook(FramePhase::AfterLateUpdate, [this] { UpdateLayout(); });
  Recompute();
}

UiEventSystem::~UiEventSystem() {
  engine_.RemoveFrameHook(hookBefore_);
  engine_.RemoveFrameHook(hookAfter_);
}

UiEventSystem& UiEventSystem::Get() { return Engine::Get().Service<UiEventSystem>(); }

// --- window and scale ----------------------------------------------------------------------

void UiEventSystem::SetWindowSize(Vec2 pixels) {
  window_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
  Recompute();
  MarkLayoutDirty();
}

void UiEventSystem::SetMatchWidthOrHeight(float match) {
  match_ = Mathf::Clamp01(match);
  Recompute();
  MarkLayoutDirty();
}

void UiEventSystem::SetReferenceResolution(Vec2 design) {
  if (!(design.x > 0) || !(design.y > 0)) return;
  reference_ = design;
  Recompute();
  MarkLayoutDirty();
}

void UiEventSystem::Recompute() {
  // A blend in log space, so that matching halfway between a 2x wide and a 0.5x tall window
  // gives 1x rather than 1.25x.
  const float lw = std::log2(window_.x / reference_.x);
  const float lh = std::log2(window_.y / reference_.y);
  float s = std::exp2(Mathf::LerpUnclamped(lw, lh, match_));
  if (!std::isfinite(s) || s <= 0) s = 1;
  scale_ = s;
  screen_ = window_ / s;
}

Vec2 UiEventSystem::ScreenToWindow(Vec2 p) const {
  return {p.x * scale_, window_.y - p.y * scale_};
}

Vec2 UiEventSystem::WindowToScreen(Vec2 w) const {
  return {w.x / scale_, (window_.y - w.y) / scale_};
}

Rect UiEventSystem::ScreenToWindow(const Rect& r) const {
  return {r.x * scale_, window_.y - (r.y + r.height) * scale_, r.width * scale_, r.height * scale_};
}

// --- canvases and fonts --------------------------------------------------------------------

void UiEventSystem::Register(Canvas* canvas) {
  MarkLayoutDirty();
  for (const auto& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiEventSystem::Unregister(Canvas* canvas) {
  MarkLayoutDirty();
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

void UiEventSystem::ObjectChanged(Object& /*object*/) { MarkLayoutDirty(); }

void UiEventSystem::AddController(LayoutController& controller) {
  MarkLayoutDirty();
  controllers_.push_back(&controller);
}

void UiEventSystem::RemoveController(LayoutController& controller) {
  MarkLayoutDirty();
  std::erase(controllers_, &controller);
}

void UiEventSystem::SetFontMetrics(std::unique_ptr<FontMetrics> metrics) {
  metrics_ = metrics ? std::move(metrics) : std::make_unique<ApproximateFontMetrics>();
  ++metricsGeneration_;
}

void UiEventSystem::RegisterFontMaterial(std::string variant, FontMaterialStyle style) {
  materials_[std::move(variant)] = style;
}

FontMaterialStyle UiEventSystem::FontMaterial(std::string_view variant) const {
  if (variant.empty()) variant = "Default";
  auto it = materials_.find(variant);
  return it == materials_.end() ? FontMaterialStyle{} : it->second;
}

InputField* UiEventSystem::focusedInputField() const { return focused_.get(); }

void UiEventSystem::SetFocus(InputField* field) { focused_ = field; }

// --- layout pass ---------------------------------------------------------------------------
//
// One pass per call, over every root canvas:
//   1. bottom-up, containers that fit their content take their preferred sizes (so a fitted
//      list inside a fitted list sees its children's final sizes);
//   2. top-down, every rect is placed against its parent's rect, its object moved to its pivot
//      point, and its canvas matrix composed; layout controllers place their children before
//      the children are visited; canvas groups, masks and nested sorting canvases carry down;
//      graphics are appended to their batch in hierarchy order;
//   3. batches are sorted by sorting order (stable), draw indices numbered in paint order, and
//      the hit list built top-most first.

namespace {

enum Kind : uint8_t {
  kGroup = 1,
  kCanvas = 2,
  kMask = 4,
  kController = 8,
  kGraphic = 16,
  kSelectable = 32,
  kRenderer = 64,  // a sprite renderer or a particle system
};

using Cached = std::vector<detail::UiCachedComponent>;

}  // namespace

const std::vector<detail::UiCachedComponent>& UiEventSystem::Scan(Object& node,
                                                                  RectTransform*& rt) {
  const auto& comps = node.components();
  rt = RectTransform::Find(node);
  Cached& cache = rt ? rt->cache_ : scratch_;
  bool valid = rt && cache.size() == comps.size();
  for (size_t i = 0; valid && i < comps.size(); ++i) valid = cache[i].ref.get() == comps[i].get();
  if (valid) return cache;
  cache.clear();
  for (const auto& up : comps) {
    Component* c = up.get();
    if (!c->isAlive()) continue;
    detail::UiCachedComponent e;
    e.ref = c;
    if (dynamic_cast<CanvasGroup*>(c)) e.kind |= kGroup;
    if (dynamic_cast<Canvas*>(c)) e.kind |= kCanvas;
    if (dynamic_cast<RectMask*>(c)) e.kind |= kMask;
    if ((e.controller = dynamic_cast<LayoutController*>(c))) e.kind |= kController;
    if (dynamic_cast<Graphic*>(c)) e.kind |= kGraphic;
    if (dynamic_cast<Selectable*>(c)) e.kind |= kSelectable;
    if (dynamic_cast<SpriteRenderer*>(c) || dynamic_cast<ParticleSystem*>(c)) e.kind |= kRenderer;
    cache.push_back(std::move(e));
  }
  return cache;
}

void UiEventSystem::FitSizes(Object& node) {
  if (!node.activeInHierarchy()) return;
  for (size_t i = 0; i < node.childCount(); ++i) FitSizes(*node.GetChild(i));
  RectTransform* rt = nullptr;
  const Cached& entries = Scan(node, rt);
  if (!rt) return;
  for (const auto& e : entries) {
    Component* c = e.ref.get();
    if (!c || !(e.kind & kController) || !c->enabled() || rt->IsRootScreenCanvas()) continue;
    const Vec2 want = e.controller->PreferredSize();
    if (want.x < 0 && want.y < 0) continue;
    const Vec2 now = rt->size();
    const Vec2 size{want.x >= 0 ? want.x : now.x, want.y >= 0 ? want.y : now.y};
    if (!(size == now)) rt->SetSize(size);
  }
}

void UiEventSystem::LayoutNode(Object& node, const Affine2D& parent, const Rect& parentRect,
                               Visit& outer, bool isRoot) {
  node.SetObserver(this);  // inactive ones too: switching one on must be heard
  if (!node.activeInHierarchy()) return;
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  Canvas* canvas = nullptr;
  bool mask = false;
  // A node without a rect gets the shared scratch list, which its children's scans overwrite:
  // every use of the entries comes before the children are visited.
  const Cached& entries = Scan(node, rt);
  for (const auto& e : entries) {
    Component* c = e.ref.get();
    if (!c || !c->enabled()) continue;
    if (e.kind & kGroup) group = static_cast<CanvasGroup*>(c);
    if (e.kind & kCanvas) canvas = static_cast<Canvas*>(c);
    if (e.kind & kMask) mask = true;
  }

  Rect local;
  Affine2D m;
  if (isRoot) {
    local = rt->rect();
    m = parent;
  } else {
    if (rt) {
      rt->WritePosition(parentRect);
      local = rt->RectIn(parentRect);
    }
    const Vec3 lp = node.localPosition(), ls = node.localScale();
    m = parent * Affine2D::TRS(lp.xy(), node.localRotation(), ls.xy());
  }
  if (rt) {
    rt->matrix_ = m;
    rt->passRect_ = local;
    rt->canvas_ = outer.root;
    rt->pass_ = pass_;
  }

  Visit v = outer;
  if (canvas && !isRoot && canvas->overrideSorting()) {
    AddBatch(canvas, outer.root, canvas->sortingOrder(), outer.world);
    v.batch = batches_.size() - 1;
  }
  if (group) {
    v.alpha *= group->alpha();
    v.interactable = v.interactable && group->interactable();
    v.blocks = v.blocks && group->blocksRaycasts();
  }

  for (const auto& e : entries) {
    Component* c = e.ref.get();
    if (!c || !(e.kind & (kController | kGraphic | kSelectable | kRenderer)) ||
        !c->isActiveAndEnabled())
      continue;
    if (e.kind & kRenderer) {
      if (!v.world) screenRenderers_.push_back({Ref<Component>(c), Ref<Canvas>(v.root)});
      continue;
    }
    if (e.kind & kController) e.controller->LayoutChildren();
    if (e.kind & kGraphic) {
      auto* g = static_cast<Graphic*>(c);
      g->matrix_ = m;
      g->invertible_ = m.Invert(g->inverse_);
      g->localRect_ = local;
      g->hasClip_ = v.hasClip;
      g->clip_ = v.clip;
      g->groupAlpha_ = v.alpha;
      g->blocked_ = !v.blocks || v.world;
      g->sortingOrder_ = batches_[v.batch].sortingOrder;
      g->canvas_ = v.root;
      g->pass_ = pass_;
      batches_[v.batch].graphics.emplace_back(g);
    }
    if (e.kind & kSelectable) static_cast<Selectable*>(c)->SetGroupsAllow(v.interactable);
  }

  if (mask && rt) {
    const Rect bounds = rt->worldRect();
    v.clip = v.hasClip ? Intersect(v.clip, bounds) : bounds;
    v.hasClip = true;
  }
  for (size_t i = 0; i < node.childCount(); ++i) LayoutNode(*node.GetChild(i), m, local, v, false);
}

void UiEventSystem::AddBatch(Canvas* canvas, Canvas* root, int sortingOrder, bool worldSpace) {
  batches_.push_back({canvas, root, sortingOrder, worldSpace, {}});
  if (!spareGraphicLists_.empty()) {
    batches_.back().graphics = std::move(spareGraphicLists_.back());
    spareGraphicLists_.pop_back();
  }
}

void UiEventSystem::UpdateLayout() {
  if (layingOut_) return;  // a controller asking for layout from inside the pass
  // Every controller is asked, so each remembers its settings as of this pass.
  bool settingsChanged = false;
  for (LayoutController* c : controllers_) settingsChanged |= c->TakeSettingsChange();
  if (!dirty_ && !settingsChanged) return;
  dirty_ = false;
  layingOut_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{layingOut_};
  ++pass_;
  // Keep the batches' graphic lists for reuse: two passes a frame should not allocate.
  for (CanvasBatch& b : batches_) {
    b.graphics.clear();
    spareGraphicLists_.push_back(std::move(b.graphics));
  }
  batches_.clear();
  screenRenderers_.clear();
  hitList_.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // A copy: a controller may add a canvas during the pass.
  canvasScratch_.assign(canvases_.begin(), canvases_.end());
  for (const Ref<Canvas>& ref : canvasScratch_) {
    Canvas* canvas = ref.get();
    // A canvas switched on, or moved or turned by an ancestor, must be heard of: watch it and
    // the objects above it, whether or not it is laid out now.
    if (canvas)
      for (Object* o = &canvas->gameObject(); o; o = o->parent()) o->SetObserver(this);
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    Object& o = canvas->gameObject();
    RectTransform* rt = RectTransform::Of(o);
    FitSizes(o);
    Affine2D m;
    if (!canvas->isWorldSpace()) {
      // The screen canvas's object sits at its pivot in screen space, unscaled and unturned.
      const Vec2 pp{rt->pivot().x * screen_.x, rt->pivot().y * screen_.y};
      o.SetLocalScale({1, 1, 1});
      o.SetLocalRotation(0);
      if (o.parent())
        o.SetPosition({pp.x, pp.y, o.position().z});
      else
        o.SetLocalPosition({pp.x, pp.y, o.localPosition().z});
      m = Affine2D::Translation(pp);
    }
    AddBatch(canvas, canvas, canvas->sortingOrder(), canvas->isWorldSpace());
    Visit v;
    v.batch = batches_.size() - 1;
    v.root = canvas;
    v.world = canvas->isWorldSpace();
    LayoutNode(o, m, {}, v, true);
  }
  // Stable, by sorting order. Insertion: there are few batches, and it needs no buffer.
  for (size_t i = 1; i < batches_.size(); ++i)
    for (size_t j = i; j > 0 && batches_[j].sortingOrder < batches_[j - 1].sortingOrder; --j)
      std::swap(batches_[j], batches_[j - 1]);
  int index = 0;
  for (CanvasBatch& b : batches_)
    for (const Ref<Graphic>& g : b.graphics) g->drawIndex_ = index++;
  for (auto b = batches_.rbegin(); b != batches_.rend(); ++b) {
    if (b->worldSpace) continue;
    hitList_.insert(hitList_.end(), b->graphics.rbegin(), b->graphics.rend());
  }
  canvasScratch_.clear();
}

// --- raycasts ------------------------------------------------------------------------------

bool UiEventSystem::Hit(const Graphic& g, Vec2 p) const {
  if (!g.raycastTarget_ || g.blocked_ || !g.invertible_ || g.pass_ != pass_ ||
      !g.isActiveAndEnabled())
    return false;
  if (g.hasClip_ && !g.clip_.Contains(p)) return false;
  return g.localRect_.Contains(g.inverse_.Apply(p));
}

std::vector<RaycastResult> UiEventSystem::RaycastAll(Vec2 p) const {
  std::vector<RaycastResult> out;
  for (const Ref<Graphic>& ref : hitList_) {
    const Graphic* g = ref.get();
    if (!g || !Hit(*g, p)) continue;
    out.push_back({const_cast<Graphic*>(g), &g->gameObject(), g->gameObject().tag(),
                   g->sortingOrder_, g->drawIndex_});
  }
  return out;
}

Graphic* UiEventSystem::RaycastTop(Vec2 p) const {
  for (const Ref<Graphic>& ref : hitList_)
    if (Graphic* g = ref.get(); g && Hit(*g, p)) return g;
  return nullptr;
}

bool UiEventSystem::IsPointerOverUI(Vec2 p) const { return RaycastTop(p) != nullptr; }
bool UiEventSystem::IsPointerOverUI() const { return IsPointerOverUI(Input::mousePosition()); }

// --- input routing -------------------------------------------------------------------------

UiBehaviour* UiEventSystem::FindHandler(Object* from, bool press) const {
  for (Object* o = from; o; o = o->parent())
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<UiBehaviour*>(c.get());
      if (b && b->isAlive() && b->isActiveAndEnabled() &&
          (press ? b->HandlesPress() : b->HandlesDrag()))
        return b;
    }
  return nullptr;
}

void UiEventSystem::BeginPress(Gesture& g, int fingerId, Vec2 pos) {
  g.pressing = true;
  g.pointer = {};
  g.pointer.pointerId = fingerId;
  g.pointer.position = g.pointer.pressPosition = pos;
  Graphic* top = RaycastTop(pos);
  Object* target = top ? &top->gameObject() : nullptr;
  g.pointer.pressTarget = target;
  g.pressHandler = FindHandler(target, true);
  g.dragHandler = FindHandler(target, false);
  if (InputField* f = focused_.get(); f && static_cast<UiBehaviour*>(f) != g.pressHandler.get())
    f->DeactivateInputField();
  if (UiBehaviour* h = g.pressHandler.get()) h->OnPointerDown(g.pointer);
}

void UiEventSystem::Move(Gesture& g, Vec2 pos) {
  PointerEventData& p = g.pointer;
  p.delta = pos - p.position;
  p.position = pos;
  if (!p.dragging && Vec2::Distance(pos, p.pressPosition) > dragThreshold_) {
    p.dragging = true;
    p.eligibleForClick = false;
    if (UiBehaviour* d = g.dragHandler.get()) d->OnBeginDrag(p);
  }
  if (p.dragging)
    if (UiBehaviour* d = g.dragHandler.get()) d->OnDrag(p);
}

void UiEventSystem::EndPress(Gesture& g, Vec2 pos) {
  if (!(pos == g.pointer.position)) Move(g, pos);
  g.pressing = false;
  if (UiBehaviour* h = g.pressHandler.get()) h->OnPointerUp(g.pointer);
  if (UiBehaviour* h = g.pressHandler.get(); h && g.pointer.eligibleForClick) {
    Graphic* top = RaycastTop(pos);
    if (FindHandler(top ? &top->gameObject() : nullptr, true) == h) h->OnPointerClick(g.pointer);
  }
  if (g.pointer.dragging)
    if (UiBehaviour* d = g.dragHandler.get()) d->OnEndDrag(g.pointer);
  g.pressHandler.reset();
  g.dragHandler.reset();
}

void UiEventSystem::RouteFinger(Gesture& g, const Touch& touch) {
  if (touch.began) {
    if (g.pressing) EndPress(g, g.pointer.position);  // a release we never saw
    BeginPress(g, touch.fingerId, touch.position);
  }
  if (g.pressing && !(touch.position == g.pointer.position)) Move(g, touch.position);
  if (g.pressing && touch.ended) EndPress(g, touch.position);
}

void UiEventSystem::ProcessInput() {
  UpdateLayout();
  const Vec2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    if (primary_.pressing) EndPress(primary_, primary_.pointer.position);  // a release we never saw
    BeginPress(primary_, 0, pos);
  }
  if (primary_.pressing && !(pos == primary_.pointer.position)) Move(primary_, pos);
  if (primary_.pressing && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)))
    EndPress(primary_, pos);
  // The other fingers, each its own gesture; one no longer reported has been lifted.
  for (int i = 0, n = Input::touchCount(); i < n; ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId != 0) RouteFinger(fingers_[touch.fingerId], touch);
  }
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    bool reported = false;
    for (int i = 0, n = Input::touchCount(); i < n && !reported; ++i)
      reported = Input::GetTouch(i).fingerId == it->first;
    if (!reported && it->second.pressing) EndPress(it->second, it->second.pointer.position);
    it = reported ? std::next(it) : fingers_.erase(it);
  }

  if (Input::backPressed()) backPressed.Raise();

  if (InputField* f = focused_.get()) {
    if (!f->isActiveAndEnabled() || !f->IsInteractable()) {
      f->DeactivateInputField();
    } else {
      // Each step may run the field's listeners, which may unfocus or destroy it: re-read.
      if (!Input::inputString().empty()) f->Type(Input::inputString());
      if (Input::GetKeyDown(Key::Backspace) && (f = focused_.get())) f->Backspace();
      if (Input::GetKeyDown(Key::Return) && (f = focused_.get())) f->Submit();
    }
  }
}

}  // namespace engine
