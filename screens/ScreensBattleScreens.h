#pragma once

#include "battle/BattleScreens.h"

// The battle screens' own answers to the figures: the status bar is the figure's
// UIStatusBarCharacter (alpha on its canvas group), made from "BarMonsterCanvas" and bound to its
// figure; Follow and the underwater shadow are the effects' own.
class ScreensBattleScreens final : public BattleScreens {
 public:
  static constexpr const char* StatusBarTemplate = "BarMonsterCanvas";

  engine::Object* FindStatusBar(const engine::Object& figure) override;
  float GetStatusBarAlpha(engine::Object& bar) override;
  void SetStatusBarAlpha(engine::Object& bar, float alpha) override;
  engine::Object* CreateStatusBar(Character& character, CharacterEvents& events,
                                  engine::Object& parent, engine::Vec3 localPosition) override;
  void SetRemainingTurnText(engine::Object& bar, int turnCount) override;
  void Follow(engine::Object& follower, engine::Object& target) override;
  engine::Object* CreateUnderwaterShadow(engine::Object& parent,
                                         engine::Vec3 localPosition) override;
};
