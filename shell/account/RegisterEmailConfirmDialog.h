#pragma once

#include <functional>
#include <string>

#include "shell/account/LoadingDialog.h"

// Shows the e-mail once more before registering. Arguments: the e-mail, then a
// std::function<void(bool)> told true to confirm and false to change it (once).
class RegisterEmailConfirmDialog final : public LoadingDialogX<RegisterEmailConfirmDialog> {
 public:
  static constexpr const char* kShortName = "RegisterEmailConfirmDialog";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "邮箱确认弹窗", FixMode::Center); }
  void InitData(const Args& args) override;
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override;

 private:
  void Answer(bool confirmed);

  std::string _email;
  std::function<void(bool)> _callBack;
};
