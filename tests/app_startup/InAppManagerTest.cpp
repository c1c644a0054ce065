/*
 * Runs purchases through the booted game against a scripted store and checks what reaches the log,
 * the player's rubies and the store's own records. A test asks through InAppManager, makes the
 * store answer and then steps the driver, since the outcome is handled on the main thread in a
 * later frame. The fixture turns purchase and loot events into lines of text that the tests
 * compare. A last fixture uses the same set-up without the script, over the store the game itself
 * installs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DeviceFacts.h"
#include "engine/platform/ScriptedStorePurchasing.h"
#include "foundation/tables/ShopProductConfig.h"
#include "progression/InAppManager.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "progression/RewardLoot.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

using engine::PurchaseFailureReason;
using engine::PurchaseProcessingResult;

// Joins the package identifier and the short id with a dot, the form in which the tests expect the
// catalogue to name its products to the store.
std::string StoreId(const char* shortId) {
  return std::string(ShopProductConfig::kPackageIdentifier) + "." + shortId;
}

// The game started from "Boot" over a scripted store that answers when the case says so.
class InAppManagerTest : public StartupFixture {
 protected:
  // With scripted false, store stays null, so such a test must not call Ready or touch store.
  explicit InAppManagerTest(bool scripted = true) {
    if (scripted) {
      auto owned = std::make_unique<engine::ScriptedStorePurchasing>();
      store = owned.get();
      // The store has to be in place before "Boot" is loaded, because the start-up already sends
      // it the product list. Ownership passes on here; store is only a borrowed pointer.
      engine::StorePurchasing::SetCurrent(std::move(owned));
    }
    RegisterWithRecorder();
    engine.LoadSceneNow("Boot");
    driver.Step();
    // The listeners can only be added after the boot, which creates the App and its player.
    App::Instance().Events().InAppPurchaseDoneEvent.Add([this](Reward* reward,
                                                               const std::string& product) {
      // A reward of another type gives a null loot and is written as "?", so a wrong reward shows
      // up as a text mismatch and not as a crash.
      auto* loot = dynamic_cast<RewardLoot*>(reward);
      done.push_back(
          product + " " +
          (loot ? loot->LootId() + " " + std::to_string(loot->LootAmount()) : std::string("?")));
    });
    Loot().Events().LootUpdatedEvent.Add(
        [this](const LootProfile& loot, int delta, CurrencyReason reason) {
          lootChanges.push_back(loot.LootId + " " + std::to_string(delta) + " " +
                                std::to_string(static_cast<int>(reason)));
        });
  }

  static InAppManager& Manager() { return InAppManager::Instance(); }
  static PlayerLootManager& Loot() { return App::Instance().Player()->LootManager(); }
  // Answers for three of the five catalogue products: rubies5 is listed but not available, while
  // rubies2 and rubies4 are left out. Tests that buy something call this first.
  void Ready() {
    store->CompleteInitialization({{StoreId("rubies1a"), {"$0.99", true}},
                                   {StoreId("rubies3"), {"$4.99", true}},
                                   {StoreId("rubies5"), {"$29.99", false}}});
    driver.Step();
    ASSERT_TRUE(Manager().IsInitialized());
  }
  static std::vector<std::string> Ids(const std::vector<engine::StoreProduct>& products) {
    std::vector<std::string> ids;
    for (const auto& p : products) ids.push_back(p.definitionId + " " + p.localizedPriceString);
    return ids;
  }

  engine::ScriptedStorePurchasing* store = nullptr;
  std::vector<std::string> done;
  std::vector<std::string> lootChanges;
};

TEST_F(InAppManagerTest, TheCatalogueStoreProductsAreRegisteredInOrder) {
  ASSERT_EQ(store->initializations().size(), 1u);
  std::vector<std::string> ids;
  for (const auto& definition : store->initializations()[0]) {
    ids.push_back(definition.id);
    EXPECT_EQ(definition.type, engine::StoreProductType::Consumable) << definition.id;
  }
  EXPECT_EQ(ids,
            (std::vector<std::string>{StoreId("rubies1a"), StoreId("rubies2"), StoreId("rubies3"),
                                      StoreId("rubies4"), StoreId("rubies5")}))
      << "the video bundle has no store id";
}

TEST_F(InAppManagerTest, AStoreThatIsNotReadyListsNothingAndRefusesEverything) {
  // Ten frames without an answer from the store must not make the manager ready.
  driver.Step(10);
  EXPECT_FALSE(Manager().IsInitialized());
  EXPECT_TRUE(Manager().GetProducts({StoreId("rubies1a")}).empty());
  Manager().BuyProduct(StoreId("rubies1a"));
  EXPECT_TRUE(log->Contains("BuyProduct FAIL. Not initialized."));
  Manager().RestorePurchases();
  EXPECT_TRUE(log->Contains("RestorePurchases FAIL. Not initialized."));
  EXPECT_TRUE(store->purchaseRequests().empty());

  // A store that reports failure leaves the manager just as closed as one that has not answered.
  store->FailInitialization(engine::StoreInitializationFailure::PurchasingUnavailable, "off");
  driver.Step();
  EXPECT_TRUE(
      log->Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  EXPECT_FALSE(Manager().IsInitialized());
  EXPECT_TRUE(Manager().GetProducts({StoreId("rubies1a")}).empty());
}

TEST_F(InAppManagerTest, GetProductsKeepsTheStoresOrderWithItsPrices) {
  Ready();
  // Asked for rubies3 first, the manager still returns rubies1a first, as the store listed them,
  // and drops the unknown id without an error.
  EXPECT_EQ(
      Ids(Manager().GetProducts({StoreId("rubies3"), StoreId("rubies1a"), "unknown"})),
      (std::vector<std::string>{StoreId("rubies1a") + " $0.99", StoreId("rubies3") + " $4.99"}));
  EXPECT_TRUE(Manager().GetProducts({}).empty());
}

TEST_F(InAppManagerTest, ACompletedPurchaseFromAnotherThreadGivesTheRubiesOnceOnTheMainThread) {
  Ready();
  // The starting amount comes from the profile, so the gain is checked as a difference.
  const int rubies = Loot().GetLoot("lootRuby").Amount();
  Manager().BuyProduct(StoreId("rubies1a"));
  EXPECT_TRUE(log->Contains("Purchasing product asychronously: '" + StoreId("rubies1a") + "'"));
  EXPECT_EQ(store->purchaseRequests(), std::vector<std::string>{StoreId("rubies1a")});
  EXPECT_EQ(Manager().PurchaseInProgress(), StoreId("rubies1a"));

  // One purchase at a time: the second request is refused while rubies1a is open, and the store
  // still counts 1 request.
  Manager().BuyProduct(StoreId("rubies3"));
  EXPECT_TRUE(log->Contains("Please wait, purchase in progress: " + StoreId("rubies1a")));
  EXPECT_EQ(store->purchaseRequests().size(), 1u);

  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id heardOn;
  App::Instance().Events().InAppPurchaseDoneEvent.Add(
      [&heardOn](Reward*, const std::string&) { heardOn = std::this_thread::get_id(); });
  std::thread platform([this] { store->DeliverPurchase(StoreId("rubies1a"), "order-1"); });
  // Joining first means the delivery has fully run and done can be read without a race; that it is
  // still empty shows the reward waits for the next frame.
  platform.join();
  EXPECT_TRUE(done.empty()) << "nothing on the store's thread";
  driver.Step();

  // A default thread id belongs to no thread, so this also proves that the listener was called.
  EXPECT_EQ(heardOn, mainThread);
  EXPECT_EQ(done, std::vector<std::string>{StoreId("rubies1a") + " lootRuby 900"});
  EXPECT_EQ(lootChanges, std::vector<std::string>{"lootRuby 900 7"}) << "reason iap (7)";
  EXPECT_EQ(Loot().GetLoot("lootRuby").Amount(), rubies + 900);
  ASSERT_EQ(store->processed().size(), 1u);
  // Complete is given along with the reward and takes the purchase off the store's pending list.
  EXPECT_EQ(store->processed()[0].result, PurchaseProcessingResult::Complete);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_TRUE(log->Contains("ProcessPurchase: PASS. Product: '" + StoreId("rubies1a") + "'"));
  EXPECT_EQ(Manager().PurchaseInProgress(), "");

  // The finished purchase has cleared the one in progress, so this request reaches the store and
  // the count goes from 1 to 2.
  Manager().BuyProduct(StoreId("rubies3"));
  EXPECT_EQ(store->purchaseRequests().size(), 2u) << "accepted again after the completion";
}

TEST_F(InAppManagerTest, AFailedPurchaseIsLoggedAndTheNextOneIsAccepted) {
  Ready();
  Manager().BuyProduct(StoreId("rubies3"));
  store->FailPurchase(StoreId("rubies3"), PurchaseFailureReason::UserCancelled);
  driver.Step();
  EXPECT_TRUE(log->Contains("OnPurchaseFailed: FAIL. Product: '" + StoreId("rubies3") +
                            "', PurchaseFailureReason: UserCancelled"));
  // A failure has to clear the purchase in progress too, or the next request would be turned away
  // as still waiting.
  EXPECT_EQ(Manager().PurchaseInProgress(), "");
  EXPECT_TRUE(done.empty());
  Manager().BuyProduct(StoreId("rubies3"));
  EXPECT_EQ(store->purchaseRequests().size(), 2u);
}

TEST_F(InAppManagerTest, AProductMissingOrNotAvailableIsNotBought) {
  Ready();
  // Two causes share one message: rubies5 is known but not available, and the other id was not
  // listed at all.
  for (const std::string& id : {StoreId("rubies5"), std::string("org.example.other")}) {
    SCOPED_TRACE(id);
    // Without this the second round could pass on the message left by the first.
    log->Clear();
    Manager().BuyProduct(id);
    EXPECT_TRUE(log->Contains(
        "BuyProduct: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase"));
  }
  EXPECT_TRUE(store->purchaseRequests().empty());
}

TEST_F(InAppManagerTest, APurchaseTheCatalogueDoesNotKnowIsLeftPendingAndGivesNothing) {
  Ready();
  // Delivered without a request before it, so the manager has to judge it by the id alone.
  store->DeliverPurchase("org.example.rubies9");
  driver.Step();
  EXPECT_TRUE(log->Contains("IN-APP Product not found!"));
  ASSERT_EQ(store->processed().size(), 1u);
  // Pending keeps the purchase with the store, so a payment that gave no reward is not marked as
  // finished.
  EXPECT_EQ(store->processed()[0].result, PurchaseProcessingResult::Pending);
  EXPECT_EQ(store->pending(), std::vector<std::string>{"org.example.rubies9"});
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(lootChanges.empty());
}

TEST_F(InAppManagerTest, RestoreIsOnlyAskedWhereThePlatformCan) {
  Ready();
  Manager().RestorePurchases();
  EXPECT_TRUE(log->Contains("RestorePurchases FAIL. Not supported on this platform. Current = " +
                            engine::DeviceFacts::PlatformName()));
  // The refusal happens before the store is asked; once the store says it can restore, the same
  // call raises the count to 1.
  EXPECT_EQ(store->restoreRequests(), 0);

  store->SetCanRestoreTransactions(true);
  Manager().RestorePurchases();
  EXPECT_TRUE(log->Contains("RestorePurchases started ..."));
  EXPECT_EQ(store->restoreRequests(), 1);
  // The store's answer is passed into the log text, so false here becomes "continuing: false".
  store->AnswerRestore(false);
  driver.Step();
  EXPECT_TRUE(log->Contains(
      "RestorePurchases continuing: false. If no further messages, no purchases available to "
      "restore."));
}

// The game build's store: ready with the catalogue, and it takes no payment.
class DesktopStoreTest : public InAppManagerTest {
 protected:
  DesktopStoreTest() : InAppManagerTest(false) {}
};

TEST_F(DesktopStoreTest, ListsTheCatalogueAndEveryPurchaseFails) {
  // No scripted answer is needed here: the store reports ready by itself within the frames run so
  // far.
  driver.Step();
  ASSERT_TRUE(Manager().IsInitialized());
  EXPECT_EQ(Manager()
                .GetProducts({StoreId("rubies1a"), StoreId("rubies2"), StoreId("rubies3"),
                              StoreId("rubies4"), StoreId("rubies5")})
                .size(),
            5u);
  const int rubies = Loot().GetLoot("lootRuby").Amount();
  Manager().BuyProduct(StoreId("rubies2"));
  driver.Step();
  EXPECT_TRUE(log->Contains("OnPurchaseFailed: FAIL. Product: '" + StoreId("rubies2") +
                            "', PurchaseFailureReason: PurchasingUnavailable"));
  EXPECT_EQ(Loot().GetLoot("lootRuby").Amount(), rubies);
  EXPECT_TRUE(done.empty());
  // A refused payment is a normal outcome and must not be logged at error level.
  EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
