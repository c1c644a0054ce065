/*
 * Runs the optional callback from the arguments after closing by either button, moving it out of
 * the field first so that it cannot run twice.
 */
#include "shell/account/NoNetWorkDialog.h"

void NoNetWorkDialog::InitData(const Args& args) {
  _callBack = TryGetArgs<std::function<void()>>(&args, 0, nullptr);
}

void NoNetWorkDialog::InitTouchListener() {
  AddButtonClick("ok", [this] { CloseAndCallBack(); });
  AddButtonClick("closeButton", [this] { CloseAndCallBack(); });
}

void NoNetWorkDialog::CloseAndCallBack() {
  Close();
  std::function<void()> callBack = std::move(_callBack);
  _callBack = nullptr;
  if (callBack) callBack();
}
