#pragma once

#include "shell/account/LoadingDialog.h"

// The waiting dialog over an account request: opened by hand, not through the manager, so it
// hides the hide list without stopping the shell's loop. While it is open the whole UI root
// takes no touches.
class LoginRequesting final : public LoadingDialog {
 public:
  static constexpr const char* kShortName = "LoginRequesting";
  static constexpr const char* kShowTransition = "show";

  // A second show while one is open does nothing; a hide without one does nothing.
  static void ShowRequestingTips();
  static void HideRequestingTips();
  static LoginRequesting* current();

  std::string shortName() const override { return kShortName; }

 protected:
  bool useContentAnimation() const override { return true; }
  void OnConstruct() override;
  void OnInit() override {}
  void OnEnter() override;
  void InitTouchListener() override {}
};
