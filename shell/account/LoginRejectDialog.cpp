/*
 * Connects the link and the close button of the dialog to their actions.
 */
#include "shell/account/LoginRejectDialog.h"

#include "engine/gui/RichTextField.h"
#include "shell/sdk/Sdk.h"

void LoginRejectDialog::InitTouchListener() {
  if (auto* message = names()["message"].asRichTextField())
    message->onClickLink.Add([](const std::string& link) {
      if (link == "l1") sdk::Sdk::Jump2TermsUse("");
    });
  AddButtonClick("closeButton", [this] {
    // Runs before Close, while the dialog is still open; an unset action is skipped.
    if (closeAction) closeAction();
    Close();
  });
}
