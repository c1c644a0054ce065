/*
 * Builds a shop product from its literal row, deriving the store id, reward id and image path from
 * the two ids passed in.
 */
#include "foundation/tables/ShopProductConfig.h"

#include <utility>

#include "foundation/utils/Extensions.h"

// RewardId and ImagePath read the member Id, not the moved-from productId, so Id must stay
// declared before them: "productRubies1" gives "rewardProductRubies1".
ShopProductConfig::ShopProductConfig(std::string productId, const std::string& iapId,
                                     std::string title, std::string description,
                                     ShopProductType type, ProductType purchaseType, int amount,
                                     std::string bonus, std::string lootPriceId,
                                     int lootPriceAmount)
    : Id(std::move(productId)),
      IAPId(iapId.empty() ? std::string() : std::string(kPackageIdentifier) + "." + iapId),
      Title(std::move(title)),
      Description(std::move(description)),
      RewardId("reward" + Extensions::ToUpperFirst(Id)),
      ImagePath("UI/shop" + Extensions::ToUpperFirst(Id)),
      PriceLootId(std::move(lootPriceId)),
      PriceLootAmount(lootPriceAmount),
      Bonus(std::move(bonus)),
      PurchaseType(purchaseType),
      IAPType(type),
      Amount(amount) {}
