#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/App.h"
#include "foundation/TypeName.h"
#include "progression/InAppManager.h"
#include "screens/GameScenes.h"
#include "shell/account/UserLoginObj.h"

// In-memory settings that count flushes and reads of one key.
class CountingSettings final : public engine::StoredSettings {
 public:
  explicit CountingSettings(std::string watchedKey) : watched_(std::move(watchedKey)) {}
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  int GetInt(std::string_view key, int d = 0) const override { return inner_.GetInt(key, d); }
  float GetFloat(std::string_view key, float d = 0) const override {
    return inner_.GetFloat(key, d);
  }
  std::string GetString(std::string_view key, std::string d = "") const override {
    if (key == watched_) ++reads;
    return inner_.GetString(key, std::move(d));
  }
  void SetInt(std::string_view key, int v) override { inner_.SetInt(key, v); }
  void SetFloat(std::string_view key, float v) override { inner_.SetFloat(key, v); }
  void SetString(std::string_view key, std::string_view v) override { inner_.SetString(key, v); }
  void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
  void DeleteAll() override { inner_.DeleteAll(); }
  bool Save() override {
    ++saves;
    return true;
  }

  mutable int reads = 0;
  int saves = 0;

 private:
  engine::MemorySettings inner_;
  std::string watched_;
};

// Writes down each build step as it starts, with what the App object holds at that moment:
// "<step> [components] [children] flags"; "Player.Init done ..." when the player's step returns.
// It also hears App's requests: a save ("SavePlayer") and main-menu loads.
class StepRecorder final {
 public:
  StepRecorder(engine::Engine& engine, std::vector<std::string>& log) : log_(log) {
    auto& steps = engine.Service<engine::Composition>();
    steps.StepStarted.Add([this](std::string_view step) { Note(std::string(step)); });
    steps.StepFinished.Add([this](std::string_view step) {
      if (step == "Player") Note("Player.Init done");
      // Each new App gets a new hub: listen to it as soon as it exists.
      if (step == "AppEvents") {
        AppEvents& events = App::Instance().Events();
        events.SaveRequestedEvent.Add([this] { Note("SavePlayer"); });
        events.MainMenuLoadingEvent.Add([this] { ++mainMenuLoads; });
      }
    });
  }

  // Loads of the main menu (each heals and repairs first).
  int mainMenuLoads = 0;

  // The App object's components and children, e.g. "[App,Analytics] [Configs]".
  static std::string Describe() {
    if (!App::IsCreated()) return "(no app)";
    const engine::Object& o = App::Instance().gameObject();
    std::string s = "[";
    for (size_t i = 0; i < o.components().size(); ++i) {
      const engine::Component& c = *o.components()[i];
      s += (i ? "," : "") + TypeName(typeid(c));
    }
    s += "] [";
    for (size_t i = 0; i < o.childCount(); ++i) s += (i ? "," : "") + o.GetChild(i)->name();
    return s + "]";
  }

  // What the step sees besides the App object.
  static std::string Flags() {
    std::string s;
    if (App::IsCreated() && App::Instance().MenuEvents()) s += " menu";
    if (InAppManager::IsCreated()) s += " iap";
    if (UserLoginObj* login = UserLoginObj::instance())
      s += login->isCanSignIn ? " signin" : " nosignin";
    s += " fps=" + std::to_string(engine::Time::targetFrameRate());
    return s;
  }

 private:
  void Note(const std::string& step) { log_.push_back(step + " " + Describe() + Flags()); }

  std::vector<std::string>& log_;
};

class StartupFixture : public ::testing::Test {
 protected:
  // The program's set-up, with the recorder listening to the build.
  void RegisterWithRecorder() { RegisterGameScenes(engine); }

  int ErrorCount() { return static_cast<int>(log.sink().Count(engine::LogLevel::Error)); }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  std::vector<std::string> steps;
  StepRecorder recorder{engine, steps};
};
