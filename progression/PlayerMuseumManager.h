#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "progression/MuseumEvents.h"

struct MuseumProfile;
struct MuseumMonsterProfile;
struct MuseumProfiles;
class MuseumConfigs;
class MuseumData;
class GameEvents;
class TimeManager;

// The monster museum: one card per configured monster, over a saved record per world and card.
// Kills count only while the cards are registered on a battle's notifications, which the battle
// does for battles started with a chest key. The cards' coins per minute size the coin rewards.
class PlayerMuseumManager final {
 public:
  // Makes the world and card records a profile lacks and one card for each, in table order.
  PlayerMuseumManager(MuseumProfiles& museum, MuseumConfigs& configs, TimeManager& timeManager);
  ~PlayerMuseumManager();
  PlayerMuseumManager(const PlayerMuseumManager&) = delete;
  PlayerMuseumManager& operator=(const PlayerMuseumManager&) = delete;

  MuseumEvents& Events() { return _events; }

  // The first record of the world, else a new one with no cards, appended.
  MuseumProfile& GetProfile(std::string_view worldId);
  // The first card record of the monster, else a new one (no kills, both dates the smallest),
  // appended.
  MuseumMonsterProfile& GetMonsterProfile(MuseumProfile& worldProfile, std::string_view monsterId);
  MuseumMonsterProfile& GetMonsterProfile(std::string_view worldId, std::string_view monsterId);
  // The card, or null.
  MuseumData* GetMuseumData(std::string_view monsterId) const;
  // The card's level, 0 for a monster without a card; spawned monsters take it.
  int GetMonsterLevel(std::string_view monsterId) const;
  // Coins per minute over every card, awake or not.
  int GetAmountPerMinuteMax() const;
  // Coins per minute over the awake cards.
  int GetAmountPerMinute() const;

  void RegisterGameEvents(GameEvents& gameEvents);
  void UnRegisterGameEvents(GameEvents& gameEvents);
  // Adds kills to every configured card's record, without notification or timer update.
  void AddCardsToAll(int cardCount);

  void OnAppPause();
  void OnAppResume() {}
  // Stamps LastTickTime of every saved card of every world with the current UTC time.
  void OnAppQuit();

 private:
  MuseumProfiles& _museum;
  MuseumConfigs& _configs;
  MuseumEvents _events;
  // The cards in table order, and by monster id.
  std::vector<std::unique_ptr<MuseumData>> _cards;
  std::map<std::string, MuseumData*, std::less<>> _byMonster;
};
