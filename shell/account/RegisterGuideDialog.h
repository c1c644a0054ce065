#pragma once

#include "shell/account/LoadingDialog.h"

// Invites a player without a stored account to sign up.
class RegisterGuideDialog final : public LoadingDialogX<RegisterGuideDialog> {
 public:
  static constexpr const char* kShortName = "RegisterGuideDialog";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "注册引导", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;
};
