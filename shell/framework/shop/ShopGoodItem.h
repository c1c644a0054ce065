#pragma once

#include <string>

// A good of the web shop. Type 0 is every catalogue good; 1 the no-ads good; the web shop dialog
// also knows 2 and 3. The price is stored through WebPaySettings::ToCurrencyWithUSD.
struct ShopGoodItem {
  ShopGoodItem(int type, int id, int rewardCount, double price, std::string iconName,
               std::string iconUrl, int itemType);

  int type;
  int id;
  int rewardCount;
  std::string iconName;
  std::string iconUrl;  // "ui://UserLogin/" + iconName
  double price;
  int itemType;
};
