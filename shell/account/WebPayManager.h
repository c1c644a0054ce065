#pragma once

#include "shell/framework/SSingleton.h"

// The shell's web-payment manager. The game only pushes its ruby total here.
// The first access (Instance) creates it on an object of its own kept across loads.
class WebPayManager final : public SSingleton<WebPayManager> {
 public:
  // Keeps the ruby total for the server wallet and returns at once; the wallet upload request
  // comes with the account work.
  void SaveGemNum(int total);

  int lastGemTotal() const { return _lastGemTotal; }
  int gemPushes() const { return _gemPushes; }

 private:
  int _lastGemTotal = 0;
  int _gemPushes = 0;
};
