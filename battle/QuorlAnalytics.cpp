/*
 * Turns loot changes, level unlocks and the start, end or abandonment of a battle into parameter
 * lists for the analytics front. SetupFront attaches the listener and subscribes it to the loot
 * and level hubs; a battle's events are joined and left through RegisterGameEvents and
 * UnregisterGameEvents. The handlers build their parameters and pass them to SendEvent, which
 * forwards them while the front exists. Loot dropped in battle is skipped when it changes and read
 * from the battle's state once the battle is over, so it is counted once.
 */
#include "battle/QuorlAnalytics.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "battle/GameState.h"
#include "engine/core/Log.h"
#include "foundation/App.h"
#include "foundation/tables/LootProfile.h"
#include "progression/GameEvents.h"
#include "progression/LevelData.h"
#include "progression/LevelEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerStatsManager.h"

namespace {

// clang-format off
constexpr std::array<std::string_view, 20> kReasonNames = {
    "unknown",
    "heroUpgrade",
    "weaponRepair",
    "weaponUpgrade",
    "gameEnded",
    "gameAbandoned",
    "inGameDrop",
    "iap",
    "shop",
    "gameOverContinue",
    "chestPremium",
    "chestFree",
    "newAccount",
    "adsRewardFreeChest",
    "adsRewardFreeRubies",
    "remoteReward",
    "worldUnlocked",
    "keyGeneration",
    "play",
    "quest",
};
// clang-format on

}  // namespace

// The enum value is the index into kReasonNames, so the table must keep the order of
// CurrencyReason. A value outside the table gives "unknown"; a negative one does too, as the cast
// to size_t makes it huge.
std::string_view QuorlAnalytics::ReasonName(CurrencyReason reason) {
  const auto index = static_cast<size_t>(reason);
  return index < kReasonNames.size() ? kReasonNames[index] : "unknown";
}

Analytics& QuorlAnalytics::SetupFront(Analytics& front, LootEvents& lootEvents,
                                      LevelEvents& levelEvents) {
  // The listener is set up before the front receives it, so _analytics is already filled if the
  // front uses it from within its own Setup.
  auto* listener = front.gameObject().AddComponent<QuorlAnalytics>();
  listener->Setup(front, lootEvents, levelEvents);
  return front.Setup(listener);
}

QuorlAnalytics& QuorlAnalytics::Setup(Analytics& analytics, LootEvents& lootEvents,
                                      LevelEvents& levelEvents) {
  // The hubs are kept as plain pointers so that OnDestroy can unsubscribe from the same two
  // objects.
  _analytics = &analytics;
  _lootEvents = &lootEvents;
  _levelEvents = &levelEvents;
  lootEvents.LootUpdatedEvent.Add(this, &QuorlAnalytics::OnLootUpdated);
  levelEvents.LevelUnlockedEvent.Add(this, &QuorlAnalytics::OnLevelUnlocked);
  return *this;
}

void QuorlAnalytics::OnDestroy() {
  // The hubs are the player's, gone with the App.
  if (!App::IsCreated()) return;
  // A null hub means that Setup never ran and there is nothing to remove.
  if (_lootEvents) _lootEvents->LootUpdatedEvent.Remove(this, &QuorlAnalytics::OnLootUpdated);
  if (_levelEvents) _levelEvents->LevelUnlockedEvent.Remove(this, &QuorlAnalytics::OnLevelUnlocked);
}

void QuorlAnalytics::RegisterGameEvents(GameEvents& gameEvents) {
  gameEvents.GameStartedEvent.Add(this, &QuorlAnalytics::OnGameStarted);
  gameEvents.GameEndedEvent.Add(this, &QuorlAnalytics::OnGameEnded);
  gameEvents.GameAbandonedEvent.Add(this, &QuorlAnalytics::OnGameAbandoned);
}

// Mirrors RegisterGameEvents pair by pair: a handler added there needs its removal here, or the
// hub keeps a subscription to this object.
void QuorlAnalytics::UnregisterGameEvents(GameEvents& gameEvents) {
  gameEvents.GameStartedEvent.Remove(this, &QuorlAnalytics::OnGameStarted);
  gameEvents.GameEndedEvent.Remove(this, &QuorlAnalytics::OnGameEnded);
  gameEvents.GameAbandonedEvent.Remove(this, &QuorlAnalytics::OnGameAbandoned);
}

void QuorlAnalytics::SendEvent(EventType type, EventAction action,
                               const engine::AnalyticsParameters& parameters) {
  // Without a front the event is dropped silently.
  if (Analytics* front = _analytics.get()) front->OnEvent(type, action, parameters);
}

void QuorlAnalytics::OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason) {
  // A battle's drops are reported at its end.
  if (reason == CurrencyReason::inGameDrop) return;
  // This only logs; the event still goes out with the reason "unknown".
  if (reason == CurrencyReason::unknown)
    engine::Log::Warning("LootUpdated for an unknown reason! Loot = " + loot.LootId +
                         ", loot delta = " + std::to_string(delta));
  // The size of the change, also for the lowest int.
  const int64_t size = delta < 0 ? -static_cast<int64_t>(delta) : delta;
  // The lowest int, -2147483648, has no positive int counterpart, so it is negated in 64 bits and
  // capped at 2147483647. A delta of -30 is sent as an Expense of 30, and a delta of 0 as an
  // Income of 0.
  const auto amount = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
  SendEvent(
      EventType::Economy, delta < 0 ? EventAction::Expense : EventAction::Income,
      {{"lootId", loot.LootId}, {"amount", amount}, {"reason", std::string(ReasonName(reason))}});
}

void QuorlAnalytics::OnLevelUnlocked(const std::string& levelId) {
  // Stays 0 when there is no App or player; the unlock is reported all the same.
  float played = 0;
  if (App::IsCreated())
    if (Player* player = App::Instance().Player())
      played = player->StatsManager().GetTimePlayedSec();
  SendEvent(EventType::Gameplay, EventAction::LevelUnlocked,
            {{"levelId", levelId}, {"timePlayed", played}});
}

void QuorlAnalytics::OnGameStarted(LevelData* level) {
  if (!level) return;
  SendEvent(EventType::Gameplay, EventAction::LevelStarted,
            {{"worldId", level->WorldId()}, {"levelId", level->Id()}});
}

void QuorlAnalytics::OnGameEnded(GameStats* /*stats*/, GameState* state, LevelData* level) {
  if (!state) return;
  const bool completed = state->IsLevelCompleted();
  // A missing level gives empty ids instead of suppressing the events.
  const std::string worldId = level ? level->WorldId() : std::string();
  const std::string levelId = level ? level->Id() : std::string();
  SendEvent(EventType::Gameplay, completed ? EventAction::LevelCompleted : EventAction::LevelFailed,
            {{"worldId", worldId}, {"levelId", levelId}});
  // One income event goes out per loot id. A completed level with 12 "lootCoin" sends Income 12
  // and then CoinsPerLevel 12 with the same parameters; a failed one sends only the Income.
  for (const auto& [lootId, amount] : state->GetLootGathered()) {
    const engine::AnalyticsParameters parameters = {{"lootId", lootId},
                                                    {"amount", amount},
                                                    {"reason", std::string("gameEnded")},
                                                    {"levelId", levelId}};
    SendEvent(EventType::Economy, EventAction::Income, parameters);
    if (completed && lootId == "lootCoin")
      SendEvent(EventType::Gameplay, EventAction::CoinsPerLevel, parameters);
  }
}

// Reports the gathered loot as income but no gameplay event, and without a levelId because this
// event brings no level.
void QuorlAnalytics::OnGameAbandoned(GameStats* /*stats*/, GameState* state) {
  if (!state) return;
  for (const auto& [lootId, amount] : state->GetLootGathered())
    SendEvent(EventType::Economy, EventAction::Income,
              {{"lootId", lootId}, {"amount", amount}, {"reason", std::string("gameAbandoned")}});
}
