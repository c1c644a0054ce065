/*
 * Checks how long audio sources play and what they tell the back end, using a recorder in place of
 * real sound. Each test builds an AudioScene first, because that creates the engine and installs
 * the recorder, and then moves time on in 0.1 s steps. Lengths are therefore counted in frames,
 * and a held source is told from an ended one by stepping past its length. The recorded calls are
 * read back by name, in order, to see which voice was started, paused, changed or stopped.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {
// Play on awake is off unless asked for, so a test decides itself when sound starts. Setting it
// after AddComponent is early enough, because the source starts only with the next step.
engine::AudioSource* Source(const char* name, bool playOnAwake = false) {
  auto* s = engine::Object::Create(name)->AddComponent<engine::AudioSource>();
  s->SetPlayOnAwake(playOnAwake);
  return s;
}
// Frames until the source stops playing, at most limit.
int FramesUntilSilent(AudioScene& a, engine::AudioSource* s, int limit = 100) {
  // Steps before it looks, so a source that ends in the very first frame gives 1, not 0.
  for (int i = 1; i <= limit; ++i) {
    a.driver.Step();
    if (!s->isPlaying()) return i;
  }
  // Still playing after limit frames: -1 equals no expected count, so the test fails instead of
  // running on forever.
  return -1;
}
}  // namespace

TEST(AudioSource, PlaysForTheClipLengthOverPitchInEngineTime) {
  struct Case {
    const char* what;
    float length, pitch, timeScale;
    // Length / pitch / 0.1 s: a clip of 0.5 s at pitch 0.5 lasts 1 s, which is 10 frames. The time
    // scale has no part in it, and an empty clip still needs one step to be seen as ended.
    int frames;
  } cases[] = {
      {"1 s at pitch 1", 1, 1, 1, 10},
      {"1 s at pitch 2", 1, 2, 1, 5},
      {"0.5 s at half speed", 0.5f, 0.5f, 1, 10},
      {"time scale does not slow sound", 1, 1, 0.25f, 10},
      {"empty clip ends at the first frame after", 0, 1, 1, 1},
  };
  for (const auto& c : cases) {
    AudioScene a;
    engine::Time::SetTimeScale(c.timeScale);
    auto* s = Source("sfx");
    s->SetClip(a.Clip("Sounds/hit", c.length));
    s->SetPitch(c.pitch);
    // Lets the source go through its first frame in silence, so the count begins at Play().
    a.driver.Step();
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << c.what;
    EXPECT_EQ(c.frames, FramesUntilSilent(a, s)) << c.what;
    const auto plays = a.backend->Of("PlayVoice");
    ASSERT_EQ(1u, plays.size()) << c.what << "\n" << a.backend->Describe();
    EXPECT_EQ("Sounds/hit", plays[0].clip);
    EXPECT_EQ(c.pitch, plays[0].pitch);
    EXPECT_EQ(1u, a.backend->Count("StopVoice")) << c.what << ": the end is told to the back end";
  }
}

TEST(AudioSource, LoopingPlaysOnAndStopPauseAndOneShotsBehave) {
  AudioScene a;
  auto* s = Source("music");
  s->SetClip(a.Clip("Sounds/loop", 0.3f));
  s->SetLoop(true);
  s->Play();
  // 2 s, more than six times the clip's 0.3 s.
  a.driver.Step(20);
  EXPECT_TRUE(s->isPlaying()) << "looping never ends by itself";

  s->PlayOneShot(a.Clip("Sounds/ding", 0.5f), 0.5f);
  s->SetVolume(0.8f);
  // One call for each voice, the main clip first: 0.8, then 0.8 * 0.5 = 0.4 for the one-shot.
  const auto vols = a.backend->Of("SetVoiceVolume");
  ASSERT_EQ(2u, vols.size()) << a.backend->Describe();
  EXPECT_FLOAT_EQ(0.8f, vols[0].volume);
  EXPECT_FLOAT_EQ(0.4f, vols[1].volume) << "a one-shot keeps its scale";

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(2u, a.backend->Count("PauseVoice"));
  // 2 s is longer than the one-shot's 0.5 s. If its time ran on during the pause, it would end
  // here and only one voice would be resumed.
  a.driver.Step(20);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(2u, a.backend->Count("ResumeVoice"));
  // 0.3 s of the one-shot's 0.5 s, so it is still playing when the main clip restarts and when
  // Stop() comes. From here the stops are counted as differences: one for the restart, two more
  // for Stop().
  a.driver.Step(3);
  const size_t stopsBefore = a.backend->Count("StopVoice");
  s->Play();  // restarts the main clip, the one-shot goes on
  EXPECT_EQ(stopsBefore + 1, a.backend->Count("StopVoice"));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(stopsBefore + 3, a.backend->Count("StopVoice"))
      << "Stop ends the clip and the one-shot\n"
      << a.backend->Describe();
}

TEST(AudioSource, PlayOnAwakeStartsWithTheSourceAndSwitchingOffStops) {
  AudioScene a;
  auto* s = Source("ambient", true);
  s->SetClip(a.Clip("Sounds/wind", 5));
  EXPECT_FALSE(s->isPlaying()) << "settings made after AddComponent still count";
  a.driver.Step();
  EXPECT_TRUE(s->isPlaying());
  // Switching the source off and on works at once, with no step between.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(1u, a.backend->Count("StopVoice"));
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying()) << "on again: plays again";
  // Destroying the object must also end its voice, or the back end would play on for a source that
  // no longer exists.
  engine::Object::DestroyImmediate(&s->gameObject());
  EXPECT_EQ(2u, a.backend->Count("StopVoice"));

  engine::ScopedLogCapture log;
  auto* none = Source("none");
  none->Play();
  EXPECT_TRUE(log->Contains("Failed to play audio source 'none': no clip"));
  EXPECT_FALSE(none->isPlaying());
}

TEST(AudioListener, PauseHoldsSourcesThatDoNotIgnoreIt) {
  AudioScene a;
  auto* sfx = Source("sfx");
  sfx->SetClip(a.Clip("Sounds/long", 1));
  auto* ui = Source("ui");
  ui->SetClip(a.Clip("Sounds/click", 1));
  ui->SetIgnoreListenerPause(true);
  sfx->Play();
  ui->Play();
  // Half of each 1 s clip is played before the pause.
  a.driver.Step(5);

  engine::AudioListener::SetPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  const auto pauses = a.backend->Of("PauseVoice");
  ASSERT_EQ(1u, pauses.size()) << a.backend->Describe();
  EXPECT_EQ(a.backend->Of("PlayVoice")[0].id, pauses[0].id)
      << "only the source that follows the pause";
  // 3 s: far more than the half second either source has left, so only a source whose time stands
  // still can survive it.
  a.driver.Step(30);
  EXPECT_TRUE(sfx->isPlaying()) << "held, not ended: its time stood still";
  EXPECT_FALSE(ui->isPlaying()) << "the ignoring source went on and ended";

  auto* late = Source("late");
  late->SetClip(a.Clip("Sounds/late", 0.2f));
  late->Play();
  EXPECT_EQ(2u, a.backend->Count("PauseVoice")) << "started during the pause: starts held";

  engine::AudioListener::SetPause(false);
  EXPECT_EQ(2u, a.backend->Count("ResumeVoice"));
  EXPECT_EQ(5, FramesUntilSilent(a, sfx)) << "the remaining half second";
  // Its 0.2 s began to count when the pause ended, so it ran out during the five frames above.
  EXPECT_FALSE(late->isPlaying());

  // The volume is limited to 1, and the back end gets the limited value.
  engine::AudioListener::SetVolume(1.5f);
  EXPECT_EQ(1.0f, engine::AudioListener::volume());
  EXPECT_EQ(1.0f, a.backend->Of("SetMasterVolume").back().volume);
}

TEST(AudioSource, APlayingClipFollowsAChangeOfPitch) {
  // 0.1 s frames; the change comes after `before` frames of play.
  struct Case {
    const char* what;
    float length, pitch;
    int before;
    float newPitch;
    // What is left of the clip over the new pitch, rounded up to whole frames. In the first case 1
    // - 0.5 = 0.5 s of clip at pitch 2 takes 0.25 s, so 3 frames; in the second 1 - 0.2 * 2 = 0.6
    // s at pitch 1 takes 6.
    int framesLeft;
  } cases[] = {
      {"1 s at 1, doubled after half: 0.25 s left", 1, 1, 5, 2, 3},
      {"1 s at 2, back to 1 after 0.2 s: 0.6 s left", 1, 2, 2, 1, 6},
      {"1 s at 1, halved after half: 1 s left", 1, 1, 5, 0.5f, 10},
  };
  for (const auto& c : cases) {
    AudioScene a;
    auto* s = Source("sfx");
    s->SetClip(a.Clip("Sounds/hit", c.length));
    s->SetPitch(c.pitch);
    s->Play();
    a.driver.Step(c.before);
    s->SetPitch(c.newPitch);
    EXPECT_EQ(c.newPitch, s->pitch()) << c.what;
    const auto changes = a.backend->Of("SetVoicePitch");
    // Just one change: the pitch set before Play() went out with PlayVoice, as no voice existed
    // then.
    ASSERT_EQ(1u, changes.size()) << c.what << "\n" << a.backend->Describe();
    EXPECT_EQ(a.backend->Of("PlayVoice")[0].id, changes[0].id) << c.what;
    EXPECT_EQ(c.newPitch, changes[0].pitch) << c.what;
    EXPECT_EQ(c.framesLeft, FramesUntilSilent(a, s)) << c.what;
  }

  AudioScene a;
  auto* s = Source("music");
  s->SetClip(a.Clip("Sounds/loop", 1));
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(a.Clip("Sounds/ding", 1));
  s->SetPitch(1);
  EXPECT_EQ(0u, a.backend->Count("SetVoicePitch")) << "the same pitch changes nothing";
  s->SetPitch(1.5f);
  EXPECT_EQ(2u, a.backend->Count("SetVoicePitch")) << "the clip and the one-shot";
  s->Stop();
  s->SetPitch(2);
  EXPECT_EQ(2u, a.backend->Count("SetVoicePitch")) << "nothing plays: only kept for the next";
  s->Play();
  EXPECT_EQ(2, a.backend->Of("PlayVoice").back().pitch);
}
