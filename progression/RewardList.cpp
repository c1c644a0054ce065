/*
 * Moves rewards between lists without folding equal ones; RewardFactory::Merge does that after
 * flattening.
 */
#include "progression/RewardList.h"

void RewardList::AddRange(std::vector<std::unique_ptr<Reward>> rewards) {
  for (std::unique_ptr<Reward>& reward : rewards) Rewards.push_back(std::move(reward));
}

bool RewardList::Merge(Reward& other) {
  auto* list = dynamic_cast<RewardList*>(&other);
  // A list cannot absorb itself.
  if (!list || list == this) return false;
  // Ownership passes over here, leaving the other list empty.
  AddRange(std::move(list->Rewards));
  list->Rewards.clear();
  return true;
}
