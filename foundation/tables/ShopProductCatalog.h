#pragma once

#include <string_view>
#include <vector>

#include "foundation/tables/ShopProductConfig.h"

// The shop's built-in products: five ruby packs sold by the platform store and a free ruby
// bundle for watching a video. Fixed for the run; built on first use.
class ShopProductCatalog final {
 public:
  static constexpr const char* WatchVideoRubiesProductId = "productRubiesVideo";

  // Every product, in catalogue order.
  static std::vector<const ShopProductConfig*> GetAllConfigs();
  // The products that give type, in catalogue order.
  static std::vector<const ShopProductConfig*> GetProductConfigs(ShopProductType type);
  // The first product whose store id is inAppId, or null (always for an empty id).
  static const ShopProductConfig* GetInAppConfig(std::string_view inAppId);

 private:
  static const std::vector<ShopProductConfig>& Products();
};
