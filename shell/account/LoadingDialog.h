#pragma once

#include <string>

#include "shell/framework/SDialog.h"
#include "shell/framework/SDialogManager.h"

// The base of the account shell's dialogs: content from a component of a UI package, nothing
// to do on leaving.
class LoadingDialog : public SDialog {
 public:
  static constexpr const char* kPackage = "UserLogin";

  // The content in full-screen fit mode.
  void SetContentFullWith(const std::string& pkgName, const std::string& resName) {
    SetContentWith(pkgName, resName, FixMode::Full);
  }

 protected:
  void OnExit() override {}
};

// An account dialog of class T (naming its key kShortName), opened through the dialog manager:
// an open one of the class is reused.
template <class T>
class LoadingDialogX : public LoadingDialog {
 public:
  static T* OpenDialog(const Args* args = nullptr) {
    return SDialogManager::instance().OpenDialog<T>(args);
  }
  static T* OpenDialog(const Args& args) { return OpenDialog(&args); }
  static T* GetDialog() { return SDialogManager::instance().GetDialog<T>(); }
  static bool isShowing() { return SDialogManager::instance().HasDialog<T>(); }
  std::string shortName() const override { return T::kShortName; }
};
