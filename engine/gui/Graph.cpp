/*
 * Paints the fill with one Image and the border with four child Images, made at the first DrawRect
 * that has a positive line size and reused after that.
 */
#include "engine/gui/Graph.h"

#include "engine/ui/Image.h"

namespace engine::gui {

void Graph::Awake() {
  Widget::Awake();
  image_ = gameObject().AddComponent<Image>();
}

Color Graph::color() const { return image_->color(); }

void Graph::SetColor(Color fill) {
  if (!disposed_) image_->SetColor(fill);
}

void Graph::DrawRect(float width, float height, float lineSize, Color lineColor, Color fillColor) {
  if (disposed_) return;
  lineSize_ = lineSize > 0 ? lineSize : 0;
  lineColor_ = lineColor;
  image_->SetColor(fillColor);
  if (lineSize_ > 0 && !lines_[0])
    for (Image*& line : lines_) {
      auto* rt = RectTransform::Create("line", &gameObject());
      line = rt->gameObject().AddComponent<Image>();
      line->SetRaycastTarget(false);
    }
  SetSize({width, height});
  // Called directly so that a new line width or colour takes effect even when the size stays the
  // same.
  LayoutLines();
}

void Graph::LayoutLines() {
  if (!lines_[0]) return;
  const float t = lineSize_;
  // Left, right, bottom, top strips inside the rect, stretched with it.
  const Vec2 mins[4] = {{0, 0}, {1, 0}, {0, 0}, {0, 1}};
  const Vec2 maxs[4] = {{0, 1}, {1, 1}, {1, 0}, {1, 1}};
  // These add to the anchor span: with t = 2 the left strip is 2 wide and as tall as the rect, and
  // its pivot x of 0 keeps it inside the edge.
  const Vec2 sizes[4] = {{t, 0}, {t, 0}, {0, t}, {0, t}};
  const Vec2 pivots[4] = {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0.5f, 1}};
  for (int i = 0; i < 4; ++i) {
    RectTransform& rt = *lines_[i]->rectTransform();
    rt.SetAnchors(mins[i], maxs[i]);
    rt.SetPivot(pivots[i]);
    rt.SetSizeDelta(sizes[i]);
    rt.SetAnchoredPosition({0, 0});
    lines_[i]->SetColor(lineColor_);
    lines_[i]->SetEnabled(t > 0);
  }
}

}  // namespace engine::gui
