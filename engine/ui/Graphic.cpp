/*
 * Answers drawing and hit-test questions from geometry that UiEventSystem, a friend class, keeps
 * in the private fields. That geometry dates from a layout pass, while colour and tint are read as
 * they are now. isDrawn tells whether the geometry is current, and Raycast relies on it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::Find(gameObject()); }

Color Graphic::drawColor() const {
  Color c = Multiply(color_, tint_);
  c.a *= groupAlpha_;
  return c;
}

bool Graphic::isDrawn() const {
  const UiEventSystem* ui = Engine::Get().FindService<UiEventSystem>();
  // A graphic left out of the latest pass keeps an older stamp; the enabled check catches one
  // switched off since.
  return ui && pass_ == ui->layoutPass() && canvas_ && isActiveAndEnabled();
}

Corners Graphic::worldCorners() const { return CornersOf(matrix_, localRect_); }

Canvas* Graphic::canvas() const { return canvas_.get(); }

bool Graphic::Raycast(Vec2 p) const {
  if (!raycastTarget_ || blocked_ || !invertible_ || !isDrawn()) return false;
  // The clip is compared in the point's own space, the rect only after the inverse matrix takes
  // the point to local space.
  if (hasClip_ && !clip_.Contains(p)) return false;
  return localRect_.Contains(inverse_.Apply(p));
}

}  // namespace engine
