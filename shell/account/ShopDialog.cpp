/*
 * Builds one row for each web-pay good and acts on a buy click by the good's type. OnEnter fills
 * the list and ties each button to ClickShopItem, which starts a pay request or shows a toast.
 */
#include "shell/account/ShopDialog.h"

#include "engine/core/Log.h"
#include "engine/gui/ListView.h"
#include "shell/account/BigTips.h"
#include "shell/account/WebPayManager.h"

void ShopDialog::OnEnter() {
  engine::gui::Panel* content = contentPane();
  auto* list =
      content ? dynamic_cast<engine::gui::ListView*>(content->GetChild("itemList")) : nullptr;
  if (list == nullptr) return;
  for (const ShopGoodItem& good : WebPayManager::goodItems()) {
    engine::gui::Widget* item = list->GetFromPool();
    auto* panel = dynamic_cast<engine::gui::Panel*>(item);
    if (panel == nullptr) continue;
    // Only this good's row is switched on here; the others keep the look and touch state they come
    // with.
    if (good.id == kOpenGoodId) {
      panel->SetGrayed(false);
      panel->SetTouchable(true);
    }
    if (engine::gui::Widget* count = panel->GetChild("count")) {
      count->SetText(WebPayManager::CountToStr(good.rewardCount));
    }
    // The click comes long after the loop has ended, so the handler holds its own copy instead of
    // a reference to the list's element.
    const ShopGoodItem copy = good;
    AddButtonClick(
        panel->GetChild("btnBuy"), [this, copy, panel] { ClickShopItem(copy, *panel); },
        kBuyClickInterval);
    list->AddChild(*panel);
  }
}

void ShopDialog::InitTouchListener() {
  AddButtonClick("closeBtn", [this] { Close(); });
}

void ShopDialog::ClickShopItem(const ShopGoodItem& good, engine::gui::Widget& /*item*/) {
  switch (good.type) {
    case 0:
    case 1:
      // Both numbers the callback receives are ignored; being called is what counts as success.
      WebPayManager::Instance().RequestPay(good.id, [this](int, int) { onSuccessPurchaser(); });
      break;
    case 2:
    case 3:
      BuyItem();
      break;
    default:
      break;
  }
}

void ShopDialog::BuyItem() { BigTips::ShowTips(kTestTip); }

void ShopDialog::onSuccessPurchaser() {
  engine::Log::Info("onSuccessPurchaser");
  BigTips::ShowTips("Purchase Successful");
}
