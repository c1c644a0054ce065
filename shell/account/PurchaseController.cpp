/*
 * Connects the shop to the platform store: it initializes the services, registers the shop's
 * products, starts purchases and credits what the store delivers. Start leads to
 * InitializePurchasing, whose answer comes on a worker thread and is queued to the main thread,
 * where ContinueOnMainThread opens the store session. OnInitialized then stores the controller and
 * extensions that buying, prices and restoring depend on. These live in per-run state rather than
 * in the component, so calls made before that point fail softly with a log line, an empty text or
 * null.
 */
#include "shell/account/PurchaseController.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/platform/StoreServices.h"
#include "shell/account/GeneralProductList.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/Util.h"
#include "shell/sdk/utils/MainThreadQueue.h"

namespace {

// Per run, as the platform store is.
struct StoreState {
  engine::Ref<PurchaseController> instance;
  // Both pointers are null until OnInitialized supplies them, and IsInitialized requires both.
  engine::StoreController* controller = nullptr;
  engine::StoreExtensions* extensions = nullptr;
  // Held as Refs, so a list destroyed in the meantime reads as null and is skipped.
  std::vector<engine::Ref<GeneralProductList>> lists;  // refilled when the store is ready
};

StoreState& State() { return engine::RunState<StoreState>(); }

}  // namespace

// Null before the first Awake and after the current instance is destroyed.
PurchaseController* PurchaseController::Instance() { return State().instance.get(); }

bool PurchaseController::IsInitialized() {
  return State().controller != nullptr && State().extensions != nullptr;
}

void PurchaseController::Awake() {
  State().instance = this;
  // Store answers can arrive after a scene change, so the object has to survive the load.
  engine::Object::DontDestroyOnLoad(&gameObject());
  // The main-thread context the services' answer posts to; made here, on the main thread.
  sdk::utils::MainThreadQueue::Current();
}

void PurchaseController::Start() {
  // The store state belongs to the run, so a later component finds it ready and does not
  // initialize again.
  if (State().controller == nullptr) InitializePurchasing();
}

void PurchaseController::OnDestroy() {
  // Stops the session from calling a listener that is being destroyed.
  engine::StorePurchasing::Session(kStoreSession).RemoveListener(*this);
  // Cleared only if this object is still the current one; another component's Awake may already
  // have replaced it.
  if (State().instance.get() == this) State().instance = nullptr;
}

void PurchaseController::InitializePurchasing() {
  engine::Log::Info("zqx 进入ipa 初始化");
  if (IsInitialized()) return;
  // The answer may come after this object is destroyed; a captured `this` would then dangle, while
  // the Ref reads as null.
  engine::Ref<PurchaseController> self(this);
  engine::StoreServices::Current().InitializeAsync([self](bool ok, const std::string& error) {
    // A worker thread: the log and the post only.
    if (!ok) {
      engine::Log::Error("Orvane Gaming Services failed to initialize.");
      if (!error.empty()) engine::Log::Info("Game services: " + error);
      return;
    }
    engine::Log::Info("Orvane Gaming Services initialized successfully.");
    sdk::utils::MainThreadQueue::QueueOnMainThread([self] {
      // The Ref is resolved here on the main thread and not in the worker callback, so the check
      // and the use happen together.
      if (PurchaseController* controller = self.get()) controller->ContinueOnMainThread();
    });
  });
}

void PurchaseController::ContinueOnMainThread() {
  std::vector<engine::StoreProductDefinition> products;
  // Consumable products can be bought again once a purchase has been completed.
  for (const GeneralProductItemData& item : Util::GetShopItemData())
    products.push_back({item.IapProductId, engine::StoreProductType::Consumable});
  engine::StorePurchasing::Session(kStoreSession).Initialize(*this, std::move(products));
  RestorePurchases();
  engine::Log::Info("zqx 进入ipa 初始化 完成");
}

void PurchaseController::OnInitialized(engine::StoreController& controller,
                                       engine::StoreExtensions& extensions) {
  engine::Log::Info("zqx OnInitialized: PASS 内购初始化");
  // Both pointers are stored before the lists are refreshed, because GetPrice returns "" until
  // they are set.
  State().controller = &controller;
  State().extensions = &extensions;
  for (const engine::Ref<GeneralProductList>& grid : State().lists) {
    if (GeneralProductList* live = grid.get()) live->UpdataList();
  }
}

// Null is ignored. A list added after OnInitialized is recorded but not refreshed here.
void PurchaseController::AddList(GeneralProductList* grid) {
  if (grid != nullptr) State().lists.emplace_back(grid);
}

// Only logs: the store pointers stay as they were, so GetProductInfo can start another attempt if
// the store is not ready.
void PurchaseController::OnInitializeFailed(engine::StoreInitializationFailure reason,
                                            std::string_view message) {
  if (message.empty()) {
    engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                      engine::ToString(reason));
  } else {
    engine::Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") +
                      engine::ToString(reason) + " " + std::string(message));
  }
}

// The return value tells the store whether the purchase is finished. Complete ends it, so the
// credit is raised before returning; Pending keeps it open for another delivery.
engine::PurchaseProcessingResult PurchaseController::ProcessPurchase(
    const engine::StoreProduct& product) {
  engine::Log::Info("IAP ProcessPurchase:" + product.definitionId);
  bool known = false;
  for (const GeneralProductItemData& item : Util::GetShopItemData()) {
    if (item.IapProductId != product.definitionId) continue;
    known = true;
    // Only a positive count is credited: -1 (unlimited) is no ruby amount.
    if (item.propCount > 0) {
      WebPayManager::Instance().ChangeGemsRequested.Raise(item.propCount);
    } else {
      engine::Log::Warning("IAP ProcessPurchase: product " + std::to_string(item.ProductId) +
                           " has no ruby count to credit");
    }
  }
  if (!known) {
    // Left with the store, which delivers it again once a catalogue knows the product.
    engine::Log::Warning("IAP ProcessPurchase: no shop product sells '" + product.definitionId +
                         "'; the purchase stays pending");
    return engine::PurchaseProcessingResult::Pending;
  }
  return engine::PurchaseProcessingResult::Complete;
}

void PurchaseController::OnPurchaseFailed(const engine::StoreProduct& product,
                                          engine::PurchaseFailureReason reason) {
  engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                    "', PurchaseFailureReason: " + engine::ToString(reason));
}

// Only starts the purchase. The outcome comes later, through ProcessPurchase or OnPurchaseFailed.
void PurchaseController::BuyProduct(std::string_view productId) {
  if (!IsInitialized()) {
    engine::Log::Info("BuyProductID FAIL. Not initialized. 初始化失败");
    return;
  }
  const engine::StoreProduct* product = State().controller->WithId(productId);
  // An unknown product and one the store does not offer at present end the same way, with one log
  // line and no purchase.
  if (!product || !product->availableToPurchase) {
    engine::Log::Info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase :" +
        std::string(productId) + " ");
    return;
  }
  engine::Log::Info("Purchasing product asychronously: '" + product->definitionId + "'");
  State().controller->InitiatePurchase(product->definitionId);
}

// An empty text means that the store is not ready or does not know the product; callers can't tell
// which.
std::string PurchaseController::GetPrice(std::string_view productId) {
  if (!IsInitialized()) return "";
  const engine::StoreProduct* product = State().controller->WithId(productId);
  return product ? product->localizedPriceString : "";
}

const engine::StoreProduct* PurchaseController::GetProductInfo(std::string_view id) {
  engine::Log::Info(" zqx ces 获取id " + std::string(id));
  if (!IsInitialized()) {
    // A query before the store is ready also starts initialization. It does not wait for it, so
    // this call returns null and the caller has to ask again later.
    InitializePurchasing();
    return nullptr;
  }
  return State().controller->WithId(id);
}

void PurchaseController::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string platform = engine::Application::platform();
  // Only these two platforms get an explicit restore request; elsewhere the call ends in a log
  // line.
  if (platform == "IPhonePlayer" || platform == "OSXPlayer") {
    engine::Log::Info("RestorePurchases started ...");
    // The answer is only logged here; nothing is credited from this callback.
    State().extensions->RestoreTransactions([](bool result) {
      engine::Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                        ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
}
