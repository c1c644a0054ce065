#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/storage/MemorySettings.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/App.h"
#include "foundation/TypeName.h"
#include "progression/InAppManager.h"
#include "screens/GameAppServices.h"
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

// Forwards App's build steps to the game's and writes down each one with what the App object
// holds at that moment: "<step> [components] [children]".
class RecordingServices final : public AppServices {
 public:
  explicit RecordingServices(std::vector<std::string>& log) : log_(log) {}

  MenuEventsPtr CreateMenuEvents() override {
    Note("MenuEvents");
    return inner_.CreateMenuEvents();
  }
  void CreateInAppManager() override {
    Note("InAppManager");
    inner_.CreateInAppManager();
  }
  void CreateGameMusicManager(engine::Object& app) override {
    Note("GameMusicManager");
    inner_.CreateGameMusicManager(app);
  }
  void CreateTimeManager(engine::Object& app) override {
    Note("TimeManager");
    inner_.CreateTimeManager(app);
  }
  void CreateCloud(engine::Object& app) override {
    Note("Cloud");
    inner_.CreateCloud(app);
  }
  engine::Ref<RewardFactory> CreateRewardFactory(engine::Object& app) override {
    Note("RewardFactory");
    return inner_.CreateRewardFactory(app);
  }
  engine::Ref<Player> CreatePlayer(engine::Object& app) override {
    Note("Player");
    auto player = inner_.CreatePlayer(app);
    Note("Player.Init done");
    return player;
  }
  bool IsBatterySavingEnabled(Player& player) override {
    Note("BatterySaving");
    return inner_.IsBatterySavingEnabled(player);
  }
  engine::Ref<CommonFXManager> CreateCommonFX(engine::Object& app, Player& player) override {
    Note("CommonFXManager");
    return inner_.CreateCommonFX(app, player);
  }
  void SetupAnalytics(Analytics& analytics, Player& player) override {
    Note("SetupAnalytics");
    inner_.SetupAnalytics(analytics, player);
  }
  void HealAndRepairAll(Player& player) override {
    ++mainMenuLoads;
    inner_.HealAndRepairAll(player);
  }
  void PlayMusicMenu() override { inner_.PlayMusicMenu(); }
  void SavePlayer(Player& player) override {
    Note("SavePlayer");
    inner_.SavePlayer(player);
  }
  void ResetCloud() override { inner_.ResetCloud(); }
  void StartCloudSyncFlow() override { inner_.StartCloudSyncFlow(); }
  engine::Event<>* CloudSyncFinishedEvent() override { return inner_.CloudSyncFinishedEvent(); }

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
    if (UserLoginObj* login = UserLoginObj::instance.get())
      s += login->isCanSignIn ? " signin" : " nosignin";
    s += " fps=" + std::to_string(engine::Time::targetFrameRate());
    return s;
  }

 private:
  void Note(const std::string& step) { log_.push_back(step + " " + Describe() + Flags()); }

  GameAppServices inner_;
  std::vector<std::string>& log_;
};

class StartupFixture : public ::testing::Test {
 protected:
  StartupFixture() { engine::SetSettings(nullptr); }
  ~StartupFixture() override {
    App::InstallServices(nullptr);
    engine::SetSettings(nullptr);
  }

  // The program's set-up, with the recorder in place of the game's services.
  void RegisterWithRecorder() {
    RegisterGameScenes(engine);
    App::InstallServices(std::make_unique<RecordingServices>(steps));
  }

  int ErrorCount() { return static_cast<int>(log.sink().Count(engine::LogLevel::Error)); }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedLogCapture log;
  std::vector<std::string> steps;
};
