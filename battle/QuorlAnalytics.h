#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "foundation/Analytics.h"
#include "foundation/AnalyticsListener.h"
#include "progression/CurrencyReason.h"

class GameState;
class GameStats;
class LevelData;
class LevelEvents;
class LootEvents;
struct LootProfile;

// The analytics front's listener: it turns the player's loot and level changes, and a battle's
// start, end and abandon, into the front's events. Added to the front's object at set-up; the
// loot and level subscriptions last for the run, a battle's from its start to the end of its
// controller.
class QuorlAnalytics final : public AnalyticsListener {
 public:
  using EventType = AnalyticsEventType;
  using EventAction = AnalyticsEventAction;

  // The front's set-up: the listener added to front's object and set up over the two hubs,
  // then the boot reported. Returns the front.
  static Analytics& SetupFront(Analytics& front, LootEvents& lootEvents, LevelEvents& levelEvents);

  QuorlAnalytics& Setup(Analytics& analytics, LootEvents& lootEvents, LevelEvents& levelEvents);
  void RegisterGameEvents(GameEvents& gameEvents) override;
  void UnregisterGameEvents(GameEvents& gameEvents) override;
  // To the front; nothing in the game calls it.
  void SendEvent(EventType type, EventAction action, const engine::AnalyticsParameters& parameters);

  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnLevelUnlocked(const std::string& levelId);
  void OnGameStarted(LevelData* level);
  void OnGameEnded(GameStats* stats, GameState* state, LevelData* level);
  void OnGameAbandoned(GameStats* stats, GameState* state);

  static std::string_view ReasonName(CurrencyReason reason);

  void OnDestroy() override;

 private:
  engine::Ref<Analytics> _analytics;
  LootEvents* _lootEvents = nullptr;
  LevelEvents* _levelEvents = nullptr;
};
