#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/StorePurchasing.h"
#include "foundation/MonoSingleton.h"

// The game's store listener, made by App right after its event hubs and kept across scene
// loads. It registers the shop catalogue's store products with the platform store
// (engine::StorePurchasing), lists their prices for the shop page, starts a purchase when asked,
// and, when the store reports a completed purchase, gives the player the product's reward (reason
// iap) and tells the screens (AppEvents::InAppPurchaseDoneEvent). Nothing in the game starts a
// purchase yet. The store's callbacks arrive on the main thread.
class InAppManager final : public MonoSingleton<InAppManager>, public engine::StoreListener {
 public:
  // Keeps the object across scene loads and starts the store (InitPurchasing).
  void Init() override;
  void OnDestroy() override;

  // Registers every catalogue product with a store id, in catalogue order, and initialises the
  // store with this manager as its listener.
  void InitPurchasing();
  // Both the controller and the extensions are there (the store said it is ready).
  bool IsInitialized() const;

  // The store's products whose id is in ids, in the store's order; none while it is not ready.
  std::vector<engine::StoreProduct> GetProducts(const std::vector<std::string>& ids) const;
  // Starts a purchase of the product with that store id, unless one is in progress or the store
  // or the product is not ready (each refusal logged).
  void BuyProduct(const std::string& productId);
  void RestorePurchases();
  // The store id of the purchase in progress; empty when none.
  const std::string& PurchaseInProgress() const { return _purchaseInProgress; }

  // engine::StoreListener.
  void OnInitialized(engine::StoreController& controller,
                     engine::StoreExtensions& extensions) override;
  void OnInitializeFailed(engine::StoreInitializationFailure reason,
                          std::string_view message) override;
  // Gives a known product's reward and reports it complete. A purchase that credits nothing (a
  // product the catalogue does not know, or its reward cannot be built or given now) is logged
  // and left pending, so the payment is not consumed: the store delivers it again later.
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override;
  void OnPurchaseFailed(const engine::StoreProduct& product,
                        engine::PurchaseFailureReason reason) override;

 private:
  engine::Ref<engine::StoreController> _controller;
  engine::Ref<engine::StoreExtensions> _extensions;
  std::string _purchaseInProgress;
};
