/*
 * Canvas queries walk up the parent chain to the outermost canvas, and that root alone decides the
 * scale and the mapping to world units. A canvas registers with the UI service in Awake and leaves
 * in OnDestroy, so a disabled one stays registered. Enabling and disabling just mark the layout
 * dirty.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const Object* p = gameObject().parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  // No early exit: each canvas found replaces the last, so the outermost wins.
  for (const Object* p = gameObject().parent(); p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) top = c;
  return top;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root->isWorldSpace()) return 1;
  const UiEventSystem* ui = Engine::Get().FindService<UiEventSystem>();
  return ui ? ui->scaleFactor() : 1;
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
  const Canvas* root = rootCanvas();
  if (!root->isWorldSpace()) return Vec3(canvasPoint);
  // At 0.01 units per pixel, (100, 50) becomes (1, 0.5) before the root's transform applies.
  return root->gameObject().TransformPoint(Vec3(canvasPoint * root->unitsPerPixel_));
}

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  Engine::Get().Service<UiEventSystem>().Register(this);
}

// A root canvas switched on or off changes what the pass lays out; the UI may not watch its
// object yet.
void Canvas::OnEnable() { Engine::Get().Service<UiEventSystem>().MarkLayoutDirty(); }

void Canvas::OnDisable() {
  if (auto* ui = Engine::Get().FindService<UiEventSystem>()) ui->MarkLayoutDirty();
}

void Canvas::OnDestroy() {
  if (auto* ui = Engine::Get().FindService<UiEventSystem>()) ui->Unregister(this);
}

}  // namespace engine
