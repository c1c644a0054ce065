#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/utils/DateTime.h"
#include "progression/CurrencyReason.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "shell/account/UserLoginObj.h"
#include "shell/account/WebPayManager.h"

// 2024-03-01T08:00:00Z, the device clock every case starts at.
inline const engine::Clock::TimePoint kStartTime =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8);

// One loot notification as heard.
struct LootChange {
  std::string lootId;
  int amount;  // the record's amount when heard
  int delta;
  CurrencyReason reason;
  bool operator==(const LootChange&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const LootChange& c) {
  return os << "{" << c.lootId << " " << c.amount << " " << c.delta << " "
            << static_cast<int>(c.reason) << "}";
}

inline void Record(LootEvents& events, std::vector<LootChange>& into) {
  events.LootUpdatedEvent.Add([&into](const LootProfile& loot, int delta, CurrencyReason reason) {
    into.push_back({loot.LootId, loot.Amount, delta, reason});
  });
}

// An engine with what the player's managers need: a manual device clock, the object the tables
// place themselves under, and the shell's login bootstrap.
class ProgressionFixture : public ::testing::Test {
 protected:
  ProgressionFixture() {
    auto manual = std::make_unique<engine::ManualClock>(kStartTime);
    clock = manual.get();
    engine::Clock::SetCurrent(std::move(manual));
    engine::Object::Create("Configs");
    login = engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
    log->Clear();  // what the shell's start logs (its bridge) is not the managers'
  }

  static DateTime Now() { return DateTime::UtcNow(); }
  static DateTime HoursFromNow(double hours) { return Now().AddSeconds(hours * 3600); }

  // A player built as the start-up builds it, over what stored settings hold.
  Player& StartPlayer() {
    playerObject = engine::Object::Create("App");
    return playerObject->AddComponent<Player>()->Init();
  }
  // The player's object goes (as at the end of a run) and a new one starts over the store.
  Player& Restart() {
    engine::Object::DestroyImmediate(playerObject);
    return StartPlayer();
  }

  static std::string Stored() { return engine::Settings().GetString(Player::kProfileKey); }
  static void Store(const std::string& text) {
    engine::Settings().SetString(Player::kProfileKey, text);
  }
  static WebPayManager& Wallet() { return WebPayManager::Instance(); }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::ManualClock* clock = nullptr;
  UserLoginObj* login = nullptr;
  engine::Object* playerObject = nullptr;
};
