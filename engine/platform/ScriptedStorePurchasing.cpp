/*
 * Queues the test's answers through delivery_, which runs them on the main thread for the listener
 * attached when they were made. Apart from the definitions, state is changed only on the main
 * thread, either by the game's calls or inside a delivered answer. Those answers capture this,
 * which holds because delivery_ drops what is queued when the store ends.
 */
#include "engine/platform/ScriptedStorePurchasing.h"

#include <algorithm>
#include <utility>

namespace engine {

void ScriptedStorePurchasing::Initialize(StoreListener& listener,
                                         std::vector<StoreProductDefinition> products) {
  // Copied first, because the list is moved from below.
  initializations_.push_back(products);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    definitions_ = std::move(products);
  }
  // Attaching again, even with the same listener, drops the answers queued before it.
  delivery_.Attach(listener);
}

void ScriptedStorePurchasing::RemoveListener(const StoreListener& listener) {
  delivery_.Detach(listener);
}

// The pointer leads into products_ and holds only until a completed initialization replaces that
// list.
const StoreProduct* ScriptedStorePurchasing::WithId(std::string_view definitionId) const {
  for (const StoreProduct& product : products_)
    if (product.definitionId == definitionId) return &product;
  return nullptr;
}

void ScriptedStorePurchasing::InitiatePurchase(std::string_view definitionId) {
  purchaseRequests_.emplace_back(definitionId);
}

void ScriptedStorePurchasing::ConfirmPendingPurchase(std::string_view definitionId) {
  // One match is removed per call: an id pending twice needs two confirmations, and an id not
  // pending is left unrecorded.
  const auto it = std::find(pending_.begin(), pending_.end(), definitionId);
  if (it == pending_.end()) return;
  pending_.erase(it);
  confirmed_.emplace_back(definitionId);
}

void ScriptedStorePurchasing::RestoreTransactions(std::function<void(bool)> done) {
  ++restoreRequests_;
  // An empty callback is counted but has nothing to wait for.
  if (done) restores_.push_back(std::move(done));
}

void ScriptedStorePurchasing::CompleteInitialization(std::map<std::string, Details> details) {
  std::vector<StoreProduct> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Definitions lead, not details: with a and b registered and details for b and c, a is
    // available without a price, b gets its details and c is ignored.
    for (const StoreProductDefinition& definition : definitions_) {
      StoreProduct product;
      product.definitionId = definition.id;
      product.storeSpecificId = definition.id;
      product.type = definition.type;
      product.availableToPurchase = true;
      if (const auto it = details.find(definition.id); it != details.end()) {
        product.localizedPriceString = it->second.localizedPriceString;
        product.availableToPurchase = it->second.availableToPurchase;
      }
      ready.push_back(std::move(product));
    }
  }
  delivery_.Deliver([this, ready = std::move(ready)](StoreListener& heard) {
    // Replaced here rather than on the answering thread, so products_ needs no lock and a dropped
    // answer leaves it alone.
    products_ = ready;
    heard.OnInitialized(*this, *this);
  });
}

void ScriptedStorePurchasing::FailInitialization(StoreInitializationFailure reason,
                                                 std::string message) {
  delivery_.Deliver([reason, message = std::move(message)](StoreListener& heard) {
    heard.OnInitializeFailed(reason, message);
  });
}

void ScriptedStorePurchasing::DeliverPurchase(std::string definitionId, std::string transactionId) {
  delivery_.Deliver([this, definitionId = std::move(definitionId),
                     transactionId = std::move(transactionId)](StoreListener& heard) {
    StoreProduct product;
    // An id the store does not know still reaches the listener, with just the two ids filled in.
    if (const StoreProduct* known = WithId(definitionId)) product = *known;
    product.definitionId = definitionId;
    product.transactionId = transactionId;
    const PurchaseProcessingResult result = heard.ProcessPurchase(product);
    processed_.push_back({definitionId, transactionId, result});
    if (result == PurchaseProcessingResult::Pending) pending_.push_back(definitionId);
  });
}

void ScriptedStorePurchasing::FailPurchase(std::string definitionId, PurchaseFailureReason reason) {
  delivery_.Deliver([this, definitionId = std::move(definitionId), reason](StoreListener& heard) {
    StoreProduct product;
    if (const StoreProduct* known = WithId(definitionId)) product = *known;
    product.definitionId = definitionId;
    heard.OnPurchaseFailed(product, reason);
  });
}

void ScriptedStorePurchasing::AnswerRestore(bool restored) {
  delivery_.Deliver([this, restored](StoreListener&) {
    std::vector<std::function<void(bool)>> waiting;
    // Swapped out first, so a callback that asks for another restore waits for the next answer and
    // does not disturb this loop.
    waiting.swap(restores_);
    for (auto& done : waiting) done(restored);
  });
}

}  // namespace engine
