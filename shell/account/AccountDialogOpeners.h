#pragma once

// Puts the account dialogs where the rest of the shell opens them: the guards in front of web
// payment and the mail button (the registration guide, the login dialog). Once per run, with
// the login bootstrap.
class AccountDialogOpeners final {
 public:
  static void Install();
};
