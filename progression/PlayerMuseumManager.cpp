/*
 * Builds one museum card for each row of the museum table, on top of a saved record that is
 * created when missing. The cards do the work: battle events and app pauses are passed on to them,
 * and the income totals are summed over them. AddCardsToAll and OnAppQuit instead write straight
 * to the saved records.
 */
#include "progression/PlayerMuseumManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/tables/MuseumConfigs.h"
#include "progression/MuseumData.h"
#include "progression/MuseumProfiles.h"

PlayerMuseumManager::PlayerMuseumManager(MuseumProfiles& museum, MuseumConfigs& configs,
                                         TimeManager& timeManager)
    : _museum(museum), _configs(configs) {
  _configs.GetConfigs().ForEach([&](const std::vector<MuseumConfig>& world) {
    if (world.empty()) return;
    // The whole inner list is filed under its first row's world, so its rows must share one
    // WorldId; AddCardsToAll looks records up by each row's own.
    MuseumProfile& worldProfile = GetProfile(world.front().WorldId);
    for (const MuseumConfig& row : world) {
      MuseumMonsterProfile& record = GetMonsterProfile(worldProfile, row.Id);
      auto card = std::make_unique<MuseumData>(row, record, _events, timeManager);
      // If a monster id occurs twice, the lookup keeps the first card, while the later one still
      // joins _cards and counts in the totals. The map's plain pointer stays valid after the move
      // below, as only ownership passes to _cards.
      _byMonster.try_emplace(row.Id, card.get());
      _cards.push_back(std::move(card));
    }
  });
}

PlayerMuseumManager::~PlayerMuseumManager() = default;

MuseumProfile& PlayerMuseumManager::GetProfile(std::string_view worldId) {
  for (MuseumProfile& world : _museum.Museums)
    if (world.WorldId == worldId) return world;
  MuseumProfile& world = _museum.Museums.emplace_back();
  world.WorldId = std::string(worldId);
  return world;
}

MuseumMonsterProfile& PlayerMuseumManager::GetMonsterProfile(MuseumProfile& worldProfile,
                                                             std::string_view monsterId) {
  for (MuseumMonsterProfile& card : worldProfile.Monsters)
    if (card.MonsterId == monsterId) return card;
  MuseumMonsterProfile& card = worldProfile.Monsters.emplace_back();
  card.MonsterId = std::string(monsterId);
  // Both times start at the lowest date, which marks a card that has never been woken or ticked.
  card.LastWakeUpTime.Time = DateTime::MinValue();
  card.LastTickTime.Time = DateTime::MinValue();
  return card;
}

MuseumMonsterProfile& PlayerMuseumManager::GetMonsterProfile(std::string_view worldId,
                                                             std::string_view monsterId) {
  return GetMonsterProfile(GetProfile(worldId), monsterId);
}

MuseumData* PlayerMuseumManager::GetMuseumData(std::string_view monsterId) const {
  const auto it = _byMonster.find(monsterId);
  return it == _byMonster.end() ? nullptr : it->second;
}

int PlayerMuseumManager::GetMonsterLevel(std::string_view monsterId) const {
  const MuseumData* card = GetMuseumData(monsterId);
  return card ? card->Level() : 0;
}

int PlayerMuseumManager::GetAmountPerMinuteMax() const {
  // Summed in 64 bits and then capped: two cards of 1,500,000,000 each give 2,147,483,647 instead
  // of overflowing.
  int64_t sum = 0;
  for (const std::unique_ptr<MuseumData>& card : _cards) sum += card->GetAmountPerMinuteMax();
  return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

int PlayerMuseumManager::GetAmountPerMinute() const {
  int64_t sum = 0;
  for (const std::unique_ptr<MuseumData>& card : _cards) sum += card->GetAmountPerMinute();
  return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

void PlayerMuseumManager::RegisterGameEvents(GameEvents& gameEvents) {
  for (const std::unique_ptr<MuseumData>& card : _cards) card->Register(gameEvents);
}

void PlayerMuseumManager::UnRegisterGameEvents(GameEvents& gameEvents) {
  for (const std::unique_ptr<MuseumData>& card : _cards) card->Unregister(gameEvents);
}

void PlayerMuseumManager::AddCardsToAll(int cardCount) {
  _configs.GetConfigs().ForEach([&](const std::vector<MuseumConfig>& world) {
    for (const MuseumConfig& row : world) {
      MuseumMonsterProfile& record = GetMonsterProfile(row.WorldId, row.Id);
      // Widened before adding, so a count near the limit stops there: 2,147,483,640 plus 10 gives
      // 2,147,483,647. A negative cardCount lowers the count, even below 0.
      record.MonsterCollectedCount = static_cast<int32_t>(std::clamp<int64_t>(
          static_cast<int64_t>(record.MonsterCollectedCount) + cardCount, INT32_MIN, INT32_MAX));
    }
  });
}

void PlayerMuseumManager::OnAppPause() {
  for (const std::unique_ptr<MuseumData>& card : _cards) card->OnAppPause();
}

void PlayerMuseumManager::OnAppQuit() {
  // Read once, so all records get the same moment. The loop runs over the saved list, so records
  // whose monster has no table row are stamped too.
  const DateTime now = DateTime::UtcNow();
  for (MuseumProfile& world : _museum.Museums)
    for (MuseumMonsterProfile& card : world.Monsters) card.LastTickTime.Time = now;
}
