#pragma once

#include <string>

#include "shell/framework/SDialog.h"
#include "shell/framework/SDialogManager.h"

// A dialog of class T (which names its short name kShortName), opened by the manager.
template <class T>
class SDialogX : public SDialog {
 public:
  static T* OpenDialog(const Args* args = nullptr) {
    return SDialogManager::instance().OpenDialog<T>(args);
  }
  static bool isShowing() { return SDialogManager::instance().HasDialog<T>(); }
  std::string shortName() const override { return T::kShortName; }
};
