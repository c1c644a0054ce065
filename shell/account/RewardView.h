#pragma once

#include "shell/account/WebPayManager.h"
#include "shell/framework/SDialogX.h"

// The popup of a claimed pay reward: "RewardView" of the package "UserLogin", centred; its "com"
// holds the count "num", the icon loader "icon" and the button "Close". One instance: several
// rewards in one claim leave it showing the last.
class RewardView final : public SDialogX<RewardView> {
 public:
  static constexpr const char* kShortName = "RewardView";

  void SetData(const PayNetReward& reward);
  const PayNetReward& reward() const { return _reward; }

 protected:
  void OnConstruct() override;
  void OnInit() override {}
  void OnEnter() override;
  void OnExit() override {}
  void InitTouchListener() override {}

 private:
  void Show();

  PayNetReward _reward;
  engine::gui::Widget* _num = nullptr;
  engine::gui::Widget* _icon = nullptr;
};
