#pragma once

#include <string>

// One museum card: a monster kind's fixed values. Its level follows the kills counted for it:
// each step needs more kills, and the level sets how long the card stays awake and what it pays.
struct MuseumConfig {
  static constexpr int MaxLevel = 5;

  std::string Id;  // the monster id
  std::string WorldId;
  int PaymentDelaySec = 0;       // seconds per payment cycle
  int KillAmountNeededBase = 0;  // B: kills for the first level, the unit of every step
  // Read only through the formulas below.
  int PaymentBaseAmount = 0;
  float PaymentLevelPower = 0;
  int AwakeTimeMin = 0;
  int AwakeTimeMinPerLevel = 0;

  // Kills for the step from level to level + 1: B x (1 + level x (level + 1) / 2).
  int GetKillAmountNeeded(int level) const;
  // Kills that reach level: B x (level + (level - 1) x level x (level + 1) / 6).
  int GetKillThreshold(int level) const;
  // The whole steps that kills cover, up to MaxLevel.
  int GetLevel(int kills) const;
  // Kills beyond the threshold of the level they reach, never below 0.
  int GetCurrentMonsterKilled(int kills) const;
  // Minutes awake at level: AwakeTimeMin + level x AwakeTimeMinPerLevel.
  int GetMaxAwakeTimeMin(int level) const;
  // Coins per payment at level: floor(level ^ PaymentLevelPower + PaymentBaseAmount).
  int GetPaymentAmount(int level) const;
};
