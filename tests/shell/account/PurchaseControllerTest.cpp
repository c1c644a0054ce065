// The store purchase controller over a scripted store and scripted game services, with a small
// catalogue of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ScriptedStorePurchasing.h"
#include "engine/platform/ScriptedStoreServices.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/account/GeneralProductList.h"
#include "shell/account/PurchaseController.h"
#include "shell/account/WebPayManager.h"
#include "tests/support/TempFolder.h"

namespace {

// Both platform services are replaced by scripts, so a test decides when the services answer and
// when the store is ready. The usual order is Place(), StartStore(), then purchases; tests that
// stop earlier look at the uninitialised state.
class PurchaseControllerTest : public ::testing::Test {
 protected:
  PurchaseControllerTest() : oldRoot_(engine::Resources::Root()) {
    // Two rows share the store id rubies_small, so one purchase of it is worth 900 + 100 = 1000,
    // while rubies_big belongs to a single row.
    assets.Write("ShopItem.json", R"([
      {"ProductId": 0, "IapProductId": "rubies_small", "Price": 0.99, "propCount": 900},
      {"ProductId": 1, "IapProductId": "rubies_small", "Price": 0.99, "propCount": 100},
      {"ProductId": 2, "IapProductId": "rubies_big", "Price": 4.99, "propCount": 500}
    ])");
    engine::Resources::SetRoot(assets.path());
    auto scriptedServices = std::make_unique<engine::ScriptedStoreServices>();
    // The pointer is taken before the move hands over ownership. The fixture only borrows both
    // scripts through such pointers and must not delete them.
    services = scriptedServices.get();
    engine::StoreServices::SetCurrent(std::move(scriptedServices));
    auto scriptedStore = std::make_unique<engine::ScriptedStorePurchasing>();
    store = scriptedStore.get();
    engine::StorePurchasing::SetSession(PurchaseController::kStoreSession,
                                        std::move(scriptedStore));
    // Keeps the total and the single amounts, so a test can tell two credits of 900 and 100 from
    // one of 1000.
    WebPayManager::Instance().ChangeGemsRequested.Add([this](int n) {
      rubies += n;
      changes.push_back(n);
    });
  }
  ~PurchaseControllerTest() override { engine::Resources::SetRoot(oldRoot_); }

  // The frame after creation lets the component start, which is when it asks for the services.
  PurchaseController* Place() {
    auto* c = engine::Object::Create("PurchaseController")->AddComponent<PurchaseController>();
    driver.Step();
    return c;
  }
  // The services answer on a worker thread; the store's side follows on the main thread.
  void StartStore() {
    // Needs a placed controller. The store is brought up after a successful answer has been
    // handled, so the frames in between must pass before CompleteInitialization.
    services->Answer(true);
    driver.Step(2);
    store->CompleteInitialization();
    driver.Step(2);
  }

  engine::ScopedLogCapture log;
  engine::testing_support::TempFolder assets;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 1.0 / 60};
  engine::ScriptedStoreServices* services = nullptr;
  engine::ScriptedStorePurchasing* store = nullptr;
  int rubies = 0;
  std::vector<int> changes;

 private:
  std::filesystem::path oldRoot_;
};

TEST_F(PurchaseControllerTest, StartsTheServicesThenRegistersEveryProductAsAConsumable) {
  PurchaseController* c = Place();
  EXPECT_EQ(PurchaseController::Instance(), c);
  EXPECT_EQ(1, services->starts());
  EXPECT_FALSE(PurchaseController::IsInitialized());
  // Before the store is ready, buying is refused with a log line and the price is an empty text.
  c->BuyProduct("rubies_small");
  EXPECT_TRUE(log->Contains("BuyProductID FAIL. Not initialized. 初始化失败"));
  EXPECT_EQ("", c->GetPrice("rubies_small"));

  StartStore();
  EXPECT_TRUE(log->Contains("Orvane Gaming Services initialized successfully."));
  EXPECT_TRUE(log->Contains("RestorePurchases FAIL. Not initialized."));
  EXPECT_TRUE(log->Contains("zqx OnInitialized: PASS 内购初始化"));
  ASSERT_TRUE(PurchaseController::IsInitialized());
  // Products are registered per row, not per distinct store id: indexes 0 and 1 are both
  // rubies_small and rubies_big is at 2.
  ASSERT_EQ(3u, store->products().size());
  EXPECT_EQ("rubies_small", store->products()[0].definitionId);
  EXPECT_EQ("rubies_big", store->products()[2].definitionId);
  for (const auto& p : store->products()) EXPECT_EQ(engine::StoreProductType::Consumable, p.type);

  // The game's own store session is left alone.
  EXPECT_NE(&engine::StorePurchasing::Current(),
            &engine::StorePurchasing::Session(PurchaseController::kStoreSession));

  // A second component that starts finds the store ready and starts nothing.
  Place();
  EXPECT_EQ(1, services->starts());
}

TEST_F(PurchaseControllerTest, APurchaseCreditsEveryRowOfItsStoreIdOnce) {
  Place();
  StartStore();
  store->DeliverPurchase("rubies_small", "t1");
  driver.Step(2);
  EXPECT_EQ(1000, rubies);
  // The credits arrive in the order of the catalogue rows.
  EXPECT_EQ((std::vector<int>{900, 100}), changes);
  ASSERT_FALSE(store->processed().empty());
  EXPECT_EQ(engine::PurchaseProcessingResult::Complete, store->processed().back().result);

  // A store id no row has: nothing credited, left pending for a later catalogue.
  store->DeliverPurchase("other", "t2");
  driver.Step(2);
  EXPECT_EQ(1000, rubies);
  EXPECT_EQ(engine::PurchaseProcessingResult::Pending, store->processed().back().result);
  EXPECT_TRUE(log->Contains("IAP ProcessPurchase:other"));
}

TEST_F(PurchaseControllerTest, FailedServicesLeaveTheStoreUninitialised) {
  PurchaseController* c = Place();
  // A failed answer ends the start here: the store receives no products, and
  // CompleteInitialization is not called in this test.
  services->Answer(false, "no network");
  driver.Step(3);
  EXPECT_TRUE(log->Contains("Orvane Gaming Services failed to initialize."));
  EXPECT_FALSE(PurchaseController::IsInitialized());
  EXPECT_TRUE(store->products().empty()) << "the store was never asked";
  // A lookup while uninitialised asks for the start again.
  EXPECT_EQ(nullptr, c->GetProductInfo("rubies_small"));
  // One start came from placing the controller and the second from the lookup, which still returns
  // null because the services have not answered again.
  EXPECT_EQ(2, services->starts());
}

TEST_F(PurchaseControllerTest, BuyingAndRestoringOnceTheStoreIsReady) {
  PurchaseController* c = Place();
  StartStore();
  // An id that is not in the catalogue is refused with a log line, which repeats the id.
  c->BuyProduct("nothing");
  EXPECT_TRUE(
      log->Contains("BuyProductID: FAIL. Not purchasing product, either is not found or "
                    "is not available for purchase :nothing "));
  c->BuyProduct("rubies_big");
  EXPECT_TRUE(log->Contains("Purchasing product asychronously: 'rubies_big'"));
  ASSERT_NE(nullptr, c->GetProductInfo("rubies_big"));
  c->RestorePurchases();
  EXPECT_TRUE(log->Contains("RestorePurchases FAIL. Not supported on this platform. Current = " +
                            engine::Application::platform()));
}

// A registered grid is filled again, with one set of tiles, once the store is ready; a grid gone
// by then is skipped.
TEST_F(PurchaseControllerTest, RegisteredGridsAreRefilledWhenTheStoreIsReady) {
  // Registered before the grids are made, because they build their tiles from this template path.
  engine::Resources::RegisterTemplate("Test/Tile", [](engine::Object& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<GeneralProductLisItem>();
  });
  auto make = [] {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* grid = canvas->AddComponent<GeneralProductList>();
    // Item and Content are set before the first frame runs, since the grid fills itself when it
    // starts.
    grid->Item = "Test/Tile";
    grid->Content = engine::RectTransform::Create("Content", canvas);
    return grid;
  };
  GeneralProductList* grid = make();
  GeneralProductList* gone = make();
  // The frame inside Place() also starts both grids, so they hold their three tiles before the
  // store is ready.
  Place();
  ASSERT_EQ(grid->tileCount(), 3u) << "filled when it started";
  PurchaseController::AddList(grid);
  PurchaseController::AddList(gone);
  // Destroyed after it was registered, so the controller's list still names a grid that no longer
  // exists when the refill runs.
  engine::Object::DestroyImmediate(&gone->gameObject());
  // The Ref turns false once its object is destroyed. The tile count is 3 before and after the
  // refill, so this is what shows that the old tiles were replaced.
  const engine::Ref<engine::Object> firstTile(grid->Content->gameObject().children().front());
  StartStore();
  ASSERT_TRUE(PurchaseController::IsInitialized());
  EXPECT_EQ(grid->tileCount(), 3u);
  // Had the refill added to the old tiles, there would be 6 children.
  EXPECT_EQ(grid->Content->gameObject().children().size(), 3u) << "the old tiles went";
  EXPECT_FALSE(firstTile) << "destroyed";
  // Templates are registered on Resources as a whole and not on this fixture, so they are removed
  // for the tests that follow.
  engine::Resources::ClearTemplates();
}

}  // namespace
