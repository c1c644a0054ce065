/*
 * Lets a test compare a whole exchange with a store against a list of strings. The store calls the
 * overrides, and each adds one line to "heard". The reply to ProcessPurchase is chosen at
 * construction and decides whether a purchase completes at once or stays pending.
 */
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/StorePurchasing.h"

// Writes down every store callback as a line, with whether it ran on the thread that made it.
class RecordingStoreListener final : public engine::StoreListener {
 public:
  explicit RecordingStoreListener(
      engine::PurchaseProcessingResult result = engine::PurchaseProcessingResult::Complete)
      : result_(result) {}

  void OnInitialized(engine::StoreController& c, engine::StoreExtensions& e) override {
    Note("OnInitialized " + std::to_string(c.products().size()));
    // Borrowed pointers, null until initialization succeeds; they must not be used once the store
    // that passed them is gone.
    controller = &c;
    extensions = &e;
  }
  void OnInitializeFailed(engine::StoreInitializationFailure reason,
                          std::string_view message) override {
    Note(std::string("OnInitializeFailed ") + engine::ToString(reason) + " " +
         std::string(message));
  }
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& product) override {
    Note("ProcessPurchase " + product.definitionId + " " + product.transactionId);
    return result_;
  }
  void OnPurchaseFailed(const engine::StoreProduct& product,
                        engine::PurchaseFailureReason reason) override {
    Note("OnPurchaseFailed " + product.definitionId + " " + engine::ToString(reason));
  }

  std::vector<std::string> heard;
  bool allOnMainThread = true;
  engine::StoreController* controller = nullptr;
  engine::StoreExtensions* extensions = nullptr;

 private:
  void Note(std::string line) {
    heard.push_back(std::move(line));
    if (std::this_thread::get_id() != main_) allOnMainThread = false;
  }
  // Set at construction, so the listener must be built on the thread that steps the frames.
  std::thread::id main_ = std::this_thread::get_id();
  engine::PurchaseProcessingResult result_;
};
