/*
 * Checks which clips and music start, stop or stay silent, by reading the calls that the fixture's
 * audio recorder noted. Looping music is looked up through Musics() and one-shot effects through
 * Voices(); the battle's end jingles count as voices. Effects come from direct calls or from
 * progression and menu events, while the music manager remembers its current music to ignore
 * repeats. Both lists grow until the recorder is cleared, so tests clear it between steps that
 * must be judged apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "foundation/tables/LootProfile.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "screens/CommonFXManager.h"
#include "screens/GameMusicManager.h"
#include "screens/MenuFXManager.h"
#include "tests/screens/ScreensFixture.h"

namespace {

using Clips = std::vector<std::string>;

class SoundAndMusicTest : public ScreensFixture {
 protected:
  CommonFXManager& fx() { return *App::Instance().FXManager(); }
  GameMusicManager& music() { return GameMusicManager::Instance(); }
  PlayerSettingsManager& settings() { return player().SettingsManager(); }
  // The clips started as the music, in order.
  Clips Musics() const {
    Clips clips;
    for (const auto& call : audio->Of("PlayMusic")) clips.push_back(call.clip);
    return clips;
  }
};

TEST_F(SoundAndMusicTest, WithSoundOffNoEffectPlaysAndMusicStillDoes) {
  settings().SetSoundEnabled(false);
  auto* source = canvasObject().AddComponent<engine::AudioSource>();
  // The three forms, by name, by clip and on a given source, each have to respect the setting.
  EXPECT_EQ(fx().PlaySoundFX("coinsAdded", 1), nullptr);
  EXPECT_EQ(fx().PlaySoundFX(engine::ClipLibrary::Get().Load("key"), 1), nullptr);
  EXPECT_EQ(fx().PlaySoundFX(*source, "levelUp"), nullptr);
  // This would normally sound "coinsAdded", so it shows that the event path is silenced as well as
  // the direct calls.
  player().LootManager().Add("lootCoin", 10, CurrencyReason::unknown);
  driver.Step();
  EXPECT_EQ(Voices(), Clips{});
  music().PlayMusicBattle();
  EXPECT_EQ(Musics(), Clips{"Music/musicBattle"});
}

TEST_F(SoundAndMusicTest, AnEffectPlaysByClipNameOnce) {
  engine::AudioClipPtr clip = fx().PlaySoundFX("levelUp", 1.5f);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "levelUp");
  ASSERT_EQ(audio->Count("PlayVoice"), 1u);
  EXPECT_FLOAT_EQ(audio->Of("PlayVoice")[0].pitch, 1.5f);
  EXPECT_FALSE(audio->Of("PlayVoice")[0].loop);
  // An unknown name and a null clip both give null and start no voice, so the list below still
  // holds only the first effect.
  EXPECT_EQ(fx().PlaySoundFX("noSuchClip", 1), nullptr);
  EXPECT_EQ(fx().PlaySoundFX(engine::AudioClipPtr(), 1), nullptr);
  EXPECT_EQ(Voices(), Clips{"levelUp"});
}

TEST_F(SoundAndMusicTest, ProgressionEventsPlayTheirSounds) {
  // The sign of the change decides: coins are heard when gained, keys when spent, and rubies in
  // this table not at all.
  struct Case {
    const char* loot;
    int delta;
    Clips clips;
  };
  // clang-format off
  const Case cases[] = {
      {"lootCoin", 25, {"coinsAdded"}},
      {"lootCoin", -25, {}},
      {"lootKey", -1, {"key"}},
      {"lootKey", 1, {}},
      {"lootRuby", 10, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loot) + " " + std::to_string(c.delta));
    audio->Clear();
    LootProfile loot;
    loot.LootId = c.loot;
    loot.Amount = 30;
    // Calls the handler directly, so the player's own loot does not change and each case yields
    // just its own clips.
    fx().OnLootUpdated(loot, c.delta, CurrencyReason::unknown);
    EXPECT_EQ(Voices(), c.clips);
  }
  audio->Clear();
  WeaponEvents& weapons = player().WeaponManager().Events();
  HeroEvents& heroes = player().HeroManager().Events();
  weapons.OnLevelUp("weapon01");
  weapons.OnBroken("weapon01");
  heroes.OnHeroLevelUp(nullptr);
  // Repairing and healing add nothing: five events give three clips, since both level-ups use the
  // same one.
  weapons.OnRepaired("weapon01", 10, false);
  heroes.OnHeroHealed(nullptr, 10, false);
  EXPECT_EQ(Voices(), (Clips{"levelUp", "heroAttackBroken", "levelUp"}));
}

TEST_F(SoundAndMusicTest, ThePlayersLootIsHeard) {
  player().LootManager().Add("lootCoin", 40, CurrencyReason::unknown);
  // The spent coins are silent, which is why only two clips follow from three changes. This test
  // goes through the loot manager, so it also proves that the handler is connected.
  ASSERT_TRUE(player().LootManager().TryExpense("lootCoin", 10, CurrencyReason::shop));
  ASSERT_TRUE(player().LootManager().TryExpense("lootKey", 1, CurrencyReason::play));
  EXPECT_EQ(Voices(), (Clips{"coinsAdded", "key"}));
}

TEST_F(SoundAndMusicTest, TheLossJingleStopsTheBattleMusicAndPlaysOnce) {
  music().PlayGameMusic(GameMusic::Battle);
  ASSERT_EQ(Musics(), Clips{"Music/musicBattle"});
  // A copy, because the recorder is cleared before the id is needed to tell which music was
  // stopped.
  const auto started = audio->Of("PlayMusic")[0];
  EXPECT_TRUE(started.loop);
  EXPECT_FLOAT_EQ(started.volume, 1);
  EXPECT_FLOAT_EQ(started.fade, 0.5f) << "fades in over 0.5 s";

  audio->Clear();  // the menu music of the start-up stopped as the battle music began
  music().PlayGameMusic(GameMusic::BattleLost);
  const auto stops = audio->Of("StopMusic");
  ASSERT_EQ(stops.size(), 1u) << audio->Describe();
  EXPECT_EQ(stops[0].id, started.id);
  EXPECT_FLOAT_EQ(stops[0].fade, 0.5f) << "and out over 0.5 s";
  // The jingle is a one-shot voice, so it appears here and not in Musics().
  EXPECT_EQ(Voices(), Clips{"Music/musicBattleLost"});
  music().PlayGameMusic(GameMusic::BattleLost);
  EXPECT_EQ(Voices(), Clips{"Music/musicBattleLost"}) << "the same value twice plays nothing";
  EXPECT_EQ(music().currentMusic(), GameMusic::BattleLost);
}

TEST_F(SoundAndMusicTest, TheSameBattleMusicTwicePlaysOnceAndStopMusicStartsItOver) {
  music().PlayMusicBattle();
  music().PlayMusicBattle();
  EXPECT_EQ(Musics(), Clips{"Music/musicBattle"});
  // Music switched off and on again from the pause panel.
  music().StopMusic();
  // Forgetting the current music is what lets the next request through; if Battle were still
  // remembered, it would count as a repeat and stay silent.
  EXPECT_EQ(music().currentMusic(), GameMusic::None);
  music().PlayMusicBattle();
  EXPECT_EQ(Musics(), (Clips{"Music/musicBattle", "Music/musicBattle"}));
}

TEST_F(SoundAndMusicTest, BattleMusicAskedForWithMusicOffStartsOnceMusicIsOn) {
  settings().SetMusicEnabled(false);
  music().PlayGameMusic(GameMusic::Battle);
  EXPECT_EQ(Musics(), Clips{});
  // Were Battle remembered here, the request made after switching music on would look like a
  // repeat and nothing would start.
  EXPECT_EQ(music().currentMusic(), GameMusic::None) << "nothing played, nothing remembered";
  // A jingle plays as a voice but obeys the music setting: only music is switched off here, and it
  // stays silent.
  music().PlayGameMusic(GameMusic::BattleWin);
  EXPECT_EQ(Voices(), Clips{});
  settings().SetMusicEnabled(true);
  music().PlayMusicBattle();
  EXPECT_EQ(Musics(), Clips{"Music/musicBattle"});
}

TEST_F(SoundAndMusicTest, AnUnknownMusicWarnsAndAnUnknownJingleIsSilent) {
  music().PlayMusic("x", true);
  EXPECT_TRUE(log->Contains("Can't play music with filename of: x"));
  log->Clear();
  music().PlayJingle("x");
  EXPECT_EQ(Warnings(), 0u);
  // Not one call reached the audio, so the unknown jingle neither plays nor stops anything.
  EXPECT_TRUE(audio->calls().empty()) << audio->Describe();
}

TEST_F(SoundAndMusicTest, TheMenuMusicForgetsTheBattleMusic) {
  music().PlayMusicBattle();
  music().PlayMusicMenu();
  EXPECT_EQ(music().currentMusic(), GameMusic::None);
  EXPECT_EQ(Musics(), (Clips{"Music/musicBattle", "Music/musicMenu"}));
  music().PlayMusicBattle();
  // The last entry was the menu music before this request, so finding the battle music here means
  // that it was started anew.
  EXPECT_EQ(Musics().back(), "Music/musicBattle");
}

TEST_F(SoundAndMusicTest, MusicPausesAndResumesWithTheApplication) {
  music().PlayMusicMenu();
  driver.Pause();
  EXPECT_EQ(audio->Count("PauseMusic"), 1u) << audio->Describe();
  driver.Resume();
  EXPECT_EQ(audio->Count("ResumeMusic"), 1u) << audio->Describe();
}

TEST_F(SoundAndMusicTest, NineMenuEventsPlayTheirClipsNeverDoubled) {
  MenuEvents& e = menuEvents();
  // clang-format off
  const std::vector<std::pair<std::function<void()>, std::string>> events = {
      {[&] { e.OnWeaponEquipped(); }, "equipWeapon"},
      {[&] { e.OnWeaponUnlockTranslated(); }, "whoosh02"},
      {[&] { e.OnWeaponUnlockRevealed(nullptr); }, "weaponReveal"},
      {[&] { e.OnTrompetAppeared(); }, "ending_trumpet_short"},
      {[&] { e.OnKnightAppeared(); }, "horses"},
      {[&] { e.OnTokenTextEntering(); }, "heroAttack"},
      {[&] { e.OnTokenTextExiting(); }, "whoosh_fast"},
      {[&] { e.OnKeyShown(); }, "chain"},
      {[&] { e.OnChestUnlocked(); }, "woohoo"},
      {[&] { e.OnLevelUnlockedStarted(); }, ""},
      {[&] { e.OnLevelUnlockedEnded(); }, ""},
      {[&] { e.OnWorldSelectorReady(); }, ""},
  };
  // clang-format on
  Clips expected;
  // The expected clips come from the same table, in the order the events are raised; an empty name
  // marks an event that must stay silent.
  for (const auto& [raise, clip] : events)
    if (!clip.empty()) expected.push_back(clip);
  // Clears the recorder first, so the result holds one round only and a clip played twice would
  // show up as an extra entry.
  auto raiseAll = [&] {
    audio->Clear();
    for (const auto& [raise, clip] : events) raise();
    return Voices();
  };

  // The application canvas keeps one of its own; this test counts only its own manager's.
  for (MenuFXManager* canvasFx : engine::Object::FindObjectsOfType<MenuFXManager>())
    canvasFx->SetEnabled(false);
  engine::Object* holder = engine::Object::Create("Sounds", &canvasObject());
  // The component is enabled as soon as it is added, before it has an event source, and must cope
  // with that.
  auto* menuFx = holder->AddComponent<MenuFXManager>();
  EXPECT_EQ(raiseAll(), Clips{}) << "enabled before Setup: nothing";
  // The holder is already active, so Setup() itself has to start the listening; no later enabling
  // would do it here.
  menuFx->Setup(fx(), nullptr, e);
  EXPECT_EQ(raiseAll(), expected);
  holder->SetActive(false);
  EXPECT_EQ(raiseAll(), Clips{});
  // Switched on, off and on again: if a disabling left its handlers behind, the last round would
  // hear each clip more than once.
  holder->SetActive(true);
  holder->SetActive(false);
  holder->SetActive(true);
  EXPECT_EQ(raiseAll(), expected) << "once each after being enabled again";
}

}  // namespace
