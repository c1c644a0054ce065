/*
 * Shows the count and icon of one reward. SetData and OnEnter may come in either order: both end
 * in Show, which fills in just the widgets already found.
 */
#include "shell/account/RewardView.h"

#include "engine/gui/Panel.h"

void RewardView::OnConstruct() { SetContentWith("UserLogin", "RewardView", FixMode::Center); }

void RewardView::OnEnter() {
  engine::gui::Panel* content = contentPane();
  auto* com = content ? dynamic_cast<engine::gui::Panel*>(content->GetChild("com")) : nullptr;
  if (com == nullptr) return;
  _num = com->GetChild("num");
  _icon = com->GetChild("icon");
  AddButtonClick(com->GetChild("Close"), [this] { Close(); });
  Show();
}

void RewardView::SetData(const PayNetReward& reward) {
  _reward = reward;
  Show();
}

void RewardView::Show() {
  if (_num) _num->SetText(std::to_string(_reward.itemCount));
  if (_icon) _icon->SetIcon(_reward.iconUrl);
}
