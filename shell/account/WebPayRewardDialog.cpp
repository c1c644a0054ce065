/*
 * Fills the reward dialog when it is entered and schedules its closing. The good is looked up
 * through WebPayManager by the id taken from the dialog's arguments.
 */
#include "shell/account/WebPayRewardDialog.h"

#include "engine/gui/Controller.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/tw.h"

void WebPayRewardDialog::OnEnter() {
  engine::gui::Panel* content = contentPane();
  if (content == nullptr) return;
  if (engine::gui::Controller* icon = content->GetController("icon")) {
    icon->SetSelectedPage("hf");
  }
  // An id that matches no good leaves the icon and both texts as they are, but the dialog still
  // closes on time.
  if (const ShopGoodItem* good = WebPayManager::GetGoodsItem(_goodsId)) {
    if (engine::gui::Widget* icon = content->GetChild("icon")) icon->SetIcon(good->iconUrl);
    const std::string count = WebPayManager::CountToStr(good->rewardCount);
    for (const char* name : {"reward1", "reward2"}) {
      if (engine::gui::Widget* text = content->GetChild(name)) text->SetText(count);
    }
  }
  if (engine::gui::Widget* claim = content->GetChild("btnClaim")) claim->SetVisible(false);
  // The callback runs later, so it checks that the dialog still exists; _closing then keeps it
  // from calling Close twice.
  tw::RunTween(*this, tw::Callback(kCloseSeconds, [self = engine::Ref<WebPayRewardDialog>(this)] {
    WebPayRewardDialog* live = self.get();
    if (live == nullptr || live->_closing) return;
    live->_closing = true;
    live->Close();
  }));
}
