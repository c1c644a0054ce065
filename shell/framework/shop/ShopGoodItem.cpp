/*
 * Builds a web-shop good, converting its dollar price once at construction: 4.99 stays 4.99, or
 * becomes 499 when the shop prices in roubles.
 */
#include "shell/framework/shop/ShopGoodItem.h"

#include "shell/framework/shop/WebPaySettings.h"

ShopGoodItem::ShopGoodItem(int type, int id, int rewardCount, double price, std::string iconName,
                           std::string iconUrl, int itemType)
    : type(type),
      id(id),
      rewardCount(rewardCount),
      iconName(std::move(iconName)),
      iconUrl(std::move(iconUrl)),
      price(WebPaySettings::ToCurrencyWithUSD(price)),
      itemType(itemType) {}
