#pragma once

#include "engine/core/Object.h"

// The analytics front on the App object. This is the start-up's part of it: App sets it up on
// its first frame, which reports the boot. The event listener and the sinks (loot, level and
// battle events) come with the analytics work that fills in Setup.
class Analytics final : public engine::Component {
 public:
  // Reports the boot; returns itself.
  Analytics& Setup();
  void OnBoot();

  bool IsSetUp() const { return _setUp; }
  int BootReports() const { return _bootReports; }

 private:
  bool _setUp = false;
  int _bootReports = 0;
};
