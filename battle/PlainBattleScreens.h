#pragma once

#include "battle/BattleScreens.h"

// The battle screens' operations at their least: the status bar is the descendant named
// "BarMonsterCanvas(Clone)" and its alpha that of its canvas group, made from the template when
// one is registered; Follow and the underwater shadow do what the screens' own do.
class PlainBattleScreens final : public BattleScreens {
 public:
  static constexpr const char* StatusBarTemplate = "BarMonsterCanvas";
  static constexpr const char* StatusBarName = "BarMonsterCanvas(Clone)";
  static constexpr const char* UnderwaterShadowTemplate = "GameFX/FXUnderwater";

  engine::Object* FindStatusBar(const engine::Object& figure) override;
  float GetStatusBarAlpha(engine::Object& bar) override;
  void SetStatusBarAlpha(engine::Object& bar, float alpha) override;
  engine::Object* CreateStatusBar(Character& character, CharacterEvents& events,
                                  engine::Object& parent, engine::Vec3 localPosition) override;
  void Follow(engine::Object& follower, engine::Object& target) override;
  engine::Object* CreateUnderwaterShadow(engine::Object& parent,
                                         engine::Vec3 localPosition) override;
};
