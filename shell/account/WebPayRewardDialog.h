#pragma once

#include "shell/framework/SDialogX.h"

// The reward of a web-shop good (its id the argument): its icon and count ("+∞" for an
// unlimited one), closing itself once, 2 seconds after it opened.
class WebPayRewardDialog final : public SDialogX<WebPayRewardDialog> {
 public:
  static constexpr const char* kShortName = "WebPayRewardDialog";
  static constexpr float kCloseSeconds = 2;

 protected:
  bool useContentAnimation() const override { return true; }
  void OnConstruct() override { SetContentWith("UserLogin", "内购奖励", FixMode::Center); }
  void InitData(const Args& args) override { _goodsId = TryGetArgs<int>(&args, 0, -1); }
  void OnInit() override {}
  void OnEnter() override;
  void OnExit() override {}
  void InitTouchListener() override {}

 private:
  int _goodsId = -1;
  bool _closing = false;
};
