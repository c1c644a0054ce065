#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The kinds and the actions of the game's analytics events; an action's name is the name of
// the event sent.
enum class AnalyticsEventType : int32_t { App = 0, Gameplay = 1, Economy = 2 };

enum class AnalyticsEventAction : int32_t {
  Boot = 0,
  LevelStarted = 1,
  LevelCompleted = 2,
  LevelFailed = 3,
  LevelUnlocked = 4,
  Expense = 5,
  Income = 6,
  InApp = 7,
  CoinsPerLevel = 8
};

// clang-format off
inline constexpr std::array<std::string_view, 9> kAnalyticsEventActionNames = {
    "Boot",
    "LevelStarted",
    "LevelCompleted",
    "LevelFailed",
    "LevelUnlocked",
    "Expense",
    "Income",
    "InApp",
    "CoinsPerLevel",
};
// clang-format on

inline std::string_view AnalyticsEventActionName(AnalyticsEventAction action) {
  const auto index = static_cast<size_t>(action);
  return index < kAnalyticsEventActionNames.size() ? kAnalyticsEventActionNames[index] : "";
}
