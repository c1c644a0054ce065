/*
 * Hands out the current store and named session stores from one slot held in RunState, and gives
 * failure reasons their text. A desktop store fills in wherever none was set, so the accessors can
 * return references without a null case.
 */
#include "engine/platform/StorePurchasing.h"

#include <map>
#include <string>

#include "engine/core/RunState.h"
#include "engine/platform/DesktopStorePurchasing.h"

namespace engine {
namespace {
struct StoreSlot {
  std::unique_ptr<StorePurchasing> store = std::make_unique<DesktopStorePurchasing>();
  // The transparent comparison lets Session look up a string_view without building a string.
  std::map<std::string, std::unique_ptr<StorePurchasing>, std::less<>> sessions;
};
std::unique_ptr<StorePurchasing>& SharedStore() { return RunState<StoreSlot>().store; }
}  // namespace

const char* ToString(StoreInitializationFailure reason) {
  switch (reason) {
    case StoreInitializationFailure::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case StoreInitializationFailure::NoProductsAvailable:
      return "NoProductsAvailable";
    case StoreInitializationFailure::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new one is left out.
  return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

StorePurchasing& StorePurchasing::Current() { return *SharedStore(); }

StorePurchasing& StorePurchasing::Session(std::string_view name) {
  auto& sessions = RunState<StoreSlot>().sessions;
  auto found = sessions.find(name);
  // The first request for a name creates its store, and later ones return the same object until
  // SetSession replaces it.
  if (found == sessions.end())
    found = sessions.emplace(std::string(name), std::make_unique<DesktopStorePurchasing>()).first;
  return *found->second;
}

void StorePurchasing::SetSession(std::string_view name, std::unique_ptr<StorePurchasing> store) {
  // The previous store of that name is destroyed here, so references Session gave out for it end;
  // other sessions are untouched.
  RunState<StoreSlot>().sessions[std::string(name)] =
      store ? std::move(store) : std::make_unique<DesktopStorePurchasing>();
}

void StorePurchasing::SetCurrent(std::unique_ptr<StorePurchasing> store) {
  // Null brings back a fresh desktop store, and references from Current to the old one end.
  // Sessions are kept.
  SharedStore() = store ? std::move(store) : std::make_unique<DesktopStorePurchasing>();
}

}  // namespace engine
