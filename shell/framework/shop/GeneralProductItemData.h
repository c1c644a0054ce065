#pragma once

#include <string>

#include "shell/framework/shop/ShopItemCfg.h"

// A store product as the platform-store purchase and the product tiles see it: a copy of its
// catalogue row.
struct GeneralProductItemData {
  int ProductId = 0;
  std::string IapProductId;
  std::string ProductTitle;
  std::string ProductDescribe;
  float Price = 0;
  std::string PriceType;
  int propCount = 0;
  std::string FGuiItemUrl;
  std::string ItemImageName;

  static GeneralProductItemData FromRow(const ShopItemRow& row) {
    return {row.ProductId, row.IapProductId, row.ProductTitle, row.ProductDescribe, row.Price,
            row.PriceType, row.propCount,    row.FGuiItemUrl,  row.ItemImageName};
  }
};
