#include "engine/ui/LayoutGroup.h"

#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<RectTransform*> LaidChildren(const Object& o) {
  std::vector<RectTransform*> out;
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* c = o.GetChild(i);
    if (!c->activeSelf()) continue;
    if (auto* rt = RectTransform::Find(*c)) out.push_back(rt);
  }
  return out;
}

// Places a child's rect with its top-left corner at (x, y) below the group's top-left corner.
void Place(RectTransform& child, float x, float y, Vec2 size, Vec2 pivot, auto&& drive) {
  drive(child, Vec2{x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)}, size);
}

}  // namespace

Vec2 VerticalLayoutGroup::PreferredSize() {
  if (!fitHeight) return {-1, -1};
  const auto children = LaidChildren(gameObject());
  float h = padding.top + padding.bottom;
  for (const RectTransform* c : children) h += c->sizeDelta().y;
  if (children.size() > 1) h += spacing * static_cast<float>(children.size() - 1);
  return {-1, h};
}

void VerticalLayoutGroup::LayoutChildren() {
  auto* rt = RectTransform::Find(gameObject());
  if (!rt) return;
  const Rect r = rt->rect();
  const auto children = LaidChildren(gameObject());
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  float total = 0;
  for (const RectTransform* c : children) total += c->sizeDelta().y;
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  const Vec2 align = AnchorFraction(childAlignment);
  float y = padding.top + (innerH - total) * (1 - align.y);
  for (RectTransform* c : children) {
    const Vec2 size{childControlWidth ? innerW : c->sizeDelta().x, c->sizeDelta().y};
    const float x = padding.left + (innerW - size.x) * align.x;
    Place(*c, x, y, size, c->pivot(), [](RectTransform& t, Vec2 ap, Vec2 sd) {
      t.SetDriven({0, 1}, {0, 1}, ap, sd);
    });
    y += size.y + spacing;
  }
}

int GridLayoutGroup::columns() const {
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
  const auto* rt = RectTransform::Find(gameObject());
  const float width = (rt ? rt->rect().width : 0) - padding.left - padding.right;
  const int n =
      static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
  return std::max(1, n);
}

Vec2 GridLayoutGroup::PreferredSize() {
  if (!fitHeight) return {-1, -1};
  const int n = static_cast<int>(LaidChildren(gameObject()).size());
  const int cols = columns();
  const int rows = (n + cols - 1) / cols;
  float h = padding.top + padding.bottom;
  if (rows > 0) h += rows * cellSize.y + (rows - 1) * spacing.y;
  return {-1, h};
}

void GridLayoutGroup::LayoutChildren() {
  auto* rt = RectTransform::Find(gameObject());
  if (!rt) return;
  const Rect r = rt->rect();
  const auto children = LaidChildren(gameObject());
  const int n = static_cast<int>(children.size());
  const int cols = columns();
  const int usedCols = std::min(cols, std::max(n, 1));
  const int rows = (n + cols - 1) / cols;
  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  const Vec2 align = AnchorFraction(childAlignment);
  const float x0 = padding.left + (innerW - blockW) * align.x;
  const float y0 = padding.top + (innerH - blockH) * (1 - align.y);
  for (int i = 0; i < n; ++i) {
    RectTransform* c = children[static_cast<size_t>(i)];
    const float x = x0 + static_cast<float>(i % cols) * (cellSize.x + spacing.x);
    const float y = y0 + static_cast<float>(i / cols) * (cellSize.y + spacing.y);
    Place(*c, x, y, cellSize, c->pivot(), [](RectTransform& t, Vec2 ap, Vec2 sd) {
      t.SetDriven({0, 1}, {0, 1}, ap, sd);
    });
  }
}

}  // namespace engine
