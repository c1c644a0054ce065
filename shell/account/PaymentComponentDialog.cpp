/*
 * Shows a good with its price and turns the nested attributions of the pay configuration into one
 * flat list of channel rows. InitData stores the dialog's data, OnEnter fills the widgets and the
 * two parallel channel vectors, and the list then calls RenderRow for its rows. A click on a row
 * requests the pay link, whose reply opens the web page even though the dialog has closed by then.
 * H5PayBack takes the page's results as texts.
 */
#include "shell/account/PaymentComponentDialog.h"

#include "engine/core/Log.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Loader.h"
#include "engine/render/RuntimeImages.h"
#include "shell/account/NetLoadingDialog.h"
#include "shell/account/PayManager.h"
#include "shell/account/PayMono.h"
#include "shell/account/WebPayManager.h"

namespace {

// Accepts a null parent and gives null for a child of another type, so lookups can be chained
// without checks in between.
engine::gui::Panel* PanelOf(engine::gui::Panel* parent, std::string_view name) {
  return parent ? dynamic_cast<engine::gui::Panel*>(parent->GetChild(name)) : nullptr;
}

engine::gui::Widget* ChildOf(engine::gui::Panel* parent, std::string_view name) {
  return parent ? parent->GetChild(name) : nullptr;
}

}  // namespace

void PaymentComponentDialog::InitData(const Args& args) {
  LoadingDialog::InitData(args);
  // Cleared first, so opening without usable arguments does not show the previous good.
  _curData.reset();
  if (!args.empty()) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto* data = std::any_cast<PaymentComponentData>(&args[0])) _curData = *data;
  }
}

void PaymentComponentDialog::OnEnter() {
  _view = PanelOf(contentPane(), "view");
  engine::gui::Panel* goods = PanelOf(_view, "goods");
  engine::gui::Panel* price = PanelOf(_view, "price");
  _list = dynamic_cast<engine::gui::ListView*>(ChildOf(_view, "list"));
  if (_list) {
    _list->itemRenderer = [this](int index, engine::gui::Widget& row) { RenderRow(index, row); };
  }
  if (!_curData) return;
  // The same text is later sent as the amount, so the player sees exactly what is requested:
  // "4.99" is shown as "$4.99".
  if (auto* cash = ChildOf(price, "cash")) cash->SetText("$" + _curData->priceTxt);
  if (auto* icon = ChildOf(goods, "icon")) icon->SetIcon(_curData->goodsIcon);
  if (auto* cash = ChildOf(goods, "cash")) cash->SetText(std::to_string(_curData->goods));
  // The two vectors share one index and must grow together. Attributions with two channels and one
  // channel give three rows, whose icons are the first attribution's twice, then the second's.
  _channelInfos.clear();
  _channelIcons.clear();
  for (const Attributions& attribution : _curData->payList.attributions) {
    for (const ChannelInfo& channel : attribution.channel_infos) {
      _channelInfos.push_back(channel);
      _channelIcons.push_back(attribution.icon);
    }
  }
  // Set last, because RenderRow reads both vectors by row index.
  if (_list) _list->SetNumItems(static_cast<int>(_channelInfos.size()));
}

void PaymentComponentDialog::InitTouchListener() {
  if (_view) {
    AddButtonClick(
        _view->GetChild("closeBtn"), [this] { Close(); }, kCloseClickInterval);
  }
}

std::string PaymentComponentDialog::IconUrl(int index) const {
  if (index < 0 || index >= static_cast<int>(_channelInfos.size())) return {};
  const size_t i = static_cast<size_t>(index);
  return "https://" + _channelInfos[i].initialize_key.h5_host + _channelIcons[i];
}

void PaymentComponentDialog::RenderRow(int index, engine::gui::Widget& row) {
  if (index < 0 || index >= static_cast<int>(_channelInfos.size())) return;
  const size_t i = static_cast<size_t>(index);
  const std::string code = _channelInfos[i].channel_code;
  row.SetText(code);
  auto* panel = dynamic_cast<engine::gui::Panel*>(&row);
  auto* loader = panel ? dynamic_cast<engine::gui::Loader*>(panel->GetChild("icon")) : nullptr;
  // No host, no icon: an address of the icon path alone would name some other server.
  if (_channelInfos[i].initialize_key.h5_host.empty()) {
    // nothing to fetch
  } else if (PayMono* mono = PayMono::Instance(); mono && loader) {
    const std::string url = IconUrl(index).substr(std::string_view("https://").size());
    engine::Ref<engine::gui::Loader> target(loader);
    mono->LoadTexture(url, [target](const std::string& png) {
      engine::gui::Loader* live = target.get();
      // The icon may arrive after the row's loader is gone or the dialog has closed; it is then
      // dropped before an image is registered.
      if (live == nullptr || !PaymentComponentDialog::isShowing()) return;
      const std::string sprite = engine::RuntimeImages::Register(png);
      if (!sprite.empty()) live->SetUrl(sprite);
    });
  } else if (!PayMono::Instance()) {
    engine::Log::Warning("Failed to load the pay channel icons: no PayMono in the scene");
  }
  // A row widget can be rendered more than once; without the clear, one click would run each
  // handler added so far.
  row.onClick.Clear();
  row.onClick.Add([this, code](engine::gui::EventContext&) {
    // The link is requested before closing, since OnClose drops _curData and GetLink does nothing
    // without it.
    GetLink(code);
    Close();
  });
}

void PaymentComponentDialog::GetLink(const std::string& chooseChannel) {
  if (!_curData) return;
  NetLoadingDialog::OpenDialog();
  const PaymentComponentData data = *_curData;
  PayManager::GetPayLink(data, data.priceTxt, "RECHARGE", chooseChannel, data.payList,
                         [](bool success, const PayLinkResp& resp) {
                           // The waiting dialog is closed on success and failure alike, and may
                           // already be gone.
                           if (NetLoadingDialog* waiting = NetLoadingDialog::GetDialog()) {
                             waiting->Close();
                           }
                           if (!success) return;
                           engine::Log::Info("PayMethodDialog--- 成功获取H5链接");
                           WebPayManager::OpenUrl(resp.link + "?uniwebview=1");
                         });
}

// The outcome is only remembered until the player confirms: "pay_success" sets 1, and a following
// "pay_confirm" requests the reward list. Other texts are ignored.
void PaymentComponentDialog::H5PayBack(const std::string& result) {
  if (result == "pay_failed") {
    payStatue = 2;
  } else if (result == "pay_success") {
    payStatue = 1;
  } else if (result == "pay_confirm") {
    if (payStatue == 2) {
      engine::Log::Info("Pay Failed");
    } else if (payStatue == 1) {
      engine::Log::Info("点击确定");
      WebPayManager::Instance().RequestRewardList();
    }
    OnClose();
  }
}
