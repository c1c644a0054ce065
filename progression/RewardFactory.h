#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class Player;
class Reward;
class RewardConfigs;
struct RewardConfig;
struct RewardContext;

// Builds rewards by id from the reward table, rolling their amounts and drawing random cards;
// a component on the App object. Random cards and coin bundles ask the player's weapon, hero and
// museum managers, so the composition hands the factory the player once it exists.
class RewardFactory final : public engine::Component {
 public:
  static constexpr float AdsFreeCoinsMultiplier = 3;

  // Keeps the table; returns the factory itself.
  RewardFactory& Init(RewardConfigs& configs);
  void SetPlayer(Player& player);
  // The row, or null.
  const RewardConfig* GetConfig(std::string_view id) const;

  // A new reward from the row, or null: silently for a missing or empty id, with a warning for
  // a type that has no kind (or a row that needs the player before there is one). A null
  // context means RewardContext::Default().
  std::unique_ptr<Reward> Create(std::string_view rewardId, const RewardContext* context = nullptr);

  // Folds the list in place, one entry per distinct thing: lists are replaced by their members
  // (appended at the end), and each reward is offered to the earlier kept ones of its type; an
  // absorbed reward is removed. Null entries stay. Returns the same list.
  static std::vector<std::unique_ptr<Reward>>& Merge(std::vector<std::unique_ptr<Reward>>& list);
  // The flattening step of Merge.
  static std::vector<std::unique_ptr<Reward>>& ExplodeRewards(
      std::vector<std::unique_ptr<Reward>>& list);

 private:
  std::unique_ptr<Reward> CreateFreeCoins(const RewardConfig& row, Player& player) const;

  engine::Ref<RewardConfigs> _configs;
  engine::Ref<Player> _player;
};
