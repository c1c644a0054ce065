// Shell audio and vibration: the stored switches, the listener pause that follows the loop,
// repeat limits, the pitch glide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/gui/Root.h"
#include "shell/framework/SAudioManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/SVibrationManager.h"
#include "tests/shell/framework/ShellFixture.h"

namespace {

class ShellAudio : public ShellFixture {
 protected:
  ShellAudio() {
    auto rec = std::make_unique<engine::RecordingAudioBackend>();
    // The audio system owns the backend; this pointer is just for reading its records and holds as
    // long as no other backend is set.
    backend = rec.get();
    engine::AudioSystem::Get().SetBackend(std::move(rec));
    hit = engine::ClipLibrary::Get().Register("Sounds/hit", 0.5f);
    song = engine::ClipLibrary::Get().Register("Music/song", 30);
  }
  // The loop started and its components past their first frame.
  SAudioManager& Start() {
    // The manager's instance is fetched after CheckInit has started the loop and a frame has
    // passed, so tests call this before they use the manager directly.
    SPlayer::instance().CheckInit();
    Frames(1);
    return *SAudioManager::instance();
  }

  engine::RecordingAudioBackend* backend = nullptr;
  engine::AudioClipPtr hit, song;
};

}  // namespace

TEST_F(ShellAudio, SwitchesReadOneWhenNeverSetAndAreSavedAtOnce) {
  // The functions look up the manager when called, not when the table is built, which is why the
  // table can stand before Start.
  struct Switch {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
  } switches[] = {
      {"S_PREF_MUSIC_OPEN", [] { return SAudioManager::instance()->isMusicOpen(); },
       [](bool on) { SAudioManager::instance()->SetIsMusicOpen(on); }},
      {"S_PREF_SOUND_OPEN", [] { return SAudioManager::instance()->isSoundOpen(); },
       [](bool on) { SAudioManager::instance()->SetIsSoundOpen(on); }},
      {"S_PREF_VIBRATION_OPEN", [] { return SVibrationManager::instance()->isVibrationOpen(); },
       [](bool on) { SVibrationManager::instance()->SetIsVibrationOpen(on); }},
  };
  Start();
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    EXPECT_TRUE(s.get()) << "nothing stored: on";
    // Reading the default must not store it: the key stays absent until a value really changes.
    EXPECT_FALSE(engine::Settings().HasKey(s.key));
    const int saves = settings->saves;
    s.set(true);
    EXPECT_EQ(saves, settings->saves) << "the same value writes nothing";
    EXPECT_FALSE(engine::Settings().HasKey(s.key));
    s.set(false);
    EXPECT_FALSE(s.get());
    // The fallback 7 tells a stored 0 from a missing key, which would answer 7.
    EXPECT_EQ(0, engine::Settings().GetInt(s.key, 7));
    EXPECT_EQ(saves + 1, settings->saves) << "saved at once";
    s.set(true);
    EXPECT_EQ(1, engine::Settings().GetInt(s.key, 7));
  }
}

TEST(ShellAudioSwitches, OnlyAStoredOneIsOn) {
  const char* keys[] = {"S_PREF_MUSIC_OPEN", "S_PREF_SOUND_OPEN", "S_PREF_VIBRATION_OPEN"};
  for (int stored : {0, 1, 2}) {
    // A new world for each stored value. The settings are written before CheckInit, so the
    // managers find them when they start.
    ShellWorld w;
    for (const char* key : keys) engine::Settings().SetInt(key, stored);
    SPlayer::instance().CheckInit();
    // The test is for exactly 1, not for non-zero: a stored 2 reads as off, although a missing key
    // reads as on.
    EXPECT_EQ(stored == 1, SAudioManager::instance()->isMusicOpen()) << stored;
    EXPECT_EQ(stored == 1, SAudioManager::instance()->isSoundOpen()) << stored;
    EXPECT_EQ(stored == 1, SVibrationManager::instance()->isVibrationOpen()) << stored;
  }
}

// The listener pause is one shared flag that others can set too. The manager may lift just the
// pause it set itself, so it cannot decide from the sound switch or from the flag alone.
TEST_F(ShellAudio, TheListenerPauseFollowsTheLoopWhileSoundIsOn) {
  SAudioManager& audio = Start();
  SPlayer::SetIsRunning(false);
  EXPECT_TRUE(engine::AudioListener::pause()) << "a dialog opens: the game's sound holds";
  SPlayer::SetIsRunning(true);
  EXPECT_FALSE(engine::AudioListener::pause());

  // Sound turned off while the dialog is open: the pause it set still goes.
  SPlayer::SetIsRunning(false);
  // Turning sound off must not cancel the duty to lift the pause. If resuming looked only at the
  // switch, the listener would stay paused after the dialog closed.
  audio.SetIsSoundOpen(false);
  SPlayer::SetIsRunning(true);
  EXPECT_FALSE(engine::AudioListener::pause()) << "sound off during a dialog, then closed";

  // Sound off from the start: the pause is left alone.
  SPlayer::SetIsRunning(false);
  EXPECT_FALSE(engine::AudioListener::pause());
  engine::AudioListener::SetPause(true);  // someone else's
  SPlayer::SetIsRunning(true);
  EXPECT_TRUE(engine::AudioListener::pause()) << "not ours to clear";
  // Clears the outside pause by hand, since the manager left it, so that the sounds below start
  // from an unpaused listener.
  engine::AudioListener::SetPause(false);

  // The effects follow the pause, the music and interface sounds do not.
  audio.SetIsSoundOpen(true);
  SAudioManager::PlayMusic(song);
  SAudioManager::PlaySound(hit);
  SAudioManager::PlayUISound(hit);
  // Drops the records of the three starts, so the count below covers just what the pause causes.
  backend->Clear();
  SPlayer::SetIsRunning(false);
  // Three sounds are playing and one voice is paused: the effect. The other two players ignore the
  // listener pause.
  ASSERT_EQ(1u, backend->Count("PauseVoice")) << backend->Describe();
  EXPECT_TRUE(audio.musicPlayer().isPlaying());
  EXPECT_TRUE(audio.uiSoundPlayer().isPlaying());
}

TEST_F(ShellAudio, SoundSwitchGatesSoundsAndThePackageUisOwn) {
  SAudioManager& audio = Start();
  SAudioManager::PlaySound(hit);
  SAudioManager::PlaySound("Sounds/hit");
  SAudioManager::PlaySound("Sounds/none");  // no clip: nothing
  // The clip and its path each start one voice, and the unknown path starts none.
  EXPECT_EQ(2u, backend->Count("PlayVoice"));
  // The interface root plays sounds of its own, outside the manager, so the switch has to be
  // passed on to it.
  EXPECT_TRUE(engine::gui::Root::inst().soundEnabled());
  EXPECT_TRUE(engine::gui::Root::inst().audioSource().ignoreListenerPause());
  audio.SetIsSoundOpen(false);
  EXPECT_FALSE(engine::gui::Root::inst().soundEnabled());
  SAudioManager::PlaySound(hit);
  SAudioManager::PlayUISound(hit);
  SAudioManager::PlaySoundLimit(hit, 1, 2);
  // Three requests while off, one by each route, leave the count at 2. The limited route must
  // check the switch as well.
  EXPECT_EQ(2u, backend->Count("PlayVoice"));
  audio.SetIsSoundOpen(true);
  EXPECT_TRUE(engine::gui::Root::inst().soundEnabled());

  SAudioManager::Pause();
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_TRUE(audio.isPause());
  // The interface player ignores the listener pause, so a sound started now would be heard. It is
  // refused outright, whereas an effect may start because the pause holds it.
  SAudioManager::PlayUISound(hit);
  EXPECT_EQ(2u, backend->Count("PlayVoice")) << "no interface sound while paused";
  SAudioManager::PlaySound(hit);
  EXPECT_EQ(3u, backend->Count("PlayVoice")) << "an effect still starts (held)";
  SAudioManager::Resume();
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FALSE(audio.isPause());
}

TEST_F(ShellAudio, LimitedSoundsPlayUpToTheLimitAndFreeOnePerDuration) {
  Start();
  // The arguments are the duration of 1 s and the limit of 2.
  for (int i = 0; i < 5; ++i) SAudioManager::PlaySoundLimit(hit, 1, 2);
  EXPECT_EQ(2u, backend->Count("PlayVoice")) << "five asks, two plays";
  EXPECT_FALSE(SAudioManager::AllowPlaySoundLimit(hit));
  EXPECT_TRUE(SAudioManager::AllowPlaySoundLimit("another key"));
  // A frame is 0.25 s, so three of them fall just short of the duration.
  Frames(3);
  EXPECT_FALSE(SAudioManager::AllowPlaySoundLimit("hit")) << "0.75 s: the clip's name is the key";
  Frames(1);
  EXPECT_TRUE(SAudioManager::AllowPlaySoundLimit("hit")) << "1 s: one play freed";
  // One second frees one play, not both: the count drops from 2 to 1, the first request fills it
  // again and the second is refused, giving 3 voices in all.
  SAudioManager::PlaySoundLimit(hit, 1, 2);
  SAudioManager::PlaySoundLimit(hit, 1, 2);
  EXPECT_EQ(3u, backend->Count("PlayVoice"));

  // Interface sounds count apart, by the name they were asked for.
  SAudioManager::PlayUISoundLimit("Sounds/hit", 1, 1);
  SAudioManager::PlayUISoundLimit("Sounds/hit", 1, 1);
  EXPECT_EQ(4u, backend->Count("PlayVoice"));
  LogOn();
  SAudioManager::PlaySoundLimit("Sounds/none", 1, 1);
  EXPECT_EQ(1u, LinesWith("AudioManager->not found audio:Sounds/none").size());

  SVibrationManager::ShortVibrateLimit("buzz", 1, 2);
  SVibrationManager::ShortVibrateLimit("buzz", 1, 2);
  SVibrationManager::ShortVibrateLimit("buzz", 1, 2);
  // The third request is refused and must not raise the count, or it would take longer to run
  // down.
  EXPECT_EQ(2, SVibrationManager::instance()->limits().at("buzz").count);
  Frames(4);
  // Four frames make 1 s, which takes the count from 2 to 1 and not to 0.
  EXPECT_EQ(1, SVibrationManager::instance()->limits().at("buzz").count);
}

TEST_F(ShellAudio, MusicFollowsItsSwitchAndGlidesItsPitch) {
  SAudioManager& audio = Start();
  SAudioManager::PlayMusic("Music/song");
  EXPECT_EQ("song", SAudioManager::currentMusicName()) << "the clip's name";
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_TRUE(audio.musicPlayer().loop());
  EXPECT_TRUE(audio.musicPlayer().ignoreListenerPause());
  audio.SetIsMusicOpen(false);
  EXPECT_FALSE(audio.musicPlayer().isPlaying());
  audio.SetIsMusicOpen(true);
  EXPECT_TRUE(audio.musicPlayer().isPlaying()) << "the current clip again";
  // Switching music back on starts the current clip as a new voice, so the backend has seen two
  // starts for one request.
  EXPECT_EQ(2u, backend->Count("PlayVoice"));

  // The glide goes from 1 to 1.5 in 2 s. Four frames are 1 s, half the way, so the pitch is 1 +
  // 0.5 * 0.5 = 1.25.
  SAudioManager::MusicPitchTo(1.5f, 2);
  Frames(4);
  EXPECT_FLOAT_EQ(1.25f, audio.musicPlayer().pitch()) << "1 s of 2";
  Frames(4);
  EXPECT_FLOAT_EQ(1.5f, audio.musicPlayer().pitch());
  Frames(4);
  // Time past the end must not carry the pitch beyond its target.
  EXPECT_FLOAT_EQ(1.5f, audio.musicPlayer().pitch()) << "from 2 s on";
  EXPECT_FALSE(audio.musicPitchTween().running);
  EXPECT_FLOAT_EQ(1.5f, backend->Of("SetVoicePitch").back().pitch) << "the playing clip follows";
  // This glide starts at 1.5, where the last one stopped. After 0.5 s of 1 s it is halfway down to
  // 1, at 1.25 again; starting from the normal pitch would give 1.
  SAudioManager::MusicPitchTo(1, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(1.25f, audio.musicPlayer().pitch()) << "from where the last glide ended";

  LogOn();
  SAudioManager::PlayMusic("Music/none");
  EXPECT_EQ(1u, LinesWith("AudioManager->PlayMusic not found audio:Music/none").size());
  // A name without a clip leaves the current music as it was.
  EXPECT_EQ("song", SAudioManager::currentMusicName());
  SAudioManager::StopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}
