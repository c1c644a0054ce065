// The web pay's purchase start, its goods and prices, the browser links and the mail history.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/NetLoadingDialog.h"
#include "shell/account/PayManager.h"
#include "shell/account/PaymentComponentDialog.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/Util.h"
#include "shell/sdk/Sdk.h"

// Starts a purchase, looks up goods and formats their prices and counts, opens browser links and
// fetches the reward history. RequestPay passes the login guard and the goods lookup before it
// shows the waiting dialog, so a refused login or an unknown id opens nothing from here. The rest
// runs in the GetPayConfig callback, which closes the waiting dialog on success and failure alike
// before the pay dialog opens. That callback holds its own copy of the good, so it does not depend
// on the pointer into the goods list staying valid.
void WebPayManager::RequestPay(int goodsId, std::function<void(int, int)> /*onPayOk*/) {
  if (!LoginUIManager::CheckValidBuy()) return;
  const ShopGoodItem* good = GetGoodsItem(goodsId);
  if (good == nullptr) return;
  const ShopGoodItem item = *good;
  NetLoadingDialog::OpenDialog();
  PayManager::GetPayConfig([item](bool success, const PayConfigResp& resp) {
    if (NetLoadingDialog* waiting = NetLoadingDialog::GetDialog()) waiting->Close();
    if (!success) return;
    engine::Log::Info("PayMethodDialog--- 成功获取支付配置");
    PaymentComponentData data;
    data.priceTxt = GetPrice(item.price);
    data.goodsIcon = item.iconUrl;
    data.goods = item.rewardCount;
    data.itemType = item.itemType;
    data.payList = resp;
    PaymentComponentDialog::OpenDialog(SDialog::Args{data});
  });
}

const std::vector<ShopGoodItem>& WebPayManager::goodItems() { return Util::GetShopGoodItem(); }

// Linear search; with duplicate ids the first good wins. The pointer refers into the list of
// goodItems, so copy the good if it is needed later.
const ShopGoodItem* WebPayManager::GetGoodsItem(int goodsId) {
  for (const ShopGoodItem& good : goodItems()) {
    if (good.id == goodsId) return &good;
  }
  return nullptr;
}

// Scales to hundredths, rounds, then scales back: 0.125 becomes 12.5, then 12, and ends as 0.12.
std::string WebPayManager::GetPrice(double price) {
  // Halves to even: the default rounding mode.
  return Util::Text(std::nearbyint(price * 100) / 100);
}

std::string WebPayManager::CountToStr(int count) {
  if (count == -1) return "+∞";
  return "+" + Util::ToThousandsString(count);
}

bool WebPayManager::OpenUrl(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    engine::Log::Warning("Refused to open a link that is not http or https");
    return false;
  }
  return engine::UrlOpener::Current().Open(url);
}

// Empty when there are no settings or they hold no refund address; Jump2Refund then ends in
// OpenUrl's refusal.
std::string WebPayManager::Refund_url() {
  const sdk::ParamConfigs* configs = GetParamConfigs();
  return configs && configs->refund_url ? *configs->refund_url : std::string();
}

void WebPayManager::Jump2Refund() { OpenUrl(Refund_url()); }

// Without a usable login id nothing is sent, and a failed reply is dropped silently, so a caller
// showing a waiting state gets no signal to end it.
void WebPayManager::GetMailHistory(std::function<void(const std::vector<PayNetReward>&)> callback) {
  const std::optional<int32_t> userId = RewardUserId();
  if (!userId) return;
  PayNetPostRewardList record;
  record.uuid = sdk::Sdk::GetGaId();
  record.userId = *userId;
  StartCoroutine(DoSendRequest(PayNetType::List_History, RequestDataToJson(record),
                               [callback = std::move(callback)](const std::string* bytes) {
                                 auto reply = ByteToResponseData<PayNetGetRewardList>(bytes);
                                 if (!reply.isSuccess() || !reply.dataObject) return;
                                 std::vector<PayNetReward> rewards = reply.dataObject->rewards;
                                 for (PayNetReward& reward : rewards) {
                                   // Rubies get this value whatever the server sent; other item
                                   // types keep theirs.
                                   if (reward.itemType == 1) reward.customize = "diamonds";
                                 }
                                 if (callback) callback(rewards);
                               }));
}
