/*
 * Wires the three buttons to Answer, which closes the dialog before reporting the choice.
 */
#include "shell/account/AccountDeletionDialog.h"

void AccountDeletionDialog::InitTouchListener() {
  AddButtonClick("Cancel", [this] { Answer(false); });
  AddButtonClick("closeButton", [this] { Answer(false); });
  AddButtonClick("DELETE", [this] { Answer(true); });
}

void AccountDeletionDialog::Answer(bool deleteIt) {
  Close();
  // Moved out and cleared before the call, so a second answer finds none.
  std::function<void(bool)> callBack = std::move(_onCallBack);
  _onCallBack = nullptr;
  if (callBack) callBack(deleteIt);
}
