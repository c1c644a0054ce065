/*
 * Fits the camera's view to tall windows at Start and passes the factor on. SCameraAdjust stores
 * it in fixScale before emitting its event, as the callbacks read it there. SFieldOfViewSyncScale
 * subscribes in Start and multiplies the scale it kept in Awake.
 */
#include "shell/framework/SCameraAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"
#include "shell/framework/Util.h"

void SCameraAdjust::Listener::OnFieldOfViewUpdate(const void* objKey, Callback callback) {
  Add(objKey, EventType::OnFieldOfViewUpdate, callback);
  if (hadApplied && callback) callback();
}

float SCameraAdjust::FactorFor(float width, float height, float maxScale) {
  double designHeight = 1920;
  // With a maxScale of 1.5, a 1080 x 2340 window gives 2340 / 1920 = 1.21875, and 1080 x 3240
  // gives 1.6875, cut to 1.5. A width of 0 skips the division and gives 1.
  if (width > 0 && height / width > 1920.0 / 1080.0)
    designHeight = std::nearbyint(1080.0 / width * height);  // half to even
  return std::min(static_cast<float>(designHeight / 1920.0), maxScale);
}

void SCameraAdjust::Awake() {
  _sInstance = engine::Ref<SCameraAdjust>(this);
  if (auto* camera = gameObject().GetComponent<engine::Camera>())
    _rawFieldOfView = camera->fieldOfView();
}

void SCameraAdjust::Start() {
  const engine::Vec2 window = engine::UiEventSystem::Get().windowSize();
  const float factor = FactorFor(window.x, window.y, _maxScale);
  Util::LogDebug("CameraAdjust.fieldOfView:", {factor});
  fixScale = factor;
  if (auto* camera = gameObject().GetComponent<engine::Camera>())
    camera->SetFieldOfView(factor * _rawFieldOfView);
  listener.hadApplied = true;
  listener.EmitEvent(EventType::OnFieldOfViewUpdate);
}

void SFieldOfViewSyncScale::Awake() { _rawScale = gameObject().localScale(); }

void SFieldOfViewSyncScale::Start() {
  SCameraAdjust* adjust = SCameraAdjust::instance();
  if (!adjust) return;
  // Set before subscribing, because the subscription may run the callback at once and that reads
  // _adjust.
  _adjust = engine::Ref<SCameraAdjust>(adjust);
  engine::Ref<SFieldOfViewSyncScale> self(this);
  adjust->listener.OnFieldOfViewUpdate(this, [self] {
    SFieldOfViewSyncScale* s = self.get();
    SCameraAdjust* a = s ? s->_adjust.get() : nullptr;
    if (!s || !a) return;
    s->gameObject().SetLocalScale(s->_rawScale * a->fixScale);
  });
}

void SFieldOfViewSyncScale::OnDestroy() {
  // The kept reference is used, not instance(), which may by now be another camera's.
  if (SCameraAdjust* adjust = _adjust.get()) adjust->listener.Remove(this);
}
