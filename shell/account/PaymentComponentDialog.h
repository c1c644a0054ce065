#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/account/LoadingDialog.h"
#include "shell/account/PaymentComponentData.h"

namespace engine::gui {
class ListView;
}

// The pay dialog: the good, its price and one row per pay channel (every channel of every
// attribution, in order). A row's icon is "https://" + its channel's h5_host + its attribution's
// icon; choosing a row asks for the pay link of its channel and closes the dialog.
class PaymentComponentDialog final : public LoadingDialogX<PaymentComponentDialog> {
 public:
  static constexpr const char* kShortName = "PaymentComponentDialog";
  static constexpr float kCloseClickInterval = 0.5f;

  const std::optional<PaymentComponentData>& curData() const { return _curData; }
  const std::vector<ChannelInfo>& channelInfos() const { return _channelInfos; }
  // The icon address of row i ("" past the channels).
  std::string IconUrl(int index) const;
  int payStatue = 0;  // 0 none, 1 paid, 2 failed

  void H5PayBack(const std::string& result);

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "paymentComponent", FixMode::Center); }
  void InitData(const Args& args) override;
  void OnClose() override { _curData.reset(); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;

 private:
  void RenderRow(int index, engine::gui::Widget& row);
  void GetLink(const std::string& chooseChannel);

  std::optional<PaymentComponentData> _curData;
  std::vector<ChannelInfo> _channelInfos;
  std::vector<std::string> _channelIcons;  // the attribution icon of each channel
  engine::gui::Panel* _view = nullptr;
  engine::gui::ListView* _list = nullptr;
};
