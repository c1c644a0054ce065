#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The platform store's in-app purchasing, as a game uses it: register products, get the product
// list with the store's localised prices, buy, and hear completions and failures; restore where
// the platform can. Every callback reaches the listener on the main thread, in a later frame than
// the call that caused it (MainThreadDispatch), whichever thread the platform answered on.
//
// The process has one current store per engine run: DesktopStorePurchasing until a test installs
// a ScriptedStorePurchasing. Install before the store is initialised.

enum class StoreProductType { Consumable, NonConsumable, Subscription };

struct StoreProductDefinition {
  std::string id;  // the store's product id
  StoreProductType type = StoreProductType::Consumable;
};

struct StoreProduct {
  std::string definitionId;     // the id the game registered
  std::string storeSpecificId;  // the store's own id for it
  StoreProductType type = StoreProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedPriceString;  // as the store formats it for the player ("$0.99")
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  std::string transactionId;  // set on a delivered purchase
};

enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
// A completed purchase is consumed; a pending one stays with the store, which delivers it again
// (at the next initialisation) until it is confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(StoreInitializationFailure reason);
const char* ToString(PurchaseFailureReason reason);

// The product collection and purchases, handed over once the store is ready.
class StoreController : public Trackable {
 public:
  // Every product, in registration order.
  virtual const std::vector<StoreProduct>& products() const = 0;
  // The product registered as definitionId, or null.
  virtual const StoreProduct* WithId(std::string_view definitionId) const = 0;
  // Its outcome arrives as ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(std::string_view definitionId) = 0;
  // Consumes a purchase left pending.
  virtual void ConfirmPendingPurchase(std::string_view definitionId) = 0;
};

// The platform's extras, handed over with the controller.
class StoreExtensions : public Trackable {
 public:
  // Only some platforms can restore transactions.
  virtual bool CanRestoreTransactions() const = 0;
  // The answer (whether the restore ran) comes on the main thread later.
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
  virtual void OnInitializeFailed(StoreInitializationFailure reason, std::string_view message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

class StorePurchasing {
 public:
  virtual ~StorePurchasing() = default;

  // Registers the products and starts the store's asynchronous initialisation; the answer goes
  // to the listener. A second call starts over with the new listener; the first hears no more.
  virtual void Initialize(StoreListener& listener,
                          std::vector<StoreProductDefinition> products) = 0;
  // The listener is going away: nothing more reaches it, queued answers included.
  virtual void RemoveListener(const StoreListener& listener) = 0;

  static StorePurchasing& Current();
  // Null restores the desktop store.
  static void SetCurrent(std::unique_ptr<StorePurchasing> store);
  // A store session of its own for a second user of the store in one program (the platform
  // store serves one listener per session): made as a desktop store on first use, unless a test
  // installed one under that name. Per engine run, like Current.
  static StorePurchasing& Session(std::string_view name);
  // Null restores the desktop store for that name.
  static void SetSession(std::string_view name, std::unique_ptr<StorePurchasing> store);
};

}  // namespace engine
