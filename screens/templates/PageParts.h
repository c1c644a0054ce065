#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/templates/TemplateParts.h"

class UIBadge;

// Pieces the page templates share beyond the content kit's: a display-only bar, a badge, the
// popup frame and a scroll column of boxes.
namespace PageParts {

inline constexpr engine::Color kBarBack{0.12f, 0.12f, 0.16f, 1};
inline constexpr engine::Color kBarFill{0.35f, 0.78f, 0.36f, 1};
inline constexpr engine::Color kBadgeColor{0.95f, 0.20f, 0.25f, 1};
inline constexpr engine::Color kPageColor{0.90f, 0.84f, 0.76f, 1};

// A bar that shows a value and takes no taps, with a centred child label "Progress".
engine::Slider* Bar(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos);
// The bobbing dot, its image on a child "Dot".
UIBadge* Badge(engine::Object& parent, std::string name, engine::Vec2 pos);
// The root fills its parent; a black "BGMask" behind a "MainContainer" panel of this size with
// a canvas group, a "Title" and a "CloseButton".
engine::Object& PopupFrame(engine::Object& root, engine::Vec2 size, const std::string& title);
// A page root filling its parent with a stretched "MainContainer", a "Title" and a
// "CloseButton" at the top.
engine::Object& PageFrame(engine::Object& root, const std::string& title);
// A vertical scroll view whose child "Content" stacks its children from the top.
engine::RectTransform* Column(engine::Object& parent, std::string name, engine::Vec2 size,
                              engine::Vec2 pos, float spacing);
// TemplateParts::Text for the many labels of the boxes: once the run has read a material, the
// next labels take it without reading its file again.
engine::Label* Words(engine::RectTransform& rect, std::string text, float fontSize,
                     std::string_view material = TemplateParts::kMaterialDefault);
// A picture that takes no taps.
engine::Image* Art(engine::Object& parent, std::string name, engine::Vec2 size, engine::Vec2 pos,
                   std::string sprite);

}  // namespace PageParts
