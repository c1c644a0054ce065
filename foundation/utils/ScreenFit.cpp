/*
 * Adapts the interface to the device and gives labels their font materials. The two components
 * change the layout only when the device or camera meets their test. SwapMaterial asks a per-run
 * cache first and LoadMaterial on a miss; failures are cached too, so a bad resource is read and
 * warned about once for each key.
 */
#include "foundation/utils/ScreenFit.h"

#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTypes.h"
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
  // Aspect is width over height, so taller screens have smaller values: 1080 by 2340 gives 0.46
  // and is adjusted, 1080 by 1920 gives 0.56 and is not.
  if (!camera || !(camera->aspect() < kTallestAspect)) return;
  engine::UiEventSystem::Get().SetMatchWidthOrHeight(0);
  camera->SetOrthographicSize(7.5f);
}

namespace RichTextExtensions {

std::optional<engine::FontMaterialStyle> LoadMaterial(std::string_view materialName) {
  if (materialName.empty()) return std::nullopt;
  const std::string path = std::string(kMaterialFolder) + std::string(materialName);
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) return std::nullopt;
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning("Failed to load font material '" + engine::Printable(path) + "': " + why);
    return std::nullopt;
  };
  // With exceptions turned off, broken text gives a discarded value, which is no object and is
  // refused on the next line.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) return refuse("not a JSON object");
  engine::FontMaterialStyle style;
  // Unknown names are skipped, but one bad value refuses the whole material, so no half-read style
  // is returned.
  for (const auto& [name, value] : json.items()) {
    if (name == "outline") {
      if (!value.is_boolean()) return refuse("\"outline\" is not true or false");
      style.outline = value.get<bool>();
    } else if (name == "outlineColor" || name == "faceTint") {
      engine::Color color;
      if (!value.is_string() || !engine::TryParseHtmlColor(value.get<std::string>(), color))
        return refuse("\"" + name + "\" is not a colour");
      (name == "faceTint" ? style.faceTint : style.outlineColor) = color;
    } else if (name == "outlineWidth") {
      // The type is tested first because get would throw on a text; the negated comparison refuses
      // NaN as well as negative widths.
      if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>()))
        return refuse("\"outlineWidth\" is not a number >= 0");
      style.outlineWidth = value.get<float>();
    }
  }
  return style;
}

namespace {
// What each material resource read as, per run: every label of every template swaps to one of
// a few materials, and reading the file each time made building the menu mostly file lookups.
// Keyed by the resource folder too, which a test may change.
struct FontMaterialCacheSlot {
  std::map<std::string, std::optional<engine::FontMaterialStyle>, std::less<>> styles;
};
}  // namespace

void SwapMaterial(engine::Label& label, std::string_view newMaterialName) {
  auto& styles = engine::RunState<FontMaterialCacheSlot>().styles;
  // The line break keeps folder and name apart, so "a" with "bc" and "ab" with "c" make different
  // keys.
  const std::string key = engine::Resources::Root().string() + '\n' + std::string(newMaterialName);
  auto found = styles.find(key);
  if (found == styles.end()) found = styles.emplace(key, LoadMaterial(newMaterialName)).first;
  const std::optional<engine::FontMaterialStyle>& style = found->second;
  if (!style) {
    // Clearing the name matters for a label that already had a material, which would otherwise
    // keep its old look.
    label.SetFontMaterial(std::string());
    return;
  }
  label.SetFontMaterial(std::string(newMaterialName));
  // The name is set first because materialVariant is then read back from the label.
  engine::UiEventSystem::Get().RegisterFontMaterial(label.materialVariant(), *style);
}

}  // namespace RichTextExtensions
