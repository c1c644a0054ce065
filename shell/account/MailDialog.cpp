/*
 * Fetches the account's paid top-ups, lists them as mails and shows one in a second dialog when
 * its row is clicked. Entering the list asks WebPayManager for the history; the reply goes to
 * ListInit, which fills _rewards and then has the list draw its rows through ItemRenderer. A click
 * stores the read mark, opens the detail view and gives it a callback that sets the row's page
 * back on closing. OpenMail passes the login guard before it opens the list.
 */
#include "shell/account/MailDialog.h"

#include <charconv>

#include "engine/gui/Controller.h"
#include "engine/gui/ListView.h"
#include "engine/storage/StoredSettings.h"
#include "shell/account/LoginUIManager.h"
#include "shell/framework/SDialogManager.h"
#include "shell/framework/Util.h"

namespace {

engine::gui::Panel* PanelOf(engine::gui::Panel* parent, std::string_view name) {
  return parent ? dynamic_cast<engine::gui::Panel*>(parent->GetChild(name)) : nullptr;
}

// A missing panel or controller is skipped, so callers can pass lookups unchecked.
void Page(engine::gui::Panel* panel, std::string_view controller, int page) {
  if (engine::gui::Controller* c = panel ? panel->GetController(controller) : nullptr) {
    c->SetSelectedIndex(page);
  }
}

}  // namespace

// The whole text must be one number, so "12a" gives "" just as an empty text does. Integer
// division drops the milliseconds: "1698740928123" is formatted from 1698740928.
std::string MailDialog::TimeText(const std::string& createTime) {
  int64_t ms = 0;
  const char* end = createTime.data() + createTime.size();
  const auto [ptr, ec] = std::from_chars(createTime.data(), end, ms);
  if (createTime.empty() || ec != std::errc() || ptr != end) return {};
  return Util::TimeStampFormat(ms / 1000);
}

void MailDialog::OnEnter() {
  engine::gui::Panel* content = contentPane();
  _list = content ? dynamic_cast<engine::gui::ListView*>(content->GetChild("list")) : nullptr;
  _type = content ? content->GetController("type") : nullptr;
  if (_list) {
    _list->itemRenderer = [this](int index, engine::gui::Widget& item) {
      ItemRenderer(index, item);
    };
  }
  if (_type) _type->SetSelectedIndex(0);
  // The reply can arrive after the player has closed the dialog, so isOpen is checked before any
  // widget changes.
  engine::Ref<MailDialog> self(this);
  WebPayManager::Instance().GetMailHistory([self](const std::vector<PayNetReward>& rewards) {
    if (MailDialog* live = self.get(); live && live->isOpen()) live->ListInit(rewards);
  });
}

void MailDialog::InitTouchListener() {
  AddButtonClick("Close", [this] { Close(); });
}

void MailDialog::ListInit(const std::vector<PayNetReward>& rewards) {
  if (_list == nullptr) return;
  // Stored before SetNumItems, because ItemRenderer reads _rewards by index.
  _rewards = rewards;
  if (_rewards.empty()) {
    if (_type) _type->SetSelectedIndex(1);
    return;
  }
  if (_type) _type->SetSelectedIndex(2);
  _list->SetNumItems(static_cast<int>(_rewards.size()));
}

void MailDialog::ItemRenderer(int index, engine::gui::Widget& item) {
  if (index < 0 || index >= static_cast<int>(_rewards.size())) return;
  const PayNetReward& reward = _rewards[static_cast<size_t>(index)];
  const int read = engine::Settings().GetInt(ReadKey(reward.orderId), 0);
  auto* row = dynamic_cast<engine::gui::Panel*>(&item);
  if (row == nullptr) return;
  if (engine::gui::Widget* time = row->GetChild("time")) time->SetText(TimeText(reward.createTime));
  // A mail without a stored mark reads as 0, which selects page 1, unread.
  Page(row, "state", read == 0 ? 1 : 0);
  Page(row, "open", 0);
  // A row can be rendered again for another index; without clearing, one click would open the old
  // mail too.
  row->onClick.Clear();
  row->onClick.Add([this, index, row](engine::gui::EventContext&) { OnRowClick(index, *row); });
}

void MailDialog::OnRowClick(int index, engine::gui::Widget& item) {
  if (index < 0 || index >= static_cast<int>(_rewards.size())) return;
  const PayNetReward reward = _rewards[static_cast<size_t>(index)];
  auto* row = dynamic_cast<engine::gui::Panel*>(&item);
  Page(row, "state", 0);
  engine::Settings().SetInt(ReadKey(reward.orderId), 1);
  engine::Settings().Save();
  Page(row, "open", 1);
  MailDataView* view = MailDataView::OpenDialog();
  if (view == nullptr) return;
  view->SetData(reward);
  // The callback runs when the view closes, after this function has returned, so it holds the row
  // through a Ref.
  engine::Ref<engine::gui::Panel> target(row);
  view->SetCallBack([target] { Page(target.get(), "open", 0); });
}

std::string MailDataView::ContentText(const PayNetReward& reward) {
  return "Your " + Util::Text(reward.amount) + "USD recharge contains " +
         std::to_string(reward.itemCount) + " " + reward.customize +
         ", which have been successfully sent to your corresponding game account. Please check "
         "it in time.Have a great gaming experience!";
}

void MailDataView::OnEnter() {
  engine::gui::Panel* com = PanelOf(contentPane(), "com");
  _contentTxt = com ? com->GetChild("contentTxt") : nullptr;
  Show();
}

void MailDataView::InitTouchListener() {
  AddButtonClick("Close", [this] { Close(); });
  AddButtonClick("com.CloseBack", [this] { Close(); });
}

// Show runs here and in OnEnter, so the text appears whichever of the two comes first.
void MailDataView::SetData(const PayNetReward& reward) {
  _reward = reward;
  _text = ContentText(reward);
  Show();
}

void MailDataView::Show() {
  if (_contentTxt) _contentTxt->SetText(_text);
}

void MailDataView::OnClose() {
  // Moved out first, so the callback runs once even if it closes the view again.
  std::function<void()> callBack = std::move(onCallBack);
  onCallBack = nullptr;
  if (callBack) callBack();
}

void OpenMail::Open() {
  if (!LoginUIManager::CheckValidBuy()) return;
  MailDialog::OpenDialog();
}
