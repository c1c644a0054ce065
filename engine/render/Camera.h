#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

// A view onto the xy plane from its object's position, looking along +z (larger z is further
// away). The object's rotation is not applied. Screen coordinates are design pixels of a
// kScreenWidth x kScreenHeight screen, origin bottom left, y up; the back end scales them.
class Camera final : public Component {
 public:
  static constexpr float kScreenWidth = 1080;
  static constexpr float kScreenHeight = 1920;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera;
  // null when there is none.
  static Camera* main();

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool ortho) { orthographic_ = ortho; }
  // Half the visible height in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height of the view; the design screen's until the back end sets the window's.
  float aspect() const { return aspect_; }
  void SetAspect(float aspect) { aspect_ = aspect; }
  // Vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }

  // screen.z is the distance in front of the camera; the result lies at that distance.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The result's z is the point's distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Half the visible height at a distance in front of the camera (the size when orthographic).
  float HalfHeightAt(float distance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float aspect_ = kScreenWidth / kScreenHeight;
  float fieldOfView_ = 60;
  uint64_t seq_ = 0;
};

}  // namespace engine
