#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "foundation/App.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "screens/GameScenes.h"
#include "screens/MenuEvents.h"
#include "screens/UIAppCanvas.h"
#include "screens/templates/HomeTemplates.h"
#include "tests/support/UiTestDriver.h"

// The game booted headless into the scene "Game" at a fixed 60 frames per second, its sounds on
// the recording back end, the log captured.
class ScreensFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recording = std::make_unique<engine::RecordingAudioBackend>();
    audio = recording.get();
    engine::AudioSystem::Get().SetBackend(std::move(recording));
    RegisterGameScenes(engine);
    HomeTemplates::SetBuildsMenu(withMenu);
    engine.LoadSceneNow("Boot");
    ASSERT_TRUE(driver.RunUntil([this] { return engine.activeSceneName() == "Game"; }, 10));
    canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
    ASSERT_NE(canvas, nullptr);
    audio->Clear();
    log->Clear();
  }

  Player& player() { return *App::Instance().Player(); }
  MenuEvents& menuEvents() { return *App::Instance().MenuEvents(); }
  engine::Object& canvasObject() { return canvas->gameObject(); }

  // The clips played as one-off sounds (voices), in order.
  std::vector<std::string> Voices() const {
    std::vector<std::string> clips;
    for (const auto& call : audio->Of("PlayVoice")) clips.push_back(call.clip);
    return clips;
  }
  size_t Warnings() { return log->Count(engine::LogLevel::Warning); }

  // The scene's menu (the home panel and all under it); off, a screen is tested on the bare canvas.
  bool withMenu = false;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::UiTestDriver ui{driver};
  engine::ScopedLogCapture log;
  engine::RecordingAudioBackend* audio = nullptr;
  UIAppCanvas* canvas = nullptr;
};
