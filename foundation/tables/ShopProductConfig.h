#pragma once

#include <string>

#include "foundation/tables/ShopProductType.h"

// One product of the shop page.
struct ShopProductConfig {
  // The package identifier of the store listing; every store id starts with it and a dot.
  static constexpr const char* kPackageIdentifier = "org.ringbound.game";

  std::string Id;
  std::string IAPId;  // the store's product id; empty for a product the store does not sell
  std::string Title;
  std::string Description;
  std::string RewardId;   // "reward" + the id with its first letter raised
  std::string ImagePath;  // "UI/shop" + the id with its first letter raised
  std::string PriceLootId;
  int PriceLootAmount = 0;
  std::string Bonus;  // the pack's bonus label, may be empty
  ProductType PurchaseType = ProductType::Consumable;
  ShopProductType IAPType = ShopProductType::Rubies;
  int Amount = 0;

  // Fields as named; a non-empty iapId gets the package prefix, and the reward id and the image
  // path follow from the product id.
  ShopProductConfig(std::string productId, const std::string& iapId, std::string title,
                    std::string description, ShopProductType type, ProductType purchaseType,
                    int amount, std::string bonus, std::string lootPriceId, int lootPriceAmount);

  bool IsInApp() const { return !IAPId.empty(); }
};
