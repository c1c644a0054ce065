#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/platform/StoreDelivery.h"
#include "engine/platform/StorePurchasing.h"

namespace engine {

// The store of a desktop, which has no platform store: it takes no payment. It initialises (in
// the next frame) with the registered products, each listed as available with no price text,
// since no store named one; every purchase fails in the next frame with PurchasingUnavailable;
// restoring is not supported.
class DesktopStorePurchasing final : public StorePurchasing,
                                     public StoreController,
                                     public StoreExtensions {
 public:
  void Initialize(StoreListener& listener, std::vector<StoreProductDefinition> products) override;
  void RemoveListener(const StoreListener& listener) override;

  const std::vector<StoreProduct>& products() const override { return products_; }
  const StoreProduct* WithId(std::string_view definitionId) const override;
  void InitiatePurchase(std::string_view definitionId) override;
  void ConfirmPendingPurchase(std::string_view) override {}

  bool CanRestoreTransactions() const override { return false; }
  void RestoreTransactions(std::function<void(bool)> done) override;

 private:
  std::vector<StoreProduct> products_;
  StoreDelivery delivery_;
};

}  // namespace engine
