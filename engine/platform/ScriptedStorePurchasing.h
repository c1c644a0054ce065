#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/StoreDelivery.h"
#include "engine/platform/StorePurchasing.h"

namespace engine {

// A store for tests: it records what the game asks and answers only when the test says so. The
// answering calls (CompleteInitialization, FailInitialization, DeliverPurchase, FailPurchase,
// AnswerRestore) may come from any thread, like a platform's own callbacks; like those, their
// answers reach the listener on the main thread in the next frame.
class ScriptedStorePurchasing final : public StorePurchasing,
                                      public StoreController,
                                      public StoreExtensions {
 public:
  // What a delivered purchase came back with.
  struct Processed {
    std::string definitionId;
    std::string transactionId;
    PurchaseProcessingResult result;
  };
  // The store's details of one product, for CompleteInitialization.
  struct Details {
    std::string localizedPriceString;
    bool availableToPurchase = true;
  };

  // StorePurchasing: records the definitions; the answer waits for the test.
  void Initialize(StoreListener& listener, std::vector<StoreProductDefinition> products) override;
  void RemoveListener(const StoreListener& listener) override;

  // StoreController.
  const std::vector<StoreProduct>& products() const override { return products_; }
  const StoreProduct* WithId(std::string_view definitionId) const override;
  void InitiatePurchase(std::string_view definitionId) override;
  void ConfirmPendingPurchase(std::string_view definitionId) override;

  // StoreExtensions.
  bool CanRestoreTransactions() const override { return canRestore_; }
  void RestoreTransactions(std::function<void(bool)> done) override;

  // Script.
  void SetCanRestoreTransactions(bool can) { canRestore_ = can; }
  // The store becomes ready with the registered products: those with details get them, the
  // others are available with no price text.
  void CompleteInitialization(std::map<std::string, Details> details = {});
  void FailInitialization(StoreInitializationFailure reason, std::string message = "");
  // A completed payment of definitionId (a product the store knows or not); the listener's
  // result is recorded, and a pending one kept until confirmed.
  void DeliverPurchase(std::string definitionId, std::string transactionId = "transaction");
  void FailPurchase(std::string definitionId, PurchaseFailureReason reason);
  // Answers every restore asked so far.
  void AnswerRestore(bool restored);

  // Records, read on the main thread.
  const std::vector<std::vector<StoreProductDefinition>>& initializations() const {
    return initializations_;
  }
  const std::vector<std::string>& purchaseRequests() const { return purchaseRequests_; }
  const std::vector<Processed>& processed() const { return processed_; }
  const std::vector<std::string>& pending() const { return pending_; }
  const std::vector<std::string>& confirmed() const { return confirmed_; }
  int restoreRequests() const { return restoreRequests_; }

 private:
  std::vector<StoreProductDefinition> definitions_;
  std::vector<StoreProduct> products_;
  std::vector<std::vector<StoreProductDefinition>> initializations_;
  std::vector<std::string> purchaseRequests_;
  std::vector<Processed> processed_;
  std::vector<std::string> pending_;
  std::vector<std::string> confirmed_;
  std::vector<std::function<void(bool)>> restores_;
  int restoreRequests_ = 0;
  bool canRestore_ = false;
  // Guards the definitions read by answers made on other threads.
  mutable std::mutex mutex_;
  StoreDelivery delivery_;
};

}  // namespace engine
