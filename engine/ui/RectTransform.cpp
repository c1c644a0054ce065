/*
 * Turns anchors, pivot, size and offset into a rect and into the object's local position, and
 * keeps both views in step. Setters that end in WritePosition first absorb any outside move, then
 * change their field, then write. The link between the views is written_, the last known position:
 * a difference from it is an outside move and goes into anchoredPosition_. SetDriven stores values
 * without moving the object, and worldCorners and CanvasToLocal read what the layout pass stored.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Object* parent) {
  Object* o = Object::Create(std::move(name), parent);
  return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const Object& object) {
  for (const auto& c : object.components()) {
    const Component& component = *c;
    // The class is final, so an exact type match finds any rect and makes the static_cast valid.
    // Components that are no longer alive are passed over.
    if (typeid(component) == typeid(RectTransform) && c->isAlive())
      return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

RectTransform* RectTransform::Of(Object& object) {
  if (auto* r = Find(object)) return r;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() { AbsorbExternalMove(); }

bool RectTransform::IsRootScreenCanvas() const {
  const Canvas* c = gameObject().GetComponent<Canvas>();
  return c && !c->isWorldSpace() && c->isRootCanvas();
}

Rect RectTransform::ParentRect() const {
  const Object* p = gameObject().parent();
  if (!p) return {};
  if (const auto* prt = Find(*p)) return prt->rect();
  // Without a parent rect the anchor box shrinks to a point, which leaves sizeDelta as the whole
  // size.
  return {};
}

// A root screen canvas takes the screen size and a parentless object its sizeDelta. Otherwise
// ParentRect calls rect() on the parent, so the cost grows with the depth of the tree.
Rect RectTransform::rect() const {
  Vec2 size;
  if (IsRootScreenCanvas()) {
    const UiEventSystem* ui = Engine::Get().FindService<UiEventSystem>();
    size = ui ? ui->screenSize() : UiEventSystem::kReferenceResolution;
  } else if (!gameObject().parent()) {
    size = sizeDelta_;
  } else {
    return RectIn(ParentRect());
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectIn(const Rect& pr) const {
  // In a parent 400 wide, anchors 0.25 and 0.75 with a sizeDelta of 20 give a width of 220.
  const Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                  pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// For a parent from -200 to 200, anchors 0.25 and 0.75 span -100 to 100; a pivot of 0 and an
// offset of 10 put the point at -90.
Vec2 RectTransform::PivotPointIn(const Rect& pr) const {
  const Vec2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
  const Vec2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
  return {lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
          lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
}

void RectTransform::AbsorbExternalMove() {
  if (!gameObject().parent()) return;
  if (!hasWritten_) {
    // The first sight of this object: whatever local position it has becomes its offset.
    written_ = PivotPointIn(ParentRect());
    hasWritten_ = true;
  }
  const Vec3 lp = gameObject().localPosition();
  // Only the difference is added: written at 50 and found at 65, the offset grows by 15. Storing
  // the new position keeps the same move from being counted twice.
  if (lp.x != written_.x || lp.y != written_.y) {
    anchoredPosition_ += Vec2(lp.x - written_.x, lp.y - written_.y);
    written_ = {lp.x, lp.y};
  }
}

void RectTransform::WritePosition(const Rect& parentRect) {
  if (!gameObject().parent()) return;
  // Must come before the write, which would otherwise wipe out an outside move.
  AbsorbExternalMove();
  const Vec2 p = PivotPointIn(parentRect);
  gameObject().SetLocalPosition({p.x, p.y, gameObject().localPosition().z});
  written_ = p;
}

Vec2 RectTransform::anchoredPosition() const {
  if (!gameObject().parent() || !hasWritten_) return anchoredPosition_;
  const Vec3 lp = gameObject().localPosition();
  // Adds a move that is not absorbed yet, so readers already see the value the next write will
  // store.
  return anchoredPosition_ + Vec2(lp.x - written_.x, lp.y - written_.y);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  gameObject().NotifyChanged();
  // Absorbing needs the old anchors: on first use it derives the offset from them, and new ones
  // would give a different offset.
  AbsorbExternalMove();
  anchorMin_ = v;
  WritePosition();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  anchorMax_ = v;
  WritePosition();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  anchorMin_ = min;
  anchorMax_ = max;
  WritePosition();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  gameObject().NotifyChanged();
  // An outside move goes into the old offset, which v then replaces. Absorbed after the
  // assignment, it would be added to v.
  AbsorbExternalMove();
  anchoredPosition_ = v;
  WritePosition();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  sizeDelta_ = v;
  WritePosition();
}

void RectTransform::SetPivot(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  pivot_ = v;
  WritePosition();
}

void RectTransform::SetPivotKeepingPlace(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  const Rect r = rect();
  const Vec2 dp = v - pivot_;
  const Vec3 s = gameObject().localScale();
  // The pivot's move inside the rect, seen from the parent (scaled and turned like the rect).
  const Vec2 shift =
      RotateDeg({dp.x * r.width * s.x, dp.y * r.height * s.y}, gameObject().localRotation());
  if (!gameObject().parent()) {
    pivot_ = v;
    // With no parent there is no offset to correct, so the object itself moves by the shift; a
    // root screen canvas stays put.
    if (!IsRootScreenCanvas())
      gameObject().SetLocalPosition(gameObject().localPosition() + Vec3(shift));
    return;
  }
  const Rect pr = ParentRect();
  const Vec2 oldPoint = PivotPointIn(pr);
  pivot_ = v;
  // The new pivot point without its offset; the offset then makes up the rest. With equal anchors,
  // a width of 100 and no scale or rotation, going from pivot 0 to 0.5 raises the offset by 50.
  const Vec2 newReference = PivotPointIn(pr) - anchoredPosition_;
  anchoredPosition_ = oldPoint + shift - newReference;
  WritePosition(pr);
}

void RectTransform::SetDriven(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                              Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  const Vec3 lp = gameObject().localPosition();
  // Takes the present position as already written. Otherwise the pass would see it as an outside
  // move and add it to the driven offset.
  written_ = {lp.x, lp.y};
  hasWritten_ = true;
}

Vec2 RectTransform::offsetMin() const {
  const Vec2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  const Vec2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  const Vec2 off = v - offsetMin();
  sizeDelta_ -= off;
  // Moves the pivot point just enough to hold the opposite edge. With pivot 0.5 and edges -50 and
  // 50, a new minimum of -30 gives size 80 and offset 10, so the maximum stays 50.
  anchoredPosition_ += Vec2(off.x * (1 - pivot_.x), off.y * (1 - pivot_.y));
  WritePosition();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  const Vec2 off = v - offsetMax();
  sizeDelta_ += off;
  // The mirror case: the pivot's share of the growth keeps offsetMin where it was.
  anchoredPosition_ += Vec2(off.x * pivot_.x, off.y * pivot_.y);
  WritePosition();
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  gameObject().NotifyChanged();
  AbsorbExternalMove();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // offsetMin = insetMin and offsetMax = -insetMax, solved for sizeDelta and anchoredPosition.
  sizeDelta_ = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
  // Insets of 10 left and 30 right with pivot 0.5 give sizeDelta -40 and offset -10.
  anchoredPosition_ = {insetMin.x + sizeDelta_.x * pivot_.x, insetMin.y + sizeDelta_.y * pivot_.y};
  WritePosition();
}

void RectTransform::SetSize(Vec2 size) {
  const Rect pr = ParentRect();
  // Solves RectIn for sizeDelta: 300 wide in a stretched parent of 400 is -100. The size holds
  // until the parent's changes.
  SetSizeDelta({size.x - pr.width * (anchorMax_.x - anchorMin_.x),
                size.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

Corners RectTransform::worldCorners() const { return CornersOf(matrix_, passRect_); }

Canvas* RectTransform::canvas() const { return canvas_.get(); }

bool RectTransform::isLaidOut() const {
  const UiEventSystem* ui = Engine::Get().FindService<UiEventSystem>();
  // A rect carrying an older pass number is not laid out, even if its canvas is still set.
  return ui && canvas_ && pass_ == ui->layoutPass();
}

bool RectTransform::CanvasToLocal(Vec2 canvasPoint, Vec2& local) const {
  Affine2D inv;
  // On failure, as with a scale of zero, local is left untouched.
  if (!matrix_.Invert(inv)) return false;
  local = inv.Apply(canvasPoint);
  return true;
}

}  // namespace engine
