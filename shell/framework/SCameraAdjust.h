#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "shell/framework/SEventDispatch.h"

// Widens a perspective camera's view on screens taller than the 1080 x 1920 design: with the
// window w x h pixels, the design height is 1080 / w x h (rounded half to even) when h / w is
// above 1920 / 1080, else 1920; the factor is that over 1920, at most 1.5, and the camera's
// field of view becomes the factor times the one it had when this came on. Scenes carry it on
// their camera; the last one made is the instance.
class SCameraAdjust final : public engine::Component {
 public:
  enum class EventType { OnFieldOfViewUpdate = 0 };
  class Listener final : public SEventDispatch<EventType> {
   public:
    // Also runs the callback at once when the fit has been applied already.
    void OnFieldOfViewUpdate(const void* objKey, Callback callback);
    bool hadApplied = false;
  };

  static SCameraAdjust* instance() { return _sInstance.get(); }
  // The factor for a window of that many pixels.
  static float FactorFor(float width, float height, float maxScale);

  void Awake() override;
  void Start() override;

  Listener listener;
  float fixScale = 1;

 private:
  static inline engine::Ref<SCameraAdjust> _sInstance;
  float _rawFieldOfView = 60;
  float _maxScale = 1.5f;
};

// Scales its object by the camera fit's factor (the object's own scale when it came on, times
// the factor), now when the fit is applied already, else when it is.
class SFieldOfViewSyncScale final : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vec3 _rawScale{1, 1, 1};
  engine::Ref<SCameraAdjust> _adjust;
};
