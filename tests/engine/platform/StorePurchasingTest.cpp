/*
 * Checks how a store talks to its listener. Initialize registers the listener and the products,
 * and the answers arrive when the driver steps a frame. The desktop store answers by itself,
 * listing the products but refusing purchases and restores; the scripted one waits for the test to
 * complete the initialization, deliver or fail a purchase, or answer a restore.
 * RecordingStoreListener collects what arrives, so the tests look at "heard" before and after
 * Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopStorePurchasing.h"
#include "engine/platform/ScriptedStorePurchasing.h"
#include "engine/platform/StorePurchasing.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using engine::PurchaseFailureReason;
using engine::PurchaseProcessingResult;
using engine::StoreProductDefinition;
using engine::StoreProductType;
using Lines = std::vector<std::string>;

// The order matters: tests expect rubies1 at index 0 and rubies2 at index 1.
std::vector<StoreProductDefinition> TwoPacks() {
  return {{"org.example.rubies1", StoreProductType::Consumable},
          {"org.example.rubies2", StoreProductType::Consumable}};
}

class StorePurchasingTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
};

TEST_F(StorePurchasingTest, TheDesktopStoreIsCurrentUntilOneIsInstalled) {
  EXPECT_NE(dynamic_cast<engine::DesktopStorePurchasing*>(&engine::StorePurchasing::Current()),
            nullptr);
  engine::StorePurchasing::SetCurrent(std::make_unique<engine::ScriptedStorePurchasing>());
  EXPECT_NE(dynamic_cast<engine::ScriptedStorePurchasing*>(&engine::StorePurchasing::Current()),
            nullptr);
  // Null is no store of its own: it brings the desktop store back, so Current() still has one to
  // refer to.
  engine::StorePurchasing::SetCurrent(nullptr);
  EXPECT_NE(dynamic_cast<engine::DesktopStorePurchasing*>(&engine::StorePurchasing::Current()),
            nullptr);
}

TEST_F(StorePurchasingTest, TheDesktopStoreListsTheProductsAndTakesNoPayment) {
  engine::DesktopStorePurchasing store;
  RecordingStoreListener listener;
  store.Initialize(listener, TwoPacks());
  EXPECT_TRUE(listener.heard.empty()) << "the answer comes in a later frame";
  driver.Step();
  ASSERT_EQ(listener.heard, Lines{"OnInitialized 2"});
  // The controller handed to the listener is the store itself, not a wrapper.
  ASSERT_EQ(listener.controller, &store);
  const engine::StoreProduct* second = store.WithId("org.example.rubies2");
  ASSERT_NE(second, nullptr);
  // The definition gave no separate store id, so the product's own id stands in.
  EXPECT_EQ(second->storeSpecificId, "org.example.rubies2");
  EXPECT_TRUE(second->availableToPurchase);
  EXPECT_EQ(second->localizedPriceString, "") << "no store named a price";
  EXPECT_EQ(store.products()[0].definitionId, "org.example.rubies1") << "registration order";
  // An unknown id gives null, so callers must check before they use the result.
  EXPECT_EQ(store.WithId("org.example.other"), nullptr);

  store.InitiatePurchase("org.example.rubies1");
  driver.Step();
  EXPECT_EQ(listener.heard, (Lines{"OnInitialized 2",
                                   "OnPurchaseFailed org.example.rubies1 PurchasingUnavailable"}));

  EXPECT_FALSE(store.CanRestoreTransactions());
  int answers = 0;
  // Starts as true, so that a callback that never ran cannot pass for a refusal.
  bool restored = true;
  store.RestoreTransactions([&](bool ok) {
    ++answers;
    restored = ok;
  });
  driver.Step();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(restored);
}

TEST_F(StorePurchasingTest, ScriptedAnswersFromAnotherThreadReachTheListenerOnTheMainThread) {
  engine::ScriptedStorePurchasing store;
  // Pending keeps the delivered purchase open, which the checks at the end of this test need.
  RecordingStoreListener listener(PurchaseProcessingResult::Pending);
  store.Initialize(listener, TwoPacks());
  ASSERT_EQ(store.initializations().size(), 1u);
  EXPECT_EQ(store.initializations()[0][1].id, "org.example.rubies2");
  // Several frames, to show that time alone does not make this store ready.
  driver.Step(3);
  EXPECT_TRUE(listener.heard.empty()) << "not ready until the script says so";

  std::thread platform([&] {
    // Each entry pairs a product id with its price text and whether it can be bought; the checks
    // below find "$0.99" on rubies1 and false on rubies2.
    store.CompleteInitialization(
        {{"org.example.rubies1", {"$0.99", true}}, {"org.example.rubies2", {"$1.99", false}}});
    store.DeliverPurchase("org.example.rubies1", "t-1");
    store.FailPurchase("org.example.rubies2", PurchaseFailureReason::UserCancelled);
  });
  platform.join();
  EXPECT_TRUE(listener.heard.empty());
  driver.Step();
  // All three answers were queued before the single Step, so they arrive in that one frame, in the
  // order the other thread gave them.
  EXPECT_EQ(listener.heard, (Lines{"OnInitialized 2", "ProcessPurchase org.example.rubies1 t-1",
                                   "OnPurchaseFailed org.example.rubies2 UserCancelled"}));
  EXPECT_TRUE(listener.allOnMainThread);
  EXPECT_EQ(store.WithId("org.example.rubies1")->localizedPriceString, "$0.99");
  EXPECT_FALSE(store.WithId("org.example.rubies2")->availableToPurchase);

  // The listener left the purchase pending: the store keeps it until it is confirmed.
  ASSERT_EQ(store.processed().size(), 1u);
  EXPECT_EQ(store.processed()[0].result, PurchaseProcessingResult::Pending);
  // The store lists an open purchase by product id, not by transaction id; confirming it moves the
  // id to confirmed().
  EXPECT_EQ(store.pending(), Lines{"org.example.rubies1"});
  store.ConfirmPendingPurchase("org.example.rubies1");
  EXPECT_TRUE(store.pending().empty());
  EXPECT_EQ(store.confirmed(), Lines{"org.example.rubies1"});
}

TEST_F(StorePurchasingTest, AListenerThatLeftHearsNothingQueuedForIt) {
  // A listener can leave in two ways, by RemoveListener or by being replaced; each pass uses a
  // fresh store and fresh listeners.
  for (bool reinitialize : {false, true}) {
    SCOPED_TRACE(reinitialize ? "a new Initialize" : "RemoveListener");
    engine::ScriptedStorePurchasing store;
    RecordingStoreListener first;
    RecordingStoreListener second;
    store.Initialize(first, TwoPacks());
    store.CompleteInitialization();
    // Two answers are now queued for "first", the initialization and the purchase, and both must
    // be dropped.
    store.DeliverPurchase("org.example.rubies1");
    if (reinitialize)
      store.Initialize(second, TwoPacks());
    else
      store.RemoveListener(first);
    driver.Step();
    EXPECT_TRUE(first.heard.empty());
    // Answers queued for the old listener are not passed on to the new one either.
    EXPECT_TRUE(second.heard.empty());
    EXPECT_TRUE(store.processed().empty());

    if (reinitialize) {
      // Only what is delivered after the change reaches "second". No transaction id is given, so
      // the default "transaction" appears in the line.
      store.DeliverPurchase("org.example.rubies2");
      driver.Step();
      EXPECT_EQ(second.heard, Lines{"ProcessPurchase org.example.rubies2 transaction"});
    }
  }
}

TEST_F(StorePurchasingTest, AStoreDestroyedWithAnswersQueuedDeliversNone) {
  RecordingStoreListener listener;
  {
    engine::DesktopStorePurchasing store;
    // The store is destroyed with its answer still queued; the Step below must not call through to
    // it or to the listener.
    store.Initialize(listener, TwoPacks());
  }
  driver.Step();
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(StorePurchasingTest, ScriptedRestoreAnswersEveryWaitingRequest) {
  engine::ScriptedStorePurchasing store;
  RecordingStoreListener listener;
  store.Initialize(listener, TwoPacks());
  store.SetCanRestoreTransactions(true);
  EXPECT_TRUE(store.CanRestoreTransactions());
  std::vector<bool> answers;
  store.RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  store.RestoreTransactions([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(store.restoreRequests(), 2);
  // One answer settles both waiting requests, and each callback still waits for the next frame.
  store.AnswerRestore(true);
  EXPECT_TRUE(answers.empty());
  driver.Step();
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
