#pragma once

#include <array>
#include <string_view>

namespace engine {
class Object;
}
class WorldRenderer;

// The worlds' art made in code: one skin template "World/<id>" per world of the world table,
// each naming its own background "World/<id>/Background", overlays "World/<id>/OverlayTop" and
// "World/<id>/OverlayBottom", and one ambient effect, the template "World/<id>/Ambient". The
// window's catalogue gives every such sprite a colour of its own path, so the worlds look
// apart until real art replaces them.
//
// Sizes are map units for the battle camera's view of 12.8 units high (9 : 16).
class WorldContent final {
 public:
  static constexpr std::array<std::string_view, 3> WorldIds = {"w00", "w01", "w02"};
  static constexpr float BackgroundWidth = 7.2f;
  static constexpr float BackgroundHeight = 12.8f;
  static constexpr float OverlayHeight = 2.4f;
  static constexpr float OverlayPosY = 5.2f;  // overlays' distance from the centre
  static constexpr float OverlayPosYLarge = 6.4f;

  // Registers the templates (again, after Resources::ClearTemplates).
  static void Register();
  // The battle background as the battle scene holds it: a WorldRenderer with its background,
  // overlays, the hidden target under the hero and the effects' holder, behind the board.
  static WorldRenderer* BuildRenderer(engine::Object* parent = nullptr);
};
