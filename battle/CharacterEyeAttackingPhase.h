#pragma once

#include "battle/CharacterAttackingPhase.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Monster;

// The eye's attack: it petrifies the hero for a round instead of hurting it.
class CharacterEyeAttackingPhase final : public CharacterAttackingPhase {
 public:
  static constexpr float ShrinkDuration = 0.22f;
  static constexpr float ShakeDuration = 0.25f;
  static constexpr float EndPause = 0.25f;
  static constexpr const char* PetrifiedSkin = "HeroPetrified";

  CharacterEyeAttackingPhase& Init(Monster& monster);
  void StartAttackEndPhase() override;

  // While the eye swells its status bar stays as it is on screen: the bar leaves the figure
  // (keeping its place) and comes back under the moving pivot (keeping it again). A bar whose
  // figure went away in between goes with it. Null when the figure has no bar.
  static engine::Ref<engine::Object> DetachStatusBar(Character& eye);
  static void ReattachStatusBar(Character& eye, const engine::Ref<engine::Object>& bar);
  static void ReattachStatusBar(const engine::Ref<Character>& eye,
                                const engine::Ref<engine::Object>& bar);

 private:
  void Finish();
  engine::Routine Petrify(engine::Ref<Character> hero);
};
