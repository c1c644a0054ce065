/*
 * Drives the pooled sound player through an engine without real audio and checks both its own
 * state and the calls that reach the sound device. A case first creates the App, because without
 * one nothing plays, then asks for sounds and steps the driver where time matters. The recording
 * device keeps a list of voice calls, while the sources show which clip each holds and whether it
 * still runs. The index of the next source to try is the state that links one PlaySound call to
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Composition.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/App.h"
#include "foundation/AudioManager.h"
#include "foundation/Universe.h"

namespace {

// An engine stepping 0.1 s frames with a recording sound device and, unless a case says
// otherwise, an App whose build steps do nothing.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    auto recording = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move: the audio system owns the device from then on, and
    // the fixture keeps this pointer to read the recording.
    backend = recording.get();
    engine::AudioSystem::Get().SetBackend(std::move(recording));
    auto& steps = engine.Service<engine::Composition>();
    // Empty steps stand under the names App runs, so creating it builds nothing else.
    for (std::string_view step : App::kBuildOrder) steps.Register(std::string(step), [] {});
    for (std::string_view step : App::kFirstFrameOrder) steps.Register(std::string(step), [] {});
    engine.RegisterScene("Other", [] {});
  }

  // The clip is registered with its folder but its name() comes back without it: Clip("s10") shows
  // as "s10" in SourceClips and as "Sounds/s10" in the device's record.
  static engine::AudioClipPtr Clip(const std::string& name, float seconds = 5) {
    return engine::ClipLibrary::Get().Register("Sounds/" + name, seconds);
  }
  // Which clip each pooled source holds ("-" for none), in pool order.
  static std::vector<std::string> SourceClips() {
    std::vector<std::string> clips;
    for (const auto& source : AudioManager::Instance().Sources())
      clips.push_back(source->clip() ? source->clip()->name() : "-");
    return clips;
  }
  static int PlayingCount() {
    int playing = 0;
    for (const auto& source : AudioManager::Instance().Sources()) playing += source->isPlaying();
    return playing;
  }

  // Declared before the driver, which holds a reference to it: members are built in this order and
  // destroyed in reverse.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.1};
  engine::RecordingAudioBackend* backend = nullptr;
};

TEST_F(AudioManagerTest, InitMakesTenSourcesOnChildrenKeptAcrossSceneLoads) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  EXPECT_EQ(manager.gameObject().name(), "AudioManager");
  ASSERT_EQ(manager.Sources().size(), 10u);
  ASSERT_EQ(manager.gameObject().childCount(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(manager.Sources()[i]);
    EXPECT_EQ(&manager.Sources()[i]->gameObject(), manager.gameObject().GetChild(i))
        << "sources listed in creation order";
    EXPECT_FALSE(manager.Sources()[i]->playOnAwake());
  }
  EXPECT_EQ(manager.LastAssignSourceIndex(), 0);

  engine.LoadScene("Other");
  driver.Step(2);
  ASSERT_TRUE(AudioManager::IsCreated());
  // The reference was taken before the load, so equal addresses show that the same manager
  // survived and was not built anew.
  EXPECT_EQ(&AudioManager::Instance(), &manager);
  EXPECT_EQ(manager.Sources().size(), 10u);
  EXPECT_TRUE(manager.Sources()[9]);
}

// The search starts at source 0 and moves on by one per sound, so s0 to s9 fill the pool and the
// index wraps from 9 to 0. For s10 the tries 0 to 9 are all busy; the last one tried, 9, is
// stopped and reused, and the index wraps to 0 again.
TEST_F(AudioManagerTest, ElevenSoundsInOneFrameTakeSourcesZeroToNineThenRestartNine) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  for (int i = 0; i < 11; ++i) manager.PlaySound(Clip("s" + std::to_string(i)), 1);

  EXPECT_EQ(SourceClips(), (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7",
                                                     "s8", "s10"}));
  EXPECT_EQ(manager.LastAssignSourceIndex(), 0) << "the next search starts at source 0 again";
  EXPECT_EQ(PlayingCount(), 10);

  const auto plays = backend->Of("PlayVoice");
  ASSERT_EQ(plays.size(), 11u) << backend->Describe();
  const auto stops = backend->Of("StopVoice");
  ASSERT_EQ(stops.size(), 1u) << backend->Describe();
  EXPECT_EQ(stops[0].id, plays[9].id) << "the tenth sound is cut off for the eleventh";
  EXPECT_EQ(plays[10].clip, "Sounds/s10");
  for (const auto& play : plays) {
    SCOPED_TRACE(play.clip);
    EXPECT_EQ(play.volume, 1);
    EXPECT_EQ(play.pitch, 1);
    EXPECT_FALSE(play.loop);
  }
}

TEST_F(AudioManagerTest, AnIdleSourceIsTakenAndTheNextSearchStartsAfterIt) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  for (int i = 0; i < 10; ++i) manager.PlaySound(Clip("s" + std::to_string(i)), 1);
  // Ten sounds have brought the index back to 0, so the next search has to pass four busy sources
  // before it reaches this one.
  manager.Sources()[4]->Stop();

  // Tries 0, 1, 2, 3 (busy), then 4 (idle).
  manager.PlaySound(Clip("a"), 1);
  EXPECT_EQ(SourceClips()[4], "a");
  EXPECT_EQ(manager.LastAssignSourceIndex(), 5);

  // Tries 5 to 9 and 0 to 4, all busy: the tenth try, source 4, is reused.
  manager.PlaySound(Clip("b"), 1);
  EXPECT_EQ(SourceClips(),
            (std::vector<std::string>{"s0", "s1", "s2", "s3", "b", "s5", "s6", "s7", "s8", "s9"}));
  EXPECT_EQ(manager.LastAssignSourceIndex(), 5);
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndTheSearchDoesNotMove) {
  App::Instance();
  bool soundOn = false;
  // The lambda holds soundOn by reference, so the assignments below change the manager's answer
  // without setting the switch again.
  AudioManager::SetSoundSwitch([&soundOn] { return soundOn; });
  AudioManager& manager = AudioManager::Instance();

  manager.PlaySound(Clip("click"), 1);
  EXPECT_EQ(backend->Count("PlayVoice"), 0u) << backend->Describe();
  EXPECT_EQ(PlayingCount(), 0);
  EXPECT_EQ(manager.LastAssignSourceIndex(), 0);

  // Read at every call: switched on, the next sound plays at once.
  soundOn = true;
  manager.PlaySound(Clip("click"), 1);
  EXPECT_EQ(SourceClips()[0], "click");
  EXPECT_EQ(manager.LastAssignSourceIndex(), 1);
  // Switched off again: what plays runs on.
  soundOn = false;
  driver.Step();
  EXPECT_TRUE(manager.Sources()[0]->isPlaying());
}

TEST_F(AudioManagerTest, AnAbsentClipPlaysNothing) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  manager.PlaySound(nullptr, 1);
  EXPECT_EQ(backend->Count("PlayVoice"), 0u);
  // A null clip is turned away before a source is chosen, so the index stays where it was.
  EXPECT_EQ(manager.LastAssignSourceIndex(), 0);
}

// No App::Instance() call here on purpose of the case: PlaySound has to find out that there is no
// App without creating one.
TEST_F(AudioManagerTest, WithoutAnAppNothingPlaysAndNoRootIsBuilt) {
  AudioManager& manager = AudioManager::Instance();
  manager.PlaySound(Clip("click"), 1);
  EXPECT_FALSE(App::IsCreated());
  EXPECT_EQ(Universe::Instance(), nullptr);
  EXPECT_EQ(backend->Count("PlayVoice"), 0u);
  EXPECT_EQ(manager.LastAssignSourceIndex(), 0);
}

TEST_F(AudioManagerTest, PitchIsThePlaybackSpeed) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  // 3 s of clip at twice the speed end after 1.5 s.
  manager.PlaySound(Clip("fast", 3), 2);
  ASSERT_EQ(backend->Of("PlayVoice").size(), 1u);
  EXPECT_EQ(backend->Of("PlayVoice")[0].pitch, 2);
  // 14 frames make 1.4 s and two more make 1.6 s. The checks stand on either side of the 1.5 s
  // end, so rounding in the summed frame times can't tip them.
  driver.Step(14);
  EXPECT_TRUE(manager.Sources()[0]->isPlaying());
  driver.Step(2);
  EXPECT_FALSE(manager.Sources()[0]->isPlaying());
}

TEST_F(AudioManagerTest, StopAllSoundsFadesOverOneAndAHalfSecondsThenStops) {
  App::Instance();
  AudioManager& manager = AudioManager::Instance();
  // Clips of 100 s outlast the whole case, so a source found stopped was stopped by the fade and
  // not by the end of its clip.
  manager.PlaySound(Clip("long", 100), 1);
  manager.PlaySound(Clip("long2", 100), 1);
  driver.Step();  // frames of 0.1 s from here on

  manager.StopAllSounds();
  // The first step ran at once (volume 1); each frame then sets 1 - t / 1.5 and adds 0.1 s.
  driver.Step(5);
  EXPECT_NEAR(manager.Sources()[0]->volume(), 1 - 0.5f / 1.5f, 1e-4);
  EXPECT_NEAR(manager.Sources()[1]->volume(), 1 - 0.5f / 1.5f, 1e-4);
  EXPECT_EQ(PlayingCount(), 2);

  driver.Step(11);
  EXPECT_EQ(PlayingCount(), 0) << "stopped once 1.5 s have passed";
  // With t at 1.4 the fade sets 1 - 1.4 / 1.5, about 0.067, which is just under this bound.
  EXPECT_LT(manager.Sources()[0]->volume(), 0.07f) << "the volume stays where the fade left it";

  // Drops the two earlier plays, so entry 0 below is the new sound. Its source still has the faded
  // volume, which PlaySound must set back to 1.
  backend->Clear();
  manager.PlaySound(Clip("click"), 1);
  ASSERT_EQ(backend->Of("PlayVoice").size(), 1u);
  EXPECT_EQ(backend->Of("PlayVoice")[0].volume, 1) << "a new sound plays at full volume";
}

}  // namespace
