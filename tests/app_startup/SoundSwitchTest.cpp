#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "foundation/AudioManager.h"
#include "foundation/Universe.h"
#include "progression/Player.h"
#include "progression/PlayerSettingsManager.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

using SoundSwitchTest = StartupFixture;

// The sound player reads the player's sound setting through the App at every call, and plays
// nothing while a reset has taken the App away.
TEST_F(SoundSwitchTest, SoundsFollowThePlayersSettingAndStopWithTheApp) {
  auto recording = std::make_unique<engine::RecordingAudioBackend>();
  engine::RecordingAudioBackend& backend = *recording;
  engine::AudioSystem::Get().SetBackend(std::move(recording));
  const engine::AudioClipPtr click = engine::ClipLibrary::Get().Register("Sounds/buttonClicked");
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  PlayerSettingsManager& settings = App::Instance().Player()->SettingsManager();
  ASSERT_TRUE(settings.SoundEnabled()) << "a new profile has sound on";

  AudioManager::Instance().PlaySound(click, 1);
  EXPECT_EQ(backend.Count("PlayVoice"), 1u) << backend.Describe();

  settings.SetSoundEnabled(false);
  AudioManager::Instance().PlaySound(click, 1);
  EXPECT_EQ(backend.Count("PlayVoice"), 1u) << backend.Describe();
  EXPECT_EQ(AudioManager::Instance().LastAssignSourceIndex(), 1);

  settings.SetSoundEnabled(true);
  AudioManager::Instance().PlaySound(click, 1);
  EXPECT_EQ(backend.Count("PlayVoice"), 2u) << backend.Describe();

  // Mid-reset: the App is gone and the sound must not build it again.
  Universe::Instance()->ResetSave();
  ASSERT_FALSE(App::IsCreated());
  AudioManager::Instance().PlaySound(click, 1);
  EXPECT_FALSE(App::IsCreated());
  EXPECT_EQ(backend.Count("PlayVoice"), 2u) << backend.Describe();
}

}  // namespace
