#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Object;
}
class Character;
class CharacterEvents;

// What the battle's figures ask of the battle screens: a figure's status bar, an object that
// follows another, and the underwater shadow. The screens put their own in place with Set when
// they come up; until then PlainBattleScreens serves, enough for a figure to run headless and
// draw in the window. Kept per run of the engine.
class BattleScreens {
 public:
  virtual ~BattleScreens() = default;

  // The figure's status bar object: the first among the figure object's descendants; null for a
  // figure without one (the hero's bar lives in the HUD).
  virtual engine::Object* FindStatusBar(const engine::Object& figure) = 0;
  virtual float GetStatusBarAlpha(engine::Object& bar) = 0;
  virtual void SetStatusBarAlpha(engine::Object& bar, float alpha) = 0;
  // A monster's bar made from the template "BarMonsterCanvas", a child of parent at
  // localPosition, bound to the figure and its hub without maximum and without name; null when
  // the template is missing.
  virtual engine::Object* CreateStatusBar(Character& character, CharacterEvents& events,
                                          engine::Object& parent, engine::Vec3 localPosition) = 0;
  // The bar's count of rounds the figure has left; a count of 0 or less hides it.
  virtual void SetRemainingTurnText(engine::Object& /*bar*/, int /*turnCount*/) {}
  // From now on follower copies target's world position every frame.
  virtual void Follow(engine::Object& follower, engine::Object& target) = 0;
  // A copy of the template "GameFX/FXUnderwater", a child of parent at localPosition; null when
  // the template is missing.
  virtual engine::Object* CreateUnderwaterShadow(engine::Object& parent,
                                                 engine::Vec3 localPosition) = 0;

  static BattleScreens& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleScreens> screens);
};
