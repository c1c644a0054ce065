#pragma once

#include <memory>

// The intro panel of the battle HUD (the scene object tagged "GameIntroBox"), as the intro flow
// sees it: it starts the animation and polls it once per frame until it is over. The screens put
// theirs in place with Set; until then PlainBattleIntroPanel serves. Kept per run of the engine.
class BattleIntroPanel {
 public:
  virtual ~BattleIntroPanel() = default;

  // Plays the intro (texts and wave count slide in after the top HUD shows). canUnlockChest is
  // the record's chest-unlocked flag. With no panel in the scene an implementation logs a
  // warning and reports the animation over, so the battle goes on.
  virtual void StartAnim(bool canUnlockChest) = 0;
  // The panel's isAnimOver: the animation started last has ended.
  virtual bool IsAnimOver() const = 0;

  static BattleIntroPanel& Current();
  // Null puts the plain one back.
  static void Set(std::unique_ptr<BattleIntroPanel> panel);
};
