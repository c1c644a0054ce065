/*
 * Maps the package model's geometry (top-left origin, y down) onto RectTransform values and
 * carries relations, touches and disposal for widgets. Geometry changes read the current place
 * with xy(), alter the rect and put the place back through SetXY, which moves by a difference. A
 * press stores its chain of widgets, innermost first, and the release takes that chain for the end
 * event and the click. Disposal marks a widget and its child widgets before the object is
 * destroyed, and setters and event walks check that mark.
 */
#include "engine/gui/Widget.h"

#include "engine/gui/Group.h"
#include "engine/gui/GuiService.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::gui {
namespace {

constexpr Color kGrayTint{0.55f, 0.55f, 0.55f, 1};

Rect ParentRectOf(const Object& o) {
  const Object* p = o.parent();
  if (!p) return {};
  const RectTransform* prt = RectTransform::Find(*p);
  return prt ? prt->rect() : Rect{};
}

// The pivot point in the parent's rect space (origin at the parent's pivot, y up), from the
// rect's current values, as the layout pass will place it.
Vec2 PivotPointIn(const RectTransform& rt, const Rect& p) {
  // Between stretched anchors the pivot's fraction picks the point: p.x 0, width 200, anchors 0
  // and 1, pivot 0.25 and offset 10 give 200 * 0.25 + 10 = 60.
  const Vec2 a0 = rt.anchorMin(), a1 = rt.anchorMax(), pv = rt.pivot(), ap = rt.anchoredPosition();
  return {p.x + p.width * (a0.x + (a1.x - a0.x) * pv.x) + ap.x,
          p.y + p.height * (a0.y + (a1.y - a0.y) * pv.y) + ap.y};
}

Vec2 ScreenSize() { return UiEventSystem::Get().screenSize(); }

bool IsScreenRoot(const Object& o) {
  const Canvas* c = o.GetComponent<Canvas>();
  return c && !c->isWorldSpace() && c->isRootCanvas();
}

}  // namespace

namespace detail {
Object& WidgetHolder() { return GuiService::Get().holder(); }
}  // namespace detail

Widget* Widget::Of(const Object& object) { return object.GetComponent<Widget>(); }

void Widget::Awake() {
  rect_ = RectTransform::Of(gameObject());
  // The screen's root canvas keeps the rect it has; only other widgets get the model's default
  // place.
  if (IsScreenRoot(gameObject())) return;
  // The package model's origin: the parent's top-left corner, the widget's own top-left.
  rect_->SetAnchors({0, 1}, {0, 1});
  // Matches the default pivot_ of (0, 0), since the rect's y pivot is 1 - pivot_.y.
  rect_->SetPivot({0, 1});
  rect_->SetSizeDelta({0, 0});
  rect_->SetAnchoredPosition({0, 0});
}

void Widget::OnDestroy() {
  // Destroyed by the engine (a scene switch, a parent's destruction) rather than by Dispose.
  if (disposed_) return;
  // Set before the notifications, so setters called by a listener do nothing and a second pass
  // cannot raise the event again.
  disposed_ = true;
  OnDisposing();
  onDisposed.Raise();
}

void Widget::SetName(std::string name) {
  if (!disposed_) gameObject().SetName(std::move(name));
}

Panel* Widget::parent() const {
  const Object* p = gameObject().parent();
  // Null as well when the parent object has no widget or one that is not a Panel.
  return p ? dynamic_cast<Panel*>(Of(*p)) : nullptr;
}

bool Widget::onStage() const {
  for (const Object* o = &gameObject(); o; o = o->parent())
    if (o->GetComponent<Root>()) return true;
  return false;
}

// --- geometry --------------------------------------------------------------------------------
//
// The one mapping between the package model and the RectTransform. With P the parent's rect
// (y up, origin at the parent's pivot) the pivot point's place from the parent's top-left,
// y down, is (pp.x - P.x, P.y + P.height - pp.y); x and y are that place less pivot x size
// unless the pivot is the anchor. The rect's pivot is (pivot.x, 1 - pivot.y).

Rect Widget::ParentRect() const { return ParentRectOf(gameObject()); }

Vec2 Widget::PivotPointDown(const Rect& p) const {
  const Vec2 pp = PivotPointIn(*rect_, p);
  // With the parent's pivot at its top-left and a height of 100, p.y is -100, so a point at y -30
  // is -100 + 100 + 30 = 30 down.
  return {pp.x - p.x, p.y + p.height - pp.y};
}

Vec2 Widget::xy() const {
  if (!gameObject().parent()) return {};
  const Vec2 pd = PivotPointDown(ParentRect());
  if (pivotAsAnchor_) return pd;
  const Vec2 s = size();
  // A pivot point at (60, 40) with pivot (0.5, 0.5) and size 100 x 20 gives (10, 30).
  return {pd.x - pivot_.x * s.x, pd.y - pivot_.y * s.y};
}

void Widget::SetXY(Vec2 v) {
  if (disposed_ || !gameObject().parent()) return;
  const Vec2 d = v - xy();
  if (d.x == 0 && d.y == 0) return;
  // Adding a difference to the anchored position works under any anchors; y changes sign because
  // the rect's axis points up.
  rect_->SetAnchoredPosition(rect_->anchoredPosition() + Vec2{d.x, -d.y});
}

Vec2 Widget::size() const { return rect_->size(); }

void Widget::SetSize(Vec2 s) {
  if (disposed_) return;
  const Vec2 old = size();
  if (s == old) return;
  const Vec2 d = s - old;
  Vec2 ap = rect_->anchoredPosition();
  // The rect grows about its pivot, so the pivot itself has to move: 20 more width with pivot_.x
  // 0.5 moves it 10 to the right. When the pivot is the anchor, x and y name that point and it
  // stays put.
  if (!pivotAsAnchor_) ap += Vec2{pivot_.x * d.x, -pivot_.y * d.y};  // the top-left stays
  // The size delta is the size less the span of the anchors, so adding the difference is right for
  // stretched widgets too.
  rect_->SetSizeDelta(rect_->sizeDelta() + d);
  rect_->SetAnchoredPosition(ap);
  OnSizeChanged();
}

Vec2 Widget::scale() const { return gameObject().localScale().xy(); }

void Widget::SetScale(Vec2 s) {
  if (!disposed_) gameObject().SetLocalScale({s.x, s.y, 1});
}

float Widget::rotation() const { return -gameObject().localRotation(); }

void Widget::SetRotation(float degrees) {
  if (!disposed_) gameObject().SetLocalRotation(-degrees);  // y down: clockwise on screen
}

void Widget::SetPivot(Vec2 p, bool asAnchor) {
  if (disposed_) return;
  // Read under the old pivot and restored under the new one; xy() depends on both fields set in
  // between, so it has to come first.
  const Vec2 keep = xy();
  pivot_ = p;
  pivotAsAnchor_ = asAnchor;
  rect_->SetPivot({p.x, 1 - p.y});
  SetXY(keep);
}

void Widget::Center(bool restraint) {
  if (disposed_) return;
  Widget* target = parent();
  if (!target) target = &Root::inst();
  const Vec2 ts = target->size(), s = size();
  Vec2 at{(ts.x - s.x) / 2, (ts.y - s.y) / 2};
  // Here x and y name the pivot, not the corner: a 50 wide widget in a 200 wide parent gets 75, or
  // 75 + 25 = 100 with a centred pivot as anchor.
  if (pivotAsAnchor_) at += Vec2{pivot_.x * s.x, pivot_.y * s.y};
  SetXY(at);
  if (restraint) {
    AddRelation(*target, RelationType::Center);
    AddRelation(*target, RelationType::Middle);
  }
}

void Widget::AddRelation(Widget& target, RelationType type) {
  if (disposed_ || &target == this) return;
  relations_.push_back({Ref<Widget>(&target), type});
  ApplyRelations();
}

void Widget::RemoveRelation(Widget& target, RelationType type) {
  if (disposed_) return;
  // Entries whose target handle is empty are swept out along the way.
  std::erase_if(relations_, [&](const Relation& r) {
    return !r.target || (r.target.get() == &target && r.type == type);
  });
  ApplyRelations();
}

// Rebuilds the anchors from the whole relation list each time, so adding, removing or changing
// parent needs no undo step. The caller passes the place and size to keep because both read
// differently once the parent or the anchors change.
void Widget::Reanchor(Vec2 keepXY, Vec2 keepSize) {
  if (disposed_ || IsScreenRoot(gameObject())) return;
  const Object* p = gameObject().parent();
  const Widget* pw = p ? Of(*p) : nullptr;
  Vec2 a0{0, 1}, a1{0, 1};  // y up: 1 is the parent's top
  bool stretchX = false, stretchY = false;
  for (const Relation& r : relations_) {
    if (!pw || r.target.get() != pw) continue;
    switch (r.type) {
      case RelationType::Width:
        stretchX = true;
        break;
      case RelationType::Height:
        stretchY = true;
        break;
      case RelationType::Size:
        stretchX = stretchY = true;
        break;
      case RelationType::Center:
        a0.x = a1.x = 0.5f;
        break;
      case RelationType::Middle:
        a0.y = a1.y = 0.5f;
        break;
      case RelationType::Left:
        a0.x = a1.x = 0;
        break;
      case RelationType::Right:
        a0.x = a1.x = 1;
        break;
      case RelationType::Top:
        a0.y = a1.y = 1;
        break;
      case RelationType::Bottom:
        a0.y = a1.y = 0;
        break;
    }
  }
  // Applied after the loop, so a stretch wins over a positional kind whatever their order in the
  // list.
  if (stretchX) a0.x = 0, a1.x = 1;
  if (stretchY) a0.y = 0, a1.y = 1;
  const Rect pr = ParentRect();
  rect_->SetAnchors(a0, a1);
  // Keeping a width of 80 in a 200 wide parent gives a delta of 80 when the anchors meet and 80 -
  // 200 = -120 when they stretch. SetXY has to follow, as new anchors and size move the widget.
  rect_->SetSizeDelta(
      {keepSize.x - pr.width * (a1.x - a0.x), keepSize.y - pr.height * (a1.y - a0.y)});
  SetXY(keepXY);
}

Affine2D Widget::CanvasMatrix() const {
  // Composed afresh from the transforms up to the screen canvas, like the layout pass does.
  std::vector<const Object*> chain;
  // Stays as it starts when no screen root is found above; the chain then runs up to the topmost
  // object.
  Affine2D m;
  for (const Object* o = &gameObject(); o; o = o->parent()) {
    if (IsScreenRoot(*o)) {
      const Vec2 screen = ScreenSize();
      const Vec2 pv = RectTransform::Find(*o) ? RectTransform::Find(*o)->pivot() : Vec2{0.5f, 0.5f};
      // Children are placed from their parent's pivot, so the walk begins at the root's pivot on
      // the screen: (0.5, 0.5) on 1280 x 720 gives (640, 360).
      m = Affine2D::Translation({pv.x * screen.x, pv.y * screen.y});
      break;
    }
    chain.push_back(o);
  }
  // The chain was gathered from the widget upwards; going through it backwards multiplies the
  // outermost transform first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Object& n = **it;
    const RectTransform* rt = RectTransform::Find(n);
    const Vec2 pos = rt && n.parent() ? PivotPointIn(*rt, ParentRectOf(n)) : n.localPosition().xy();
    m = m * Affine2D::TRS(pos, n.localRotation(), n.localScale().xy());
  }
  return m;
}

Vec2 Widget::LocalToGlobal(Vec2 local) const {
  const Vec2 s = size();
  if (pivotAsAnchor_) local += Vec2{pivot_.x * s.x, pivot_.y * s.y};
  const Rect r = rect_->rect();
  // Flips y twice: into the rect's y-up space here, and from the canvas to the stage below. In a
  // rect with y -10 and height 20, a local y of 5 becomes -10 + 20 - 5 = 5.
  const Vec2 c = CanvasMatrix().Apply({r.x + local.x, r.y + r.height - local.y});
  return {c.x, ScreenSize().y - c.y};
}

Vec2 Widget::GlobalToLocal(Vec2 global) const {
  Affine2D inv;
  // A scale of zero on the way up makes the matrix impossible to invert; the answer is then a
  // default Vec2.
  if (!CanvasMatrix().Invert(inv)) return {};
  const Vec2 q = inv.Apply({global.x, ScreenSize().y - global.y});
  const Rect r = rect_->rect();
  Vec2 local{q.x - r.x, r.y + r.height - q.y};
  const Vec2 s = size();
  if (pivotAsAnchor_) local -= Vec2{pivot_.x * s.x, pivot_.y * s.y};
  return local;
}

// --- look and touch ---------------------------------------------------------------------------

CanvasGroup& Widget::GroupComponent() {
  // The group is made when a setter first needs it; alpha() only looks and takes a missing group
  // as 1.
  if (auto* g = GetComponent<CanvasGroup>()) return *g;
  return *gameObject().AddComponent<CanvasGroup>();
}

float Widget::alpha() const {
  const auto* g = GetComponent<CanvasGroup>();
  return g ? g->alpha() : 1;
}

void Widget::SetAlpha(float a) {
  if (!disposed_) GroupComponent().SetAlpha(a);
}

void Widget::SetVisible(bool v) {
  if (disposed_) return;
  visible_ = v;
  UpdateActive();
  OnVisibleChanged();
}

void Widget::UpdateActive() {
  // Three separate reasons to hide: SetVisible changes only its own, so it cannot show what a gear
  // or a group hides.
  gameObject().SetActive(visible_ && !hiddenByGear_ && !hiddenByGroup_);
}

void Widget::SetTouchable(bool t) {
  if (disposed_) return;
  touchable_ = t;
  GroupComponent().SetBlocksRaycasts(t);
}

void Widget::SetGrayed(bool g) {
  if (disposed_) return;
  grayed_ = g;
  for (Graphic* graphic : gameObject().GetComponentsInChildren<Graphic>(true))
    graphic->SetTint(g ? kGrayTint : Color::white());
}

void Widget::SetSortingOrder(int order) {
  if (disposed_ || order == sortingOrder_) return;
  sortingOrder_ = order;
  if (Panel* p = parent()) p->PlaceBySortingOrder(*this);
}

// --- lifetime ---------------------------------------------------------------------------------

void Widget::RemoveFromParent() {
  if (Panel* p = parent()) p->RemoveChild(*this);
}

void Widget::Dispose() {
  if (disposed_) return;
  // Leaves the parent while still live, so removed-from-stage listeners can use the widget; the
  // mark comes next, so that OnDestroy finds it set and does not raise onDisposed a second time.
  RemoveFromParent();
  if (disposed_) return;  // a removed-from-stage listener disposed it already
  MarkDisposed();
  Object::DestroyImmediate(&gameObject());
}

void Widget::MarkDisposed() {
  // Goes only through direct children that hold a widget. Widgets under a plain object are not
  // marked here, and OnDestroy raises for them instead.
  for (Object* c : gameObject().children())
    if (Widget* w = Of(*c); w && !w->disposed_) w->MarkDisposed();
  disposed_ = true;
  OnDisposing();
  onDisposed.Raise();
}

void Widget::RaiseStage(Widget& top, bool added) {
  // Handles, parents first: a listener may dispose widgets further down.
  std::vector<Ref<Widget>> all{Ref<Widget>(&top)};
  for (Widget* w : top.gameObject().GetComponentsInChildren<Widget>(true))
    if (w != &top) all.emplace_back(w);
  for (const Ref<Widget>& r : all)
    if (Widget* w = r.get(); w && !w->disposed_)
      (added ? w->onAddedToStage : w->onRemovedFromStage).Raise();
}

// --- gestures ---------------------------------------------------------------------------------

std::vector<Ref<Widget>> Widget::BubbleChain() const {
  std::vector<Ref<Widget>> chain;
  for (const Object* o = &gameObject(); o; o = o->parent())
    if (Widget* w = Of(*o)) chain.emplace_back(w);
  return chain;
}

void Widget::Bubble(Event<EventContext&> Widget::*event, EventContext& context,
                    const std::vector<Ref<Widget>>& chain) {
  for (const Ref<Widget>& r : chain) {
    Widget* w = r.get();
    if (!w || w->disposed_) continue;
    // One context travels the whole chain: the sender changes at each step, while a stop set by
    // any listener stays set.
    context.sender = w;
    (w->*event).Raise(context);
    if (context.stopped) break;
  }
}

namespace {
// Pointer positions have y up: on a 720 high screen a y of 700 becomes 20.
Vec2 ToStage(Vec2 screen) { return {screen.x, ScreenSize().y - screen.y}; }
}  // namespace

bool Widget::HandlesDrag() const {
  for (const Object* o = &gameObject(); o; o = o->parent())
    if (const Widget* w = Of(*o); w && !w->onTouchMove.empty()) return true;
  return false;
}

void Widget::OnPointerDown(const PointerEventData& data) {
  if (disposed_) return;
  // Drops a chain left over from an earlier press of this finger, so each finger has at most one.
  std::erase_if(pressChains_, [&data](const auto& c) { return c.first == data.pointerId; });
  pressChains_.emplace_back(data.pointerId, BubbleChain());
  // A copy: a listener may press or release another finger on this widget.
  const std::vector<Ref<Widget>> chain = pressChains_.back().second;
  for (const Ref<Widget>& r : chain)
    if (Widget* w = r.get(); w && !w->disposed_) w->HandlePress(true);
  EventContext context{nullptr, this, data.pointerId, ToStage(data.position)};
  Bubble(&Widget::onTouchBegin, context, chain);
}

void Widget::OnPointerUp(const PointerEventData& data) {
  std::vector<Ref<Widget>> chain;
  for (auto it = pressChains_.begin(); it != pressChains_.end(); ++it)
    if (it->first == data.pointerId) {
      // Taken out before any listener runs, since a listener may change pressChains_. Without a
      // recorded press the chain stays empty and nothing is raised.
      chain = std::move(it->second);
      pressChains_.erase(it);
      break;
    }
  for (const Ref<Widget>& r : chain)
    if (Widget* w = r.get(); w && !w->disposed_) w->HandlePress(false);
  EventContext end{nullptr, this, data.pointerId, ToStage(data.position)};
  Bubble(&Widget::onTouchEnd, end, chain);
  if (!data.eligibleForClick || data.dragging) return;
  // The click goes to the innermost widget of the press that also holds the release point.
  const Graphic* top = UiEventSystem::Get().RaycastTop(data.position);
  if (!top) return;
  // For a press on a label in a button in a panel, released over the button's icon, the label does
  // not hold the icon but the button does: the click starts at the button and goes on to the
  // panel.
  for (size_t i = 0; i < chain.size(); ++i) {
    Widget* w = chain[i].get();
    if (!w || !top->gameObject().IsChildOf(w->gameObject())) continue;
    EventContext click{nullptr, w, data.pointerId, ToStage(data.position)};
    for (size_t j = i; j < chain.size() && !click.stopped; ++j) {
      Widget* c = chain[j].get();
      if (!c || c->disposed_) continue;
      click.sender = c;
      c->HandleClick(click);
    }
    return;
  }
}

void Widget::OnDrag(const PointerEventData& data) {
  if (disposed_) return;
  EventContext context{nullptr, this, data.pointerId, ToStage(data.position)};
  // Built afresh for each move, so it follows the current parents, unlike the release, which keeps
  // the chain of its press.
  Bubble(&Widget::onTouchMove, context, BubbleChain());
}

void Widget::HandleClick(EventContext& context) { onClick.Raise(context); }

}  // namespace engine::gui
