#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/StoredSettings.h"

// A fresh engine with the object "Configs" under "App", as the start-up builds it, a captured log
// and empty in-memory settings. Tables created in a test die with its engine.
class ConfigsFixture : public ::testing::Test {
 protected:
  ConfigsFixture() {
    app = engine::Object::Create("App");
    engine::Object::DontDestroyOnLoad(app);
    configs = engine::Object::Create("Configs", app);
  }

  // The captured lines' texts, in order.
  std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : log->entries()) texts.push_back(entry.text);
    return texts;
  }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::Object* app = nullptr;
  engine::Object* configs = nullptr;
};
