#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/platform/StorePurchasing.h"

// Connects the shop catalogue to the platform store: it registers every store product as a
// consumable and credits the rubies of each purchase the store delivers (through the web-pay
// manager's ChangeGemsRequested, which the game turns into a loot change that also reaches the
// server wallet). A component of the first scene that survives scene loads.
//
// Start-up: the platform's game services first (their answer comes on a worker thread, which only
// logs and posts to the main thread), then the store's own initialisation. A failure at either
// stage leaves the store uninitialised for the run.
class GeneralProductList;

class PurchaseController final : public engine::Component, public engine::StoreListener {
 public:
  // The shell's own store session, apart from the game's store purchases.
  static constexpr std::string_view kStoreSession = "shell";

  // The component that woke last; null when none.
  static PurchaseController* Instance();
  static bool IsInitialized();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializePurchasing();
  // A product grid to refill once the store is ready.
  static void AddList(GeneralProductList* grid);
  void BuyProduct(std::string_view productId);
  // The store's price text; "" when there is none to read.
  std::string GetPrice(std::string_view productId);
  // Null while the store is not initialised (which starts it) or for an unknown id.
  const engine::StoreProduct* GetProductInfo(std::string_view id);
  void RestorePurchases();

  // engine::StoreListener.
  void OnInitialized(engine::StoreController& controller,
                     engine::StoreExtensions& extensions) override;
  void OnInitializeFailed(engine::StoreInitializationFailure reason,
                          std::string_view message) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product,
                        engine::PurchaseFailureReason reason) override;

 private:
  void ContinueOnMainThread();
};
