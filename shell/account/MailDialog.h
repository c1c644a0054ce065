#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/account/LoadingDialog.h"
#include "shell/account/WebPayManager.h"

namespace engine::gui {
class ListView;
class Controller;
}  // namespace engine::gui

// The mail box: the logged-in account's paid top-ups, newest as the server orders them, each
// unread until opened. The page controller "type" shows 0 while waiting (and after a failure),
// 1 for no mail, 2 for the list. Read marks are the stored integers "mail_" + order id.
class MailDialog final : public LoadingDialogX<MailDialog> {
 public:
  static constexpr const char* kShortName = "MailDialog";

  static std::string ReadKey(const std::string& orderId) { return "mail_" + orderId; }
  // The date and time of a createTime in milliseconds; "" when it does not read as a number.
  static std::string TimeText(const std::string& createTime);

  void ListInit(const std::vector<PayNetReward>& rewards);
  void ItemRenderer(int index, engine::gui::Widget& item);
  const std::vector<PayNetReward>& rewards() const { return _rewards; }

 protected:
  void OnConstruct() override { SetContentFullWith(kPackage, "HistoryList"); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;

 private:
  void OnRowClick(int index, engine::gui::Widget& item);

  engine::gui::ListView* _list = nullptr;
  engine::gui::Controller* _type = nullptr;
  std::vector<PayNetReward> _rewards;
};

// One mail: the thanks for a top-up. The list's callback (setting the row's "open" back to
// page 0) runs when the view closes.
class MailDataView final : public LoadingDialogX<MailDataView> {
 public:
  static constexpr const char* kShortName = "MailDataView";

  static std::string ContentText(const PayNetReward& reward);
  void SetData(const PayNetReward& reward);
  void SetCallBack(std::function<void()> action) { onCallBack = std::move(action); }
  const std::string& contentText() const { return _text; }

  std::function<void()> onCallBack;

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "MailDataView", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;
  void OnClose() override;

 private:
  void Show();

  PayNetReward _reward;
  std::string _text;
  engine::gui::Widget* _contentTxt = nullptr;
};

// The mail button's action: the mail box, when an account is logged in.
class OpenMail final : public engine::Component {
 public:
  void Open();
};
