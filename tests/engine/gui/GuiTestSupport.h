#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/UiTestDriver.h"

// Reads a package from tests/fixtures/shell/ instead of the assets.
inline std::optional<std::string> FixturePackage(const std::string& name) {
  std::ifstream in(std::string(RB_FIXTURES_DIR) + "/shell/" + name + ".json");
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One headless engine with the Demo package loaded.
class GuiTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::UiTestDriver ui{driver};

  void SetUp() override { ASSERT_NE(nullptr, engine::gui::Package::Add("Demo", FixturePackage)); }

  static engine::gui::Root& root() { return engine::gui::Root::inst(); }
  // A Demo component on the root.
  static engine::gui::Panel& Show(const char* name) {
    auto* p = dynamic_cast<engine::gui::Panel*>(engine::gui::Package::CreateObject("Demo", name));
    EXPECT_NE(nullptr, p) << name;
    root().AddChild(*p);
    return *p;
  }
  // Stage coordinates (y down) to the screen space the input uses (y up).
  static engine::Vec2 ToScreen(engine::Vec2 stage) {
    return {stage.x, engine::UiEventSystem::Get().screenSize().y - stage.y};
  }
};

inline std::string Str(engine::Vec2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

inline void ExpectNear(engine::Vec2 want, engine::Vec2 got, const std::string& what,
                       float eps = 1e-3f) {
  EXPECT_TRUE(std::fabs(want.x - got.x) < eps && std::fabs(want.y - got.y) < eps)
      << what << ": want " << Str(want) << " got " << Str(got);
}
