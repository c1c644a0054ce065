/*
 * Shows the address handed over by the caller and passes the player's yes or no back through a
 * callback.
 */
#include "shell/account/RegisterEmailConfirmDialog.h"

void RegisterEmailConfirmDialog::InitData(const Args& args) {
  _email = TryGetArgs<std::string>(&args, 0, "");
  _callBack = TryGetArgs<std::function<void(bool)>>(&args, 1, nullptr);
}

void RegisterEmailConfirmDialog::OnEnter() { names()["email"].SetText(_email); }

void RegisterEmailConfirmDialog::InitTouchListener() {
  AddButtonClick(
      "confirm", [this] { Answer(true); }, 1);
  AddButtonClick(
      "modify", [this] { Answer(false); }, 1);
}

void RegisterEmailConfirmDialog::Answer(bool confirmed) {
  Close();
  // Taken out and cleared before the call, so a second click finds no callback and reports
  // nothing.
  std::function<void(bool)> callBack = std::move(_callBack);
  _callBack = nullptr;
  if (callBack) callBack(confirmed);
}
