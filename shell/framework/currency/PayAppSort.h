#pragma once

#include <vector>

#include "shell/framework/currency/PayApp.h"

namespace currency {

// The orders in which pay apps are offered, ten apps each, one per group of currencies (SortC
// belongs to none).
class PayAppSort final {
 public:
  using Order = std::vector<const PayApp*>;
  static const Order SortA;
  static const Order SortB;
  static const Order SortC;
  static const Order SortD;
  static const Order SortE;
  static const Order SortF;
  static const Order SortG;
  static const Order SortH;
  static const Order SortI;
};

}  // namespace currency
