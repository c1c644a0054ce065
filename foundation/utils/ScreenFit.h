#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Label;
}  // namespace engine

// Keeps a UI rectangle clear of a phone's notch: 10 units above the parent's bottom edge and 60
// below its top edge on a notched model; unchanged elsewhere.
class SafeAreaContainer final : public engine::Component {
 public:
  explicit SafeAreaContainer(bool autoInit = false) : _autoInit(autoInit) {}
  void Awake() override;
  void Init();

 private:
  bool _autoInit;
};

// Fits the layout to screens taller than 17 by 9 (portrait): there the canvas matches the
// width and the camera shows 7.5 units above and below its centre.
class CanvasScaleSettings final : public engine::Component {
 public:
  static constexpr float kTallestAspect = 0.5294118f;  // 9 / 17
  explicit CanvasScaleSettings(engine::Camera* camera = nullptr);
  void Awake() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

namespace RichTextExtensions {
// Gives the label the font material "Fonts & Materials/<newMaterialName>"; none when no such
// material exists.
void SwapMaterial(engine::Label& label, std::string_view newMaterialName);
// Whether the UI knows the material (its variant is built in or registered).
bool IsFontMaterial(std::string_view materialName);
}  // namespace RichTextExtensions
