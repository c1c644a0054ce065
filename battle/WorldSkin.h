#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/WorldFX.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// The art of one world, the component at the root of its template "World/" + world id: the
// background and its two overlays with their heights, the effects, and the values the menu's
// world pages read ("UI" and "UILarge", for normal and tall screens). Every value is set by the
// template.
class WorldSkin final : public engine::Component {
 public:
  // A rectangle of the menu's world page.
  struct Rect {
    engine::Vec2 position;
    engine::Vec2 size;
  };

  // The skin of the template at path, built once per run and kept (inactive, across scene
  // loads); null when no template is registered there or its root holds no skin.
  static const WorldSkin* Load(std::string_view path);

  std::string Background;
  std::string OverlayTop;
  std::string OverlayBottom;
  std::vector<WorldFX> FXs;
  std::vector<WorldFX> UIFXs;
  float OverlayTopPosY = 0;
  float OverlayTopPosYLarge = 0;
  float OverlayBottomPosYLarge = 0;
  Rect BackgroundUI;
  Rect BackgroundUILarge;
  engine::Vec2 UIOverlayTopSize;
  engine::Vec2 UIOverlayBottomSize;
  engine::Vec2 UILargeOverlayTopSize;
  engine::Vec2 UILargeOverlayBottomSize;
  float UIOverlayTopPosY = 0;
  float UIOverlayBottomPosY = 0;
  float UILargeOverlayTopPosY = 0;
  float UILargeOverlayBottomPosY = 0;
};
