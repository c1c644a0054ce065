#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"
#include "shell/framework/SPlayer.h"
#include "shell/sdk/Sdk.h"
#include "tests/support/UiTestDriver.h"

// An engine stepped at 1/60 s with the shell's loop started, the stored settings in memory, the
// account packages ("UserLogin", "Common") loaded from assets/ and a captured log.
class AccountUi : public ::testing::Test {
 protected:
  AccountUi() {
    sdk::Sdk::ResetForTest();
    engine::SetSettings(std::make_unique<engine::MemorySettings>());
    SPlayer::instance().CheckInit();
    EXPECT_NE(nullptr, engine::gui::Package::Add("UserLogin"));
    EXPECT_NE(nullptr, engine::gui::Package::Add("Common"));
    driver.Step();
  }
  ~AccountUi() override { sdk::Sdk::ResetForTest(); }

  void Frames(int n) { driver.Step(n); }
  // Frames until the time is at least `seconds` after now (1/60 s frames, rounded up).
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // A component of "UserLogin" on the stage.
  engine::gui::Panel* Content(const std::string& name) {
    auto* panel =
        dynamic_cast<engine::gui::Panel*>(engine::gui::Package::CreateObject("UserLogin", name));
    if (panel) engine::gui::Root::inst().AddChild(*panel);
    return panel;
  }
  size_t LinesWith(const std::string& part) {
    size_t n = 0;
    for (const auto& e : log->entries())
      if (e.text.find(part) != std::string::npos) ++n;
    return n;
  }

  engine::ScopedLogCapture log;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::UiTestDriver ui{driver};
};
