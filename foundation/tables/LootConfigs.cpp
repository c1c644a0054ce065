#include "foundation/tables/LootConfigs.h"
// Stand-in until the tables branch lands; replaced by its table at the merge.
void LootConfigs::Init() {
  if (!AttachToConfigs()) return;
  _configs.Set("lootCoin", {"lootCoin", "Coins", LootType::currencySoft, 999999});
  _configs.Set("lootRuby", {"lootRuby", "Rubies", LootType::currencyHard, 999999});
  _configs.Set("lootLife", {"lootLife", "Life", LootType::currencySoft, 9999});
  _configs.Set("lootKey", {"lootKey", "Key", LootType::currencySoft, 999});
  _configs.Set("lootItemBomb", {"lootItemBomb", "Bomb", LootType::currentItem, 10});
}
