#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Stands in for the battle screens: the status bar is whichever object the test names (for every
// figure), its alpha is kept here, and every call is written down.
class RecordingBattleScreens final : public BattleScreens {
 public:
  engine::Object* FindStatusBar(const engine::Object& /*figure*/) override {
    calls.push_back("FindStatusBar");
    return bar.get();
  }
  float GetStatusBarAlpha(engine::Object& /*bar*/) override { return alpha; }
  void SetStatusBarAlpha(engine::Object& /*bar*/, float a) override {
    alpha = a;
    alphas.push_back(a);
  }
  engine::Object* CreateStatusBar(Character& /*character*/, CharacterEvents& /*events*/,
                                  engine::Object& parent, engine::Vec3 localPosition) override {
    calls.push_back("CreateStatusBar");
    engine::Object* made = engine::Object::Create("BarMonsterCanvas(Clone)", &parent);
    made->SetLocalPosition(localPosition);
    return made;
  }
  void Follow(engine::Object& follower, engine::Object& target) override {
    calls.push_back("Follow " + follower.name() + " " + target.name());
  }
  engine::Object* CreateUnderwaterShadow(engine::Object& /*parent*/,
                                         engine::Vec3 /*localPosition*/) override {
    calls.push_back("CreateUnderwaterShadow");
    return nullptr;
  }

  engine::Ref<engine::Object> bar;
  float alpha = 1;
  std::vector<float> alphas;
  std::vector<std::string> calls;
};
