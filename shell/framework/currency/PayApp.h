#pragma once

#include <string>

namespace currency {

// A local pay app (a wallet, a bank, a payment service) and what the player enters to pay with
// it. The catalogue of apps is still to come; the currencies only refer to their orders.
class PayApp final {
 public:
  PayApp(std::string name, int inputType) : Name(std::move(name)), InputType(inputType) {}

  std::string Name;
  int InputType;
};

}  // namespace currency
