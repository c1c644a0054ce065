/*
 * Fills the app's name into the invitation and leads from the sign-up button to the registration
 * dialog, closing itself first.
 */
#include "shell/account/RegisterGuideDialog.h"

#include "engine/gui/TextField.h"
#include "shell/account/RegisterDialog.h"
#include "shell/sdk/Sdk.h"

void RegisterGuideDialog::OnEnter() {
  if (auto* text = names()["text"].asTextField()) {
    text->SetVar("name", sdk::Sdk::GetAppName());
    text->FlushVars();
  }
}

void RegisterGuideDialog::InitTouchListener() {
  AddButtonClick("closeBtn", [this] { Close(); });
  AddButtonClick("signUpBtn", [this] {
    Close();
    RegisterDialog::OpenDialog();
  });
}
