#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/FontMetrics.h"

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
inline constexpr std::string_view kMaterialFolder = "Fonts & Materials/";

// Loads the material resource "Fonts & Materials/<newMaterialName>" and makes it the label's font
// material; when the resource is missing or is no material, the label's material is set to none
// (the default look). Labels look a material's style up by its variant, the part of the name
// after the last " - ", so the loaded style is registered under that variant.
void SwapMaterial(engine::Label& label, std::string_view newMaterialName);
// A material resource is a JSON object with any of "outline" (true or false), "outlineColor" and
// "faceTint" (HTML colours such as "#000000FF") and "outlineWidth" (a number >= 0, in font-size
// units); what it leaves out keeps the plain default. None when the resource is missing, or (with
// a warning) when it is no such object.
std::optional<engine::FontMaterialStyle> LoadMaterial(std::string_view materialName);
}  // namespace RichTextExtensions
