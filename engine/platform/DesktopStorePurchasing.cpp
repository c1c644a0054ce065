/*
 * Stands in for a store by turning the registered definitions into a product list and answering
 * through StoreDelivery instead of calling the listener directly. Initialize fills the list that
 * WithId and InitiatePurchase search, so it comes first.
 */
#include "engine/platform/DesktopStorePurchasing.h"

#include <string>
#include <utility>

namespace engine {

void DesktopStorePurchasing::Initialize(StoreListener& listener,
                                        std::vector<StoreProductDefinition> products) {
  // A repeated Initialize replaces the list, which ends pointers handed out by WithId.
  products_.clear();
  for (StoreProductDefinition& definition : products) {
    StoreProduct product;
    product.definitionId = definition.id;
    // The id is moved here, after the line above has copied it.
    product.storeSpecificId = std::move(definition.id);
    product.type = definition.type;
    product.availableToPurchase = true;
    products_.push_back(std::move(product));
  }
  delivery_.Attach(listener);
  delivery_.Deliver([this](StoreListener& heard) { heard.OnInitialized(*this, *this); });
}

void DesktopStorePurchasing::RemoveListener(const StoreListener& listener) {
  delivery_.Detach(listener);
}

const StoreProduct* DesktopStorePurchasing::WithId(std::string_view definitionId) const {
  for (const StoreProduct& product : products_)
    if (product.definitionId == definitionId) return &product;
  return nullptr;
}

void DesktopStorePurchasing::InitiatePurchase(std::string_view definitionId) {
  StoreProduct product;
  // An unknown id still gets its failure, with a product that carries just that id.
  if (const StoreProduct* known = WithId(definitionId)) product = *known;
  product.definitionId = std::string(definitionId);
  // Captured by value, because the list may be rebuilt before delivery.
  delivery_.Deliver([product](StoreListener& heard) {
    heard.OnPurchaseFailed(product, PurchaseFailureReason::PurchasingUnavailable);
  });
}

void DesktopStorePurchasing::RestoreTransactions(std::function<void(bool)> done) {
  if (!done) return;
  delivery_.Deliver([done = std::move(done)](StoreListener&) { done(false); });
}

}  // namespace engine
