#pragma once

#include "shell/account/LoadingDialog.h"

// The pay flow's network waiting dialog: "NetLoading" of "UserLogin", centred, nothing else.
class NetLoadingDialog final : public LoadingDialogX<NetLoadingDialog> {
 public:
  static constexpr const char* kShortName = "NetLoadingDialog";

 protected:
  void OnConstruct() override { SetContentWith(kPackage, "NetLoading", FixMode::Center); }
  void OnInit() override {}
  void OnEnter() override {}
  void InitTouchListener() override {}
};
