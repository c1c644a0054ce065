#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/MixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL's dummy audio driver mixes for real without a sound card.
struct DummyAudio {
  DummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(MixerAudioBackend, PlaysVoicesOnPooledChannelsAndStopsThem) {
  DummyAudio dummy;
  MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.Open());
  const AudioClip click("Sounds/buttonClick", 2.0f);
  const AudioClip loop("Sounds/engineLoop", 1.0f);
  mixer.PlayVoice(1, click, 1, 1, false);
  mixer.PlayVoice(2, loop, 0.5f, 1, true);
  EXPECT_EQ(mixer.playingChannels(), 2);
  EXPECT_EQ(mixer.cachedClips(), 2u);
  // More voices than channels: the pool cuts an old one instead of dropping the new one.
  const int last = 3 + MixerAudioBackend::kChannels + 5;
  for (int v = 3; v <= last; ++v) mixer.PlayVoice(v, click, 1, 1, false);
  const int full = mixer.playingChannels();
  EXPECT_GE(full, MixerAudioBackend::kChannels - 2);
  EXPECT_LE(full, MixerAudioBackend::kChannels - 1) << "one channel is the music's";
  EXPECT_EQ(mixer.cachedClips(), 2u) << "a clip is made once";
  mixer.StopVoice(1);  // cut long ago: must not stop whoever has its channel now
  EXPECT_EQ(mixer.playingChannels(), full);
  mixer.StopVoice(last);  // the newest has a channel of its own
  EXPECT_EQ(mixer.playingChannels(), full - 1);
}

TEST(MixerAudioBackend, ApplicationPauseHoldsEverythingAndKeepsTheEnginesOwnPauses) {
  DummyAudio dummy;
  MixerAudioBackend mixer;
  ASSERT_TRUE(mixer.Open());
  const AudioClip a("Sounds/levelUp", 3.0f);
  mixer.PlayVoice(1, a, 1, 1, false);
  mixer.PlayVoice(2, a, 1, 1, false);
  mixer.PauseVoice(2);
  mixer.PlayMusic(1, AudioClip("Music/musicMenu", 4.0f), 1, true, 0.5f);
  EXPECT_EQ(mixer.playingChannels(), 3) << "paused channels still count as playing";
  mixer.SetApplicationPaused(true);
  mixer.PlayVoice(3, a, 1, 1, false);  // started while away: held as well
  mixer.SetApplicationPaused(false);
  // Voice 2 stays paused: stopping the others leaves it, and resuming it works.
  mixer.StopVoice(1);
  mixer.StopVoice(3);
  mixer.StopMusic(1, 0);
  EXPECT_EQ(mixer.playingChannels(), 1);
  mixer.ResumeVoice(2);
  mixer.StopVoice(2);
  EXPECT_EQ(mixer.playingChannels(), 0);
}

TEST(MixerAudioBackend, WithoutADeviceItWarnsOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ScopedLogCapture log;
  {
    MixerAudioBackend mixer;
    EXPECT_FALSE(mixer.Open());
    const AudioClip a("Sounds/levelUp", 1.0f);
    mixer.PlayVoice(1, a, 1, 1, false);
    mixer.PlayMusic(1, a, 1, true, 1);
    mixer.SetApplicationPaused(true);
    mixer.SetMasterVolume(0.5f);
    mixer.StopMusic(1, 1);
    EXPECT_EQ(mixer.playingChannels(), 0);
  }
  EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log->ContainsSubstring("Failed to open audio device 'default': "));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A device that the driver refuses: the try fails, the subsystem goes down behind the caller's
// back, and nothing of it is left to trouble the next open.
TEST(MixerAudioBackend, AFailedTryLeavesNothingBehindForTheNextOpen) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "rb-no-such-device", 1);
  {
    ScopedLogCapture log;
    MixerAudioBackend refused;
    EXPECT_FALSE(refused.Open());
    EXPECT_EQ(log->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log->ContainsSubstring("Failed to open audio device 'default': "));
    refused.PlayVoice(1, AudioClip("Sounds/levelUp", 1.0f), 1, 1, false);
    EXPECT_EQ(refused.playingChannels(), 0);
  }
  unsetenv("AUDIODEV");
  DummyAudio dummy;
  {
    MixerAudioBackend mixer;
    ASSERT_TRUE(mixer.Open());
    mixer.PlayVoice(1, AudioClip("Sounds/levelUp", 1.0f), 1, 1, false);
    EXPECT_EQ(mixer.playingChannels(), 1);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "every open's subsystem reference is returned";
}

// Opened on a thread of its own: a call made before the outcome is known waits for it, so
// nothing the engine asks for in the meantime is lost, and a refusal warns once.
TEST(MixerAudioBackend, OpenedInTheBackgroundACallWaitsForTheOutcome) {
  struct Case {
    const char* what;
    const char* driver;
    const char* device;  // null: the default
    bool opens;
  };
  const Case cases[] = {
      {"a device", "dummy", nullptr, true},
      {"a refused device", "alsa", "rb-no-such-device", false},
  };
  for (const Case& k : cases) {
    setenv("SDL_AUDIODRIVER", k.driver, 1);
    if (k.device)
      setenv("AUDIODEV", k.device, 1);
    else
      unsetenv("AUDIODEV");
    ScopedLogCapture log;
    {
      MixerAudioBackend mixer;
      mixer.OpenInBackground();
      mixer.PlayVoice(1, AudioClip("Sounds/levelUp", 1.0f), 1, 1, false);
      EXPECT_EQ(mixer.playingChannels(), k.opens ? 1 : 0) << k.what;
      EXPECT_EQ(mixer.isOpen(), k.opens) << k.what;
      mixer.Poll();
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), k.opens ? 0u : 1u) << k.what;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << k.what;
  }
  unsetenv("AUDIODEV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
