/*
 * Checks the music channel and the clip library, the channel mostly through the calls a recording
 * back end receives. Each start of music gives an id, and later calls name the music by it; once
 * that music is replaced, stopped or over, the id is unknown. PauseAll and the listener's pause
 * hold the channel independently, and it goes on only when both are lifted. The calls are static,
 * so each test creates an AudioScene first to give them an engine and a fresh recorder.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/Music.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

TEST(Music, IdsIdentifyEachStartAndFadesReachTheBackEnd) {
  AudioScene a;
  auto menu = a.Clip("Music/musicMenu", 30);
  auto battle = a.Clip("Music/musicBattle", 40);
  // The fourth argument fades this music in and is sent with PlayMusic. The fifth, 0.75, is kept
  // until the music is replaced and then becomes the fade of its StopMusic.
  const int first = engine::Music::Play(menu, 1, true, 0.5f, 0.75f);
  EXPECT_GT(first, 0);
  EXPECT_TRUE(engine::Music::Has(first));
  EXPECT_TRUE(engine::Music::IsPlaying(first));
  auto plays = a.backend->Of("PlayMusic");
  ASSERT_EQ(1u, plays.size());
  EXPECT_EQ(first, plays[0].id);
  EXPECT_EQ("Music/musicMenu", plays[0].clip);
  EXPECT_FLOAT_EQ(0.5f, plays[0].fade);
  EXPECT_TRUE(plays[0].loop);

  const int second = engine::Music::Play(battle, 1, true, 0.5f, 0.5f);
  EXPECT_NE(first, second);
  EXPECT_FALSE(engine::Music::Has(first)) << "one music at a time";
  auto stops = a.backend->Of("StopMusic");
  ASSERT_EQ(1u, stops.size());
  EXPECT_EQ(first, stops[0].id);
  EXPECT_FLOAT_EQ(0.75f, stops[0].fade) << "the replaced music fades out as it was started";

  // Code still holding the first id can't stop the music that replaced it: the call returns false
  // and sends nothing.
  EXPECT_FALSE(engine::Music::Stop(first)) << "a stale id does nothing";
  EXPECT_EQ(1u, a.backend->Count("StopMusic"));
  // The time given here wins over the 0.5 s set at the start. The channel counts as empty at once,
  // although the back end is told to fade for 2 s.
  EXPECT_TRUE(engine::Music::FadeOut(second, 2));
  EXPECT_FLOAT_EQ(2, a.backend->Of("StopMusic").back().fade);
  EXPECT_EQ(0, engine::Music::current());

  const int jingle = engine::Music::Play(a.Clip("Music/musicWinBattle", 1), 1, false);
  EXPECT_GT(jingle, second) << "ids are never reused";
  a.driver.Step(11);
  EXPECT_FALSE(engine::Music::Has(jingle)) << "music without looping ends by its length";
}

TEST(Music, PauseAllResumeAllAndTheListenerPauseHoldTheChannel) {
  AudioScene a;
  const int id = engine::Music::Play(a.Clip("Music/musicBattle", 2), 1, false);
  const int sound = engine::Music::PlaySound(a.Clip("Music/sting", 1));
  EXPECT_GT(sound, 0);
  // 0.5 s of the music's 2 s, which counts again after the pauses.
  a.driver.Step(5);
  engine::Music::PauseAll();
  EXPECT_FALSE(engine::Music::IsPlaying(id));
  EXPECT_TRUE(engine::Music::Has(id));
  EXPECT_EQ(1u, a.backend->Count("PauseMusic"));
  EXPECT_EQ(1u, a.backend->Count("PauseVoice"));
  // 5 s, longer than the music, so it would be over if paused time counted.
  a.driver.Step(50);
  engine::AudioListener::SetPause(true);  // already paused: nothing more to tell
  EXPECT_EQ(1u, a.backend->Count("PauseMusic"));
  engine::Music::ResumeAll();
  EXPECT_EQ(0u, a.backend->Count("ResumeMusic")) << "the listener pause still holds it";
  EXPECT_FALSE(engine::Music::IsPlaying(id));
  engine::AudioListener::SetPause(false);
  EXPECT_EQ(1u, a.backend->Count("ResumeMusic"));
  EXPECT_TRUE(engine::Music::IsPlaying(id));
  // 0.5 s before the pauses and 1.4 s now make 1.9 s; the single step after that reaches 2 s and
  // ends it.
  a.driver.Step(14);
  EXPECT_TRUE(engine::Music::Has(id)) << "1.9 s of its 2 s so far";
  a.driver.Step(1);
  EXPECT_FALSE(engine::Music::Has(id));

  const int again = engine::Music::Play(a.Clip("Music/musicMenu", 9));
  engine::Music::PlaySound(a.Clip("Music/sting", 1));
  engine::Music::StopAll();
  EXPECT_FALSE(engine::Music::Has(again));
  EXPECT_EQ(0u, engine::AudioSystem::Get().voiceCount()) << "its sounds stop too";

  engine::ScopedLogCapture log;
  // 0 stands for no music, as in current(); a real start gets an id above it.
  EXPECT_EQ(0, engine::Music::Play(nullptr));
  EXPECT_TRUE(log->Contains("Failed to play music '': no clip"));
}

TEST(ClipLibrary, LoadsByPathAndByFolder) {
  AudioScene a;
  auto& lib = engine::ClipLibrary::Get();
  lib.Register("Music/musicMenu", 30);
  lib.Register("Music/Jingles/musicWinBattle");
  lib.Register("Sounds/buttonClicked", 0.2f);
  // Begins with the same letters as the Music folder but lies outside it, so LoadAll("Music") must
  // match whole folder names.
  lib.Register("MusicBox/other", 1);

  auto clip = lib.Load("Music/Jingles/musicWinBattle");
  ASSERT_NE(nullptr, clip);
  EXPECT_EQ("musicWinBattle", clip->name());
  EXPECT_EQ(engine::ClipLibrary::kDefaultLength, clip->length()) << "no length given";
  EXPECT_EQ(nullptr, lib.Load("Sounds/missing"));

  std::string names;
  for (const auto& c : lib.LoadAll("Music")) names += c->path() + " ";
  EXPECT_EQ("Music/Jingles/musicWinBattle Music/musicMenu ", names)
      << "below the folder only, by path";
  EXPECT_EQ(4u, lib.LoadAll("").size());

  engine::ScopedLogCapture log;
  // Refused paths give a null clip and a log entry, both when loading and when registering.
  EXPECT_EQ(nullptr, lib.Load("../secret"));
  EXPECT_EQ(nullptr, lib.Register("/abs/path", 1));
  EXPECT_TRUE(log->Contains("Failed to load clip '../secret': the path holds \"..\""));
  EXPECT_TRUE(log->Contains("Failed to register clip '/abs/path': the path is absolute"));
}
