#pragma once

// The step after every login from a dialog: the server wallet's content sets the player's
// rubies; an answer without client data leaves them as they are.
class AccountWallet final {
 public:
  static void LoadRubies();
};
