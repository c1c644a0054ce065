#include "foundation/tables/ShopProductCatalog.h"

#include "foundation/tables/LootConfigs.h"

const std::vector<ShopProductConfig>& ShopProductCatalog::Products() {
  constexpr ShopProductType kRubies = ShopProductType::Rubies;
  constexpr ProductType kConsumable = ProductType::Consumable;
  const char* kCoin = LootConfigs::LOOT_COIN;
  // Id, store id after the prefix, title, description, type, store kind, amount, bonus, price
  // loot and amount: the constructor's order.
  // clang-format off
  static const std::vector<ShopProductConfig> kProducts = {
      {"productRubies1", "rubies1a", "Pack 1", "", kRubies, kConsumable, 900, "", kCoin, 0},
      {"productRubies2", "rubies2", "Pack 2", "", kRubies, kConsumable, 2000, "+27%", kCoin, 0},
      {"productRubies3", "rubies3", "Pack 3", "", kRubies, kConsumable, 5000, "+58%", kCoin, 0},
      {"productRubies4", "rubies4", "Pack 4", "", kRubies, kConsumable, 12000, "+90%", kCoin, 0},
      {"productRubies5", "rubies5", "Pack 5", "", kRubies, kConsumable, 35000, "+120%", kCoin, 0},
      {WatchVideoRubiesProductId, "", "video", "Watch a video", kRubies, kConsumable, 10, "", kCoin, 0},
  };
  // clang-format on
  return kProducts;
}

std::vector<const ShopProductConfig*> ShopProductCatalog::GetAllConfigs() {
  std::vector<const ShopProductConfig*> out;
  for (const ShopProductConfig& product : Products()) out.push_back(&product);
  return out;
}

std::vector<const ShopProductConfig*> ShopProductCatalog::GetProductConfigs(ShopProductType type) {
  std::vector<const ShopProductConfig*> out;
  for (const ShopProductConfig& product : Products())
    if (product.IAPType == type) out.push_back(&product);
  return out;
}

const ShopProductConfig* ShopProductCatalog::GetInAppConfig(std::string_view inAppId) {
  // The video bundle's store id is empty too, and no store sells it.
  if (inAppId.empty()) return nullptr;
  for (const ShopProductConfig& product : Products())
    if (product.IAPId == inAppId) return &product;
  return nullptr;
}
