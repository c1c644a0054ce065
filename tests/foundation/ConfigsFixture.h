#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"

// A fresh engine with the object "Configs" under "App", as the start-up builds it, a captured log,
// empty in-memory settings and no program configuration. Tables created in a test die with its
// engine.
class ConfigsFixture : public ::testing::Test {
 protected:
  ConfigsFixture() {
    engine::SetSettings(nullptr);
    ConfigLoaderSettings::Install({});
    app = engine::Object::Create("App");
    engine::Object::DontDestroyOnLoad(app);
    configs = engine::Object::Create("Configs", app);
  }
  ~ConfigsFixture() override {
    engine::SetSettings(nullptr);
    ConfigLoaderSettings::Install({});
  }
  // Sets one key of the program's configuration.
  static void Configure(const std::string& key, const std::string& value) {
    ConfigLoaderSettings settings = ConfigLoaderSettings::Current();
    settings.Set(key, value);
    ConfigLoaderSettings::Install(std::move(settings));
  }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  engine::Object* app = nullptr;
  engine::Object* configs = nullptr;
};
