#pragma once

#include <functional>

#include "shell/account/LoadingDialog.h"

// Asks before the account is deleted. The opener sets the callback: true for "DELETE", false
// for "Cancel" and "closeButton"; it runs at most once.
class AccountDeletionDialog final : public LoadingDialogX<AccountDeletionDialog> {
 public:
  static constexpr const char* kShortName = "AccountDeletionDialog";

  std::function<void(bool)> _onCallBack;
  void SetCallBack(std::function<void(bool)> callBack) { _onCallBack = std::move(callBack); }

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "ErTips", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override {}
  void InitTouchListener() override;

 private:
  void Answer(bool deleteIt);
};
