#pragma once

#include <string>

#include "shell/account/PayConfig.h"

// What the pay dialog offers: the good, its price text (as sent and shown) and the channels.
struct PaymentComponentData {
  int id = 0;
  int itemType = 0;
  std::string goodsIcon;
  int goods = 0;
  double price = 0;
  std::string priceTxt;
  PayConfigResp payList;
};
