/*
 * Carries a purchase from the shop catalogue through the platform store to the player's reward,
 * one at a time. InitPurchasing hands the store the product list, and until OnInitialized has
 * delivered the controller and the extensions, requests are refused or answered with an empty
 * list. BuyProduct only starts a purchase and records its id; the outcome arrives through
 * ProcessPurchase or OnPurchaseFailed, and both clear that id so the next purchase can begin.
 */
#include "progression/InAppManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "foundation/App.h"
#include "foundation/tables/ShopProductCatalog.h"
#include "progression/CurrencyReason.h"
#include "progression/Player.h"
#include "progression/PlayerRewardManager.h"
#include "progression/Reward.h"
#include "progression/RewardFactory.h"

namespace {

// Consumable leaves the switch for the shared return, so a value that matches no case is
// registered as consumable too.
engine::StoreProductType StoreType(ProductType type) {
  switch (type) {
    case ProductType::NonConsumable:
      return engine::StoreProductType::NonConsumable;
    case ProductType::Subscription:
      return engine::StoreProductType::Subscription;
    case ProductType::Consumable:
      break;
  }
  return engine::StoreProductType::Consumable;
}

}  // namespace

void InAppManager::Init() {
  MonoSingleton::Init();
  engine::Object::DontDestroyOnLoad(&gameObject());
  InitPurchasing();
}

// The store was given this object as its listener; without the removal it could call into a
// destroyed manager.
void InAppManager::OnDestroy() { engine::StorePurchasing::Current().RemoveListener(*this); }

void InAppManager::InitPurchasing() {
  std::vector<engine::StoreProductDefinition> products;
  for (const ShopProductConfig* product : ShopProductCatalog::GetAllConfigs())
    if (product->IsInApp()) products.push_back({product->IAPId, StoreType(product->PurchaseType)});
  // Nothing is returned here: the result comes back through OnInitialized or OnInitializeFailed.
  engine::StorePurchasing::Current().Initialize(*this, std::move(products));
}

bool InAppManager::IsInitialized() const { return _controller && _extensions; }

void InAppManager::OnInitialized(engine::StoreController& controller,
                                 engine::StoreExtensions& extensions) {
  _controller = engine::Ref<engine::StoreController>(&controller);
  _extensions = engine::Ref<engine::StoreExtensions>(&extensions);
}

// Stores no controller, so after a failed first start IsInitialized stays false and BuyProduct and
// RestorePurchases keep refusing.
void InAppManager::OnInitializeFailed(engine::StoreInitializationFailure reason, std::string_view) {
  engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                    engine::ToString(reason));
}

// Walks the store's list rather than ids, so an unknown id is left out and a repeated one adds
// nothing. The result can be shorter than ids: match entries by definitionId, not by position.
std::vector<engine::StoreProduct> InAppManager::GetProducts(
    const std::vector<std::string>& ids) const {
  std::vector<engine::StoreProduct> found;
  if (!IsInitialized()) return found;
  for (const engine::StoreProduct& product : _controller->products())
    if (std::find(ids.begin(), ids.end(), product.definitionId) != ids.end())
      found.push_back(product);
  return found;
}

void InAppManager::BuyProduct(const std::string& productId) {
  if (!_purchaseInProgress.empty()) {
    engine::Log::Info("Please wait, purchase in progress: " + _purchaseInProgress);
    return;
  }
  if (!IsInitialized()) {
    engine::Log::Warning("BuyProduct FAIL. Not initialized.");
    return;
  }
  engine::StoreController& controller = *_controller;
  if (controller.products().empty()) {
    engine::Log::Warning("BuyProduct FAIL. product list is empty.");
    return;
  }
  const engine::StoreProduct* product = controller.WithId(productId);
  if (product == nullptr || !product->availableToPurchase) {
    engine::Log::Warning(
        "BuyProduct: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  engine::Log::Info("Purchasing product asychronously: '" + product->definitionId + "'");
  // Recorded before the store is called: if the store answered during the call, an id set
  // afterwards would stay behind and block later purchases.
  _purchaseInProgress = product->definitionId;
  controller.InitiatePurchase(product->definitionId);
}

engine::PurchaseProcessingResult InAppManager::ProcessPurchase(
    const engine::StoreProduct& product) {
  engine::Log::Info("ProcessPurchase: PASS. Product: '" + product.definitionId + "'");
  // Cleared ahead of the checks, so the returns that leave the purchase pending also free
  // BuyProduct for the next one.
  _purchaseInProgress.clear();
  const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(product.definitionId);
  if (config == nullptr) {
    // Completing it would consume a payment that nothing credits.
    engine::Log::Warning("IN-APP Product not found!");
    return engine::PurchaseProcessingResult::Pending;
  }
  ::Player* player = App::IsCreated() ? App::Instance().Player() : nullptr;
  ::RewardFactory* factory = App::IsCreated() ? App::Instance().RewardFactory() : nullptr;
  // A null factory yields a null reward, so one test covers both. Building comes before giving, so
  // the pending return leaves the player unchanged.
  std::unique_ptr<Reward> reward = factory ? factory->Create(config->RewardId) : nullptr;
  if (player == nullptr || reward == nullptr) {
    engine::Log::Warning("Failed to credit the purchase of '" + product.definitionId +
                         "': no reward '" + config->RewardId +
                         "' can be given now; it stays pending");
    return engine::PurchaseProcessingResult::Pending;
  }
  // Redeeming comes before the event, so listeners are told only after the reward was given. The
  // reward is destroyed when this method returns; a listener must not keep the pointer.
  player->RewardManager().Redeem(reward.get(), CurrencyReason::iap);
  App::Instance().Events().OnInAppPurchaseDone(reward.get(), product.definitionId);
  return engine::PurchaseProcessingResult::Complete;
}

void InAppManager::OnPurchaseFailed(const engine::StoreProduct& product,
                                    engine::PurchaseFailureReason reason) {
  _purchaseInProgress.clear();
  engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                    "', PurchaseFailureReason: " + engine::ToString(reason));
}

void InAppManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Warning("RestorePurchases FAIL. Not initialized.");
    return;
  }
  engine::StoreExtensions& extensions = *_extensions;
  if (!extensions.CanRestoreTransactions()) {
    engine::Log::Warning("RestorePurchases FAIL. Not supported on this platform. Current = " +
                         engine::DeviceFacts::PlatformName());
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  // The lambda captures nothing, so it does not depend on this manager still existing. Its result
  // is only logged; no reward is given here.
  extensions.RestoreTransactions([](bool result) {
    engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "true" : "false") +
                      ". If no further messages, no purchases available to restore.");
  });
}
