#include "foundation/utils/ScreenFit.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/utils/Utils.h"

void SafeAreaContainer::Awake() {
  if (_autoInit) Init();
}

void SafeAreaContainer::Init() {
  if (!Utils::Devices::HasNotch()) return;
  engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
  rect->SetOffsetMin({0, 10});
  rect->SetOffsetMax({0, -60});
}

CanvasScaleSettings::CanvasScaleSettings(engine::Camera* camera) : _camera(camera) {}

void CanvasScaleSettings::Awake() {
  engine::Camera* camera = _camera.get();
  if (!camera || !(camera->aspect() < kTallestAspect)) return;
  engine::UiEventSystem::Get().SetMatchWidthOrHeight(0);
  camera->SetOrthographicSize(7.5f);
}

namespace RichTextExtensions {

bool IsFontMaterial(std::string_view materialName) {
  if (materialName.empty()) return false;
  const size_t dash = materialName.rfind(" - ");
  const std::string_view variant =
      dash == std::string_view::npos ? materialName : materialName.substr(dash + 3);
  return engine::Engine::Get().Service<engine::UiEventSystem>().HasFontMaterial(variant);
}

void SwapMaterial(engine::Label& label, std::string_view newMaterialName) {
  label.SetFontMaterial(IsFontMaterial(newMaterialName) ? std::string(newMaterialName)
                                                        : std::string());
}

}  // namespace RichTextExtensions
