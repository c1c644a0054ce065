#pragma once

#include <array>
#include <string_view>

// The loot's art made in code: the dropped objects "Loot/<lootId>" (the life potion tagged
// "LootLife" with a trigger for the weapon shape), the card drops "Loot/lootReward",
// "Loot/lootRewardHero" and "Loot/lootRewardWeapon<range>", each with its hidden "Target" mark
// and "ShadowSelect" highlight; the drop shadow "Loot/lootShadow", the fly-out sprites
// "Loot/lootCoin" and "Loot/lootKingToken", and the sparkles "GameFX/FXCoinsSparkling" and
// "GameFX/FXCoinsSparklingCollect". Placeholder sprites named after the paths.
class LootContent final {
 public:
  static constexpr std::array<std::string_view, 9> DropPaths = {"Loot/lootLife",
                                                                "Loot/lootRuby",
                                                                "Loot/lootKey",
                                                                "Loot/lootItemBomb",
                                                                "Loot/lootReward",
                                                                "Loot/lootRewardHero",
                                                                "Loot/lootRewardWeaponShort",
                                                                "Loot/lootRewardWeaponMedium",
                                                                "Loot/lootRewardWeaponLong"};
  static constexpr const char* LifeTag = "LootLife";

  // Registers the templates (again, after Resources::ClearTemplates).
  static void Register();
};
