#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class RewardConfigs;
struct RewardConfig;

// Builds rewards by id from the reward table; a component on the App object. This is the part
// the start-up needs (Init over the table, GetConfig); building and merging rewards comes with
// the reward work.
class RewardFactory final : public engine::Component {
 public:
  static constexpr float AdsFreeCoinsMultiplier = 3;

  // Keeps the table; returns the factory itself.
  RewardFactory& Init(RewardConfigs& configs);
  // The row, or null.
  const RewardConfig* GetConfig(std::string_view id) const;

 private:
  engine::Ref<RewardConfigs> _configs;
};
