/*
 * Gives LoginUIManager a callback for each of two guard dialogs; nothing opens here, a dialog
 * appears when its stored callback is run.
 */
#include "shell/account/AccountDialogOpeners.h"

#include "shell/account/LoginDialog.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/RegisterGuideDialog.h"

void AccountDialogOpeners::Install() {
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::RegisterGuide,
                                       [] { RegisterGuideDialog::OpenDialog(); });
  LoginUIManager::SetGuardDialogOpener(LoginUIManager::GuardDialog::Login,
                                       [] { LoginDialog::OpenDialog(); });
}
