/*
 * Arranges a group's active children by driving their rects, either as a vertical stack or as a
 * grid of equal cells. Awake registers the group with UiEventSystem and OnDestroy takes it out
 * again. PreferredSize works out the height the children need and LayoutChildren hands each child
 * its place through SetDriven; both use the same child walk, so inactive children and those
 * without a rect take no space. TakeSettingsChange compares the public fields with a saved copy,
 * because they can be written without any call that would announce it.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

// Calls fn with the rect of every active child that has one, in order. A walk rather than a
// list: the layout pass runs twice a frame and should not allocate.
template <class Fn>
void ForEachLaidChild(const Object& o, Fn&& fn) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* c = o.GetChild(i);
    if (!c->activeSelf()) continue;
    if (auto* rt = RectTransform::Find(*c)) fn(*rt);
  }
}

// h plus the children's heights and the spacing between them.
float StackedHeight(const Object& o, float spacing, float h) {
  size_t count = 0;
  ForEachLaidChild(o, [&](const RectTransform& c) {
    h += c.sizeDelta().y;
    ++count;
  });
  if (count > 1) h += spacing * static_cast<float>(count - 1);
  return h;
}

size_t LaidChildCount(const Object& o) {
  size_t n = 0;
  ForEachLaidChild(o, [&](const RectTransform&) { ++n; });
  return n;
}

// Places a child's rect with its top-left corner at (x, y) below the group's top-left corner.
void Place(RectTransform& child, float x, float y, Vec2 size, Vec2 pivot, auto&& drive) {
  // y counts down from the top while rect space goes up, hence the minus. At x 10, y 20, a 100 by
  // 40 child with a centred pivot gets the position (60, -40).
  drive(child, Vec2{x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)}, size);
}

}  // namespace

void VerticalLayoutGroup::Awake() {
  // Starts from the values at Awake, so that only later writes are reported as a change.
  seen_ = {padding, spacing, childAlignment, childControlWidth, fitHeight};
  UiEventSystem::Get().AddController(*this);
}

void VerticalLayoutGroup::OnDestroy() {
  // With no event system left to find, the removal is skipped.
  if (auto* ui = Engine::Get().FindService<UiEventSystem>()) ui->RemoveController(*this);
}

bool VerticalLayoutGroup::TakeSettingsChange() {
  const Settings now{padding, spacing, childAlignment, childControlWidth, fitHeight};
  if (now == seen_) return false;
  // Saved as it is reported, so one change is reported once.
  seen_ = now;
  return true;
}

void GridLayoutGroup::Awake() {
  seen_ = {padding, cellSize, spacing, constraint, constraintCount, childAlignment, fitHeight};
  UiEventSystem::Get().AddController(*this);
}

void GridLayoutGroup::OnDestroy() {
  if (auto* ui = Engine::Get().FindService<UiEventSystem>()) ui->RemoveController(*this);
}

bool GridLayoutGroup::TakeSettingsChange() {
  const Settings now{padding,         cellSize,       spacing,  constraint,
                     constraintCount, childAlignment, fitHeight};
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

Vec2 VerticalLayoutGroup::PreferredSize() {
  if (!fitHeight) return {-1, -1};
  return {-1, StackedHeight(gameObject(), spacing, padding.top + padding.bottom)};
}

void VerticalLayoutGroup::LayoutChildren() {
  auto* rt = RectTransform::Find(gameObject());
  if (!rt) return;
  const Rect r = rt->rect();
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const float total = StackedHeight(gameObject(), spacing, 0);
  const Vec2 align = AnchorFraction(childAlignment);
  // The spare height above the stack is the share 1 - align.y. An inner height of 300, a stack of
  // 200 and a fraction of 0.5 start it 50 below the padding; a stack that is too tall makes the
  // spare negative and runs over both ends evenly.
  float y = padding.top + (innerH - total) * (1 - align.y);
  ForEachLaidChild(gameObject(), [&](RectTransform& c) {
    const Vec2 size{childControlWidth ? innerW : c.sizeDelta().x, c.sizeDelta().y};
    const float x = padding.left + (innerW - size.x) * align.x;
    Place(c, x, y, size, c.pivot(), [](RectTransform& t, Vec2 ap, Vec2 sd) {
      // Both anchors sit on the top-left corner, so the anchor box is empty and sizeDelta is the
      // child's full size. StackedHeight relies on this when it reads heights from sizeDelta.
      t.SetDriven({0, 1}, {0, 1}, ap, sd);
    });
    y += size.y + spacing;
  });
}

int GridLayoutGroup::columns() const {
  // At least 1, because the callers divide by the result.
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
  const auto* rt = RectTransform::Find(gameObject());
  const float width = (rt ? rt->rect().width : 0) - padding.left - padding.right;
  // n columns have n - 1 gaps, so one spacing is added before dividing: width 320, cells of 100
  // and spacing 10 give 330 / 110 = 3. The 1e-3 keeps rounding from losing a column that fits
  // exactly.
  const int n =
      static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
  return std::max(1, n);
}

Vec2 GridLayoutGroup::PreferredSize() {
  if (!fitHeight) return {-1, -1};
  const int n = static_cast<int>(LaidChildCount(gameObject()));
  const int cols = columns();
  // Rounds up: 7 children in 3 columns make 3 rows, and no children make 0.
  const int rows = (n + cols - 1) / cols;
  float h = padding.top + padding.bottom;
  if (rows > 0) h += rows * cellSize.y + (rows - 1) * spacing.y;
  return {-1, h};
}

void GridLayoutGroup::LayoutChildren() {
  auto* rt = RectTransform::Find(gameObject());
  if (!rt) return;
  const Rect r = rt->rect();
  const int n = static_cast<int>(LaidChildCount(gameObject()));
  const int cols = columns();
  // Alignment uses only the columns that are filled, so two children in a five-column grid are
  // centred as a pair. The minimum of 1 keeps the gap count from going negative in an empty group.
  const int usedCols = std::min(cols, std::max(n, 1));
  const int rows = (n + cols - 1) / cols;
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const Vec2 align = AnchorFraction(childAlignment);
  const float x0 = padding.left + (innerW - blockW) * align.x;
  const float y0 = padding.top + (innerH - blockH) * (1 - align.y);
  int i = 0;
  ForEachLaidChild(gameObject(), [&](RectTransform& c) {
    const float x = x0 + static_cast<float>(i % cols) * (cellSize.x + spacing.x);
    const float y = y0 + static_cast<float>(i / cols) * (cellSize.y + spacing.y);
    Place(c, x, y, cellSize, c.pivot(), [](RectTransform& t, Vec2 ap, Vec2 sd) {
      t.SetDriven({0, 1}, {0, 1}, ap, sd);
    });
    ++i;
  });
}

}  // namespace engine
