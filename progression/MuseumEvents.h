/*
 * Pairs five events with the methods that raise them; MuseumData calls these once its kill count
 * or awake state has changed.
 */
#pragma once

#include "engine/core/Event.h"

class MuseumData;

// The museum's notifications, each with the card concerned; the museum screen and its cards
// listen.
class MuseumEvents final {
 public:
  engine::Event<MuseumData*> MonsterLevelUpEvent;
  // Raised for each counted kill, after the unlock notification and before the level-up one when
  // the same kill causes either.
  engine::Event<MuseumData*> MonsterKillChangedEvent;
  engine::Event<MuseumData*> MonsterUnlockedEvent;
  engine::Event<MuseumData*> MonsterAwakenEvent;
  engine::Event<MuseumData*> MonsterFallAsleepEvent;

  void OnMonsterLevelUp(MuseumData* card) { MonsterLevelUpEvent.Raise(card); }
  void OnMonsterKillChanged(MuseumData* card) { MonsterKillChangedEvent.Raise(card); }
  void OnMonsterUnlocked(MuseumData* card) { MonsterUnlockedEvent.Raise(card); }
  void OnMonsterAwaken(MuseumData* card) { MonsterAwakenEvent.Raise(card); }
  void OnMonsterFallAsleep(MuseumData* card) { MonsterFallAsleepEvent.Raise(card); }
};
