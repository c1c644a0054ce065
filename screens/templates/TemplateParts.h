#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class UIGameButton;

// The pieces the screens' templates are built from, in the game's look: the one display font
// with its three materials, plain fills where no picture is named, pictures by the paths the
// screens use (the window back end draws a placeholder for each until art replaces it).
namespace TemplateParts {

inline constexpr const char* kFont = "FiraSansExtraCondensed-ExtraBold SDF";
inline constexpr const char* kMaterialDefault = "FiraSansExtraCondensed-ExtraBold SDF - Default";
inline constexpr const char* kMaterialNegative = "FiraSansExtraCondensed-ExtraBold SDF - Negative";
inline constexpr const char* kMaterialNoOutline =
    "FiraSansExtraCondensed-ExtraBold SDF - NoOutline";

// Colours of the plain fills.
inline constexpr engine::Color kPanelColor{0.13f, 0.17f, 0.27f, 1};
inline constexpr engine::Color kCloseColor{0.55f, 0.16f, 0.16f, 1};
inline constexpr engine::Color kFieldColor{0.92f, 0.92f, 0.95f, 1};
inline constexpr engine::Color kFieldTextColor{0.10f, 0.10f, 0.14f, 1};

// A rect of this size at pos, anchored (and pivoted) at the parent's centre.
engine::RectTransform* Rect(engine::Object& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 pos = {});
// A rect that fills its parent.
engine::RectTransform* Stretched(engine::Object& parent, std::string name);
// A plain fill of a colour.
engine::Image* Fill(engine::RectTransform& rect, engine::Color color);
// A picture by resource path.
engine::Image* Picture(engine::RectTransform& rect, std::string sprite);
// A label in the display font with one of its materials, centred in its rect; it takes no taps.
engine::Label* Text(engine::RectTransform& rect, std::string text, float fontSize,
                    std::string_view material = kMaterialDefault);
// A game button: its image (a picture, or a fill when sprite is empty), its style and the
// button, with a child "Label".
UIGameButton* Button(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos,
                     std::string sprite, engine::Color fill, std::string label, float fontSize);
// A one-line text field over a fill, with its child labels "Text" and "Placeholder".
engine::InputField* Field(engine::Object& parent, std::string name, engine::Vec2 size,
                          engine::Vec2 pos, std::string placeholder);

// The T at path below the template's root, for a field of the template's component; a missing
// one logs "Failed to find '<field>' in '<template>'" and gives null.
template <class T>
T* Find(engine::Object& root, std::string_view templatePath, std::string_view path,
        std::string_view field) {
  engine::Object* o = path.empty() ? &root : root.Find(path);
  T* found = o ? o->GetComponent<T>() : nullptr;
  if (!found)
    engine::Log::Warning("Failed to find '" + std::string(field) + "' in '" +
                         std::string(templatePath) + "'");
  return found;
}

}  // namespace TemplateParts
