#pragma once

// The templates of the reward reveal: "UI/RewardsController" and "UI/RewardsPanel".
namespace RewardTemplates {

// Registers both templates with the running engine's resources.
void Register();

}  // namespace RewardTemplates
