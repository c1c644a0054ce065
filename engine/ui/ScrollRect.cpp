/*
 * Moves content inside a clipped view, either scrolled freely up and down or paged sideways with a
 * snap to whole pages. Both drags add the pointer's whole way since the press, turned into local
 * units, to the offset saved when the drag began. Scrolling goes through MoveTo, which clamps to
 * Range and raises the event. In the pager, dragging_ and animating_ tell who controls the
 * content's offset: while either is set, LayoutChildren keeps the offset after the first layout,
 * and otherwise it derives it from the current page.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A screen-space move as seen in the local space of a rect (its scale and rotation undone).
Vec2 ScreenDeltaToLocal(const RectTransform* space, Vec2 delta) {
  Affine2D inv;
  // Without a usable matrix the move is taken unconverted. In a space shown at scale 2, a move of
  // 30 becomes 15.
  if (!space || !space->canvasMatrix().Invert(inv)) return delta;
  return inv.ApplyVector(delta);
}

}  // namespace

// --- ScrollRect ----------------------------------------------------------------------------

void ScrollRect::Awake() {
  RectTransform::Of(gameObject());
  if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* v) {
  viewport_ = v;
  if (v && !v->GetComponent<RectMask>()) v->gameObject().AddComponent<RectMask>();
}

bool ScrollRect::Range(float& lowY, float& highY) const {
  RectTransform* c = content_.get();
  if (!c || !c->gameObject().parent()) return false;
  // Everything in the content's parent space (normally the viewport's).
  const auto* parentRt = c->gameObject().parent()->GetComponent<RectTransform>();
  const RectTransform* v = viewport();
  Rect view = parentRt ? parentRt->rect() : Rect{};
  if (v && v->gameObject().parent() == c->gameObject().parent()) {
    // A viewport beside the content: its rect seen from the shared parent.
    const Rect vr = v->rect();
    const Vec3 vp = v->gameObject().localPosition();
    view = {vp.x + vr.x, vp.y + vr.y, vr.width, vr.height};
  }
  const Rect cr = c->rect();
  const float scale = c->gameObject().localScale().y;
  const float py = c->gameObject().localPosition().y;
  const float top = py + (cr.y + cr.height) * scale, bottom = py + cr.y * scale;
  const float ap = c->anchoredPosition().y;
  // Each limit is the present offset plus the way still to go until the edges meet. With a view
  // from -100 to 100, content 500 high with its top at 100 and offset 0, lowY is 0 and highY is
  // 300. Content that fits gets equal limits, which pins it to the top.
  lowY = ap + (view.y + view.height - top);
  highY = (top - bottom) > view.height ? ap + (view.y - bottom) : lowY;
  return true;
}

float ScrollRect::verticalNormalizedPosition() const {
  float lo = 0, hi = 0;
  // A range this small counts as content that fits, and it also keeps the division below from
  // blowing up.
  if (!Range(lo, hi) || hi - lo < 1e-4f) return 1;
  // Offsets grow as the content moves up, so the scale is reversed: in a range of 0 to 300, offset
  // 75 gives 225 / 300 = 0.75.
  return Mathf::Clamp01((hi - content_->anchoredPosition().y) / (hi - lo));
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  float lo = 0, hi = 0;
  if (!Range(lo, hi)) return;
  MoveTo(hi - Mathf::Clamp01(t) * (hi - lo));
}

void ScrollRect::MoveTo(float y) {
  float lo = 0, hi = 0;
  if (!Range(lo, hi)) return;
  RectTransform* c = content_.get();
  const Vec2 ap = c->anchoredPosition();
  const float clamped = Mathf::Clamp(y, lo, hi);
  // Pushing on against an end changes nothing and raises no event.
  if (clamped == ap.y) return;
  c->SetAnchoredPosition({ap.x, clamped});
  onValueChanged.Raise(verticalNormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  if (RectTransform* c = content_.get()) dragStartContent_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* c = content_.get();
  if (!c || !c->gameObject().parent()) return;
  const auto* space = c->gameObject().parent()->GetComponent<RectTransform>();
  // Measured from the press, not from event to event, so overshoot is remembered: 50 past the end,
  // the pointer has to come back 50 before the content moves.
  const Vec2 moved = ScreenDeltaToLocal(space, data.position - data.pressPosition);
  MoveTo(dragStartContent_.y + moved.y);
}

// --- PageView ------------------------------------------------------------------------------

void PageView::Awake() {
  RectTransform::Of(gameObject());
  if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
  // An existing child of this name is reused along with the pages already in it.
  Object* c = gameObject().FindChild("Content");
  content_ = c ? RectTransform::Of(*c) : RectTransform::Create("Content", &gameObject());
  // With the pivot on the left edge, page i is in view at offset -i times the page width.
  content_->SetPivot({0, 0.5f});
}

void PageView::AddPage(Object& page) {
  if (!content_) return;
  RectTransform::Of(page);
  page.SetParent(&content_->gameObject(), false);
}

int PageView::pageCount() const {
  return content_ ? static_cast<int>(content_->gameObject().childCount()) : 0;
}

float PageView::PageWidth() const {
  const auto* rt = GetComponent<RectTransform>();
  return rt ? rt->rect().width : 0;
}

float PageView::ContentX() const { return content_ ? content_->anchoredPosition().x : 0; }

void PageView::SetContentX(float x) {
  if (RectTransform* c = content_.get()) c->SetAnchoredPosition({x, 0});
}

void PageView::SetCurrent(int page) {
  if (page == current_) return;
  // Stored before the event, so handlers already read the new page.
  current_ = page;
  onPageChanged.Raise(page);
}

void PageView::StartSnap(int page) {
  target_ = page;
  // Starts from wherever the content is now, so a snap that replaces a running one does not jump.
  snapFrom_ = ContentX();
  snapTime_ = 0;
  animating_ = true;
  // The page becomes current at the start of the snap, so two quick NextPage calls go two pages
  // on.
  SetCurrent(page);
}

void PageView::GoToPage(int page) {
  const int n = pageCount();
  if (n == 0) return;
  StartSnap(std::clamp(page, 0, n - 1));
}

void PageView::JumpToPage(int page) {
  const int n = pageCount();
  if (n == 0) return;
  page = std::clamp(page, 0, n - 1);
  // Stops a running snap, which would otherwise pull the content away again in Update.
  animating_ = false;
  target_ = page;
  SetContentX(-static_cast<float>(page) * PageWidth());
  SetCurrent(page);
  onChangeEnded.Raise(page);
}

void PageView::OnBeginDrag(const PointerEventData&) {
  // Leaving dragging_ unset makes OnDrag and OnEndDrag return at once.
  if (pageCount() == 0) return;
  dragging_ = true;
  // Catches a running snap where it stands. That snap raises no onChangeEnded; the one started on
  // release does when it settles.
  animating_ = false;
  dragStartX_ = ContentX();
}

void PageView::OnDrag(const PointerEventData& data) {
  if (!dragging_) return;
  const int n = pageCount();
  const float w = PageWidth();
  const Vec2 moved =
      ScreenDeltaToLocal(GetComponent<RectTransform>(), data.position - data.pressPosition);
  // Three pages of 200 allow offsets from -400 to 0.
  const float x = Mathf::Clamp(dragStartX_ + moved.x, -static_cast<float>(n - 1) * w, 0);
  SetContentX(x);
  // The page changes at the halfway point: offset -120 with pages of 200 is 0.6, which rounds to
  // page 1.
  if (w > 0) SetCurrent(std::clamp(static_cast<int>(std::lround(-x / w)), 0, n - 1));
}

void PageView::OnEndDrag(const PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  const int n = pageCount();
  const float w = PageWidth();
  // Without a width there is nothing to divide by, so the current page is kept.
  const int nearest =
      w > 0 ? std::clamp(static_cast<int>(std::lround(-ContentX() / w)), 0, n - 1) : current_;
  StartSnap(nearest);
}

void PageView::Update() {
  if (!animating_) return;
  snapTime_ += Time::unscaledDeltaTime();
  // A duration of zero finishes on the first update.
  const float t = snapDuration_ > 0 ? std::min(1.0f, snapTime_ / snapDuration_) : 1.0f;
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out: fast start, soft landing
  // Worked out anew in each update, so a resize during the snap still ends on the page.
  const float to = -static_cast<float>(target_) * PageWidth();
  SetContentX(Mathf::LerpUnclamped(snapFrom_, to, eased));
  if (t >= 1) {
    // Cleared before the event, so a snap started by a handler is not switched off afterwards.
    animating_ = false;
    onChangeEnded.Raise(current_);
  }
}

void PageView::LayoutChildren() {
  RectTransform* c = content_.get();
  auto* rt = GetComponent<RectTransform>();
  if (!c || !rt || c->gameObject().parent() != &gameObject()) return;
  const Rect r = rt->rect();
  const float w = r.width;
  const int n = pageCount();
  // Waits for a real width, because the starting offset is a multiple of it. The fields are set
  // directly, which raises no event.
  if (!started_ && w > 0) {
    started_ = true;
    current_ = target_ = n > 0 ? std::clamp(startingPage_, 0, n - 1) : 0;
    SetContentX(-static_cast<float>(current_) * w);
  }
  float x = ContentX();
  if (!dragging_ && !animating_) x = -static_cast<float>(current_) * w;  // follows a resize
  // Written directly, since SetPivot would also notify and move the object in the middle of the
  // layout.
  c->pivot_ = {0, 0.5f};
  // Anchored to the left edge and stretched vertically: a y sizeDelta of 0 means the full height,
  // and three pages of 200 make a width of 600.
  c->SetDriven({0, 0}, {0, 1}, {x, 0}, {static_cast<float>(n) * w, 0});
  for (int i = 0; i < n; ++i) {
    Object* page = c->gameObject().GetChild(static_cast<size_t>(i));
    RectTransform* p = RectTransform::Of(*page);
    // Adding the pivot's share puts the left edge at i * w for any pivot: page 2 at width 200 with
    // pivot 0.5 sits at 500 and covers 400 to 600.
    p->SetDriven({0, 0}, {0, 1}, {static_cast<float>(i) * w + p->pivot().x * w, 0}, {w, 0});
  }
}

}  // namespace engine
