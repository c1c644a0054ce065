#pragma once

#include <array>
#include <string_view>

// The battle's content made in code: the object template "Character" every figure is built from
// (with its animator, one state per AnimationState name switching the pose renderers), and the
// bomb's templates "MapObjects/BombObject" and "MapObjects/BombShadow". The skins are content
// files under assets/Characters/.
//
// Placeholder art: a pose sprite is "Characters/<id>/<pose>/<X>_<Y>". The window's catalogue
// draws a figure sprite as a disc with the initials of the last path segment, so every pose of a
// kind carries the kind's own two letters (<X>_<Y> reads "XY") and each pose its own colour.
class FigureContent final {
 public:
  // Registers the templates (again, after Resources::ClearTemplates).
  static void Register();

  // Every figure id with a skin: the hero, the monster and chest kinds, and the two skins that
  // other looks are applied from.
  static constexpr std::array<std::string_view, 24> SkinIds = {
      "hero00",   "mushroom",      "woodlog",     "acorn",    "chest",      "chestLocked",
      "chestPub", "chestSmall",    "chestMedium", "chestBig", "strawberry", "dragon",
      "skeleton", "snake",         "spider",      "ghost",    "eye",        "fishman",
      "leech",    "mushroomToxic", "salamander",  "frog",     "Underwater", "HeroPetrified"};

  // The pose renderers' object names, in CharacterRenderer's order.
  static constexpr std::array<std::string_view, 18> PoseNames = {
      "attack1",  "attack2",  "death0",    "death1",      "death2", "death3",
      "damaged1", "damaged2", "idle",      "jump",        "run1",   "run2",
      "win",      "dodge",    "surprised", "weaponFound", "opened", "sleep"};

  // Sizes in map units.
  static constexpr float PoseSize = 0.55f;
  static constexpr float PoseHeight = 0.25f;  // the art's centre above the map point
};
