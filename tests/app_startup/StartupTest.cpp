/*
 * Boots the game on an engine without a window and checks what its start-up, first frame, pause,
 * resume, menu load, save reset and quit leave behind. A fixture case that boots calls
 * RegisterWithRecorder() first, because the recorder must be in place when the build steps run and
 * write their lines into `steps`. The case then loads "Boot" or asks for the root directly, moves
 * time on with the driver, and compares `steps`, the settings store and the player's JSON. The two
 * plain TEST cases make their own engine: one needs a fresh engine per profile, the other boots in
 * a child process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/SqliteSettings.h"
#include "foundation/Analytics.h"
#include "foundation/Boot.h"
#include "foundation/ConfigsData.h"
#include "foundation/GameConfigs.h"
#include "foundation/Universe.h"
#include "progression/Cloud.h"
#include "progression/HeroData.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerStatsManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "screens/GameMusicManager.h"
#include "tests/app_startup/StartupFixture.h"

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The added space makes the prefix a whole step name: "Player" counts "Player [App,...]" but not
// "Player.Init done [...]". rfind with position 0 tests the start of the line only.
int CountSteps(const std::vector<std::string>& steps, const std::string& prefix) {
  int n = 0;
  for (const auto& s : steps)
    if (s.rfind(prefix + " ", 0) == 0) ++n;
  return n;
}

// Records App::IsCreated() when its object is destroyed.
class CreatedProbe final : public engine::Component {
 public:
  explicit CreatedProbe(std::vector<bool>& seen) : seen_(seen) {}
  void OnDestroy() override { seen_.push_back(App::IsCreated()); }

 private:
  // Held by reference and written during destruction, so the vector must outlive the object that
  // carries the probe.
  std::vector<bool>& seen_;
};

}  // namespace

using StartupTest = StartupFixture;

TEST_F(StartupTest, UniverseCreateTwiceBuildsOneAppOnce) {
  RegisterWithRecorder();
  Universe& first = Universe::Create();
  Universe& second = Universe::Create();
  EXPECT_EQ(&first, &second);
  // "MenuEvents" is written once per build of App, so its count tells how many times the build
  // ran. Other cases use it the same way.
  EXPECT_EQ(CountSteps(steps, "MenuEvents"), 1) << Join(steps);
  int universes = 0;
  // Counting the roots finds a second Universe even if Create() made one and still returned the
  // first.
  for (engine::Object* root : engine.roots())
    if (root->name() == "Universe") ++universes;
  EXPECT_EQ(universes, 1);
  ASSERT_NE(first.app(), nullptr);
  EXPECT_EQ(first.app(), &App::Instance());
}

TEST_F(StartupTest, AppInstanceWithoutRootBuildsEveryStepInOrder) {
  RegisterWithRecorder();
  // Each recorded line carries the frame rate of its moment, so this has to be set before the
  // build for the lines to read fps=60.
  engine::Time::SetTargetFrameRate(60);  // the shell framework's value, set before
  App& app = App::Instance();

  const std::string base = "[App,Analytics,engine::AudioListener]";
  // A line shows the state just before its step takes effect: the step's name, App's components,
  // its child objects, then flags. The "Analytics" line therefore lists only [App], and Analytics
  // appears from the "Configs" line on. Moving a step changes its own line and those between its
  // old and new place.
  const std::vector<std::string> expected = {
      "AppEvents [App] [] fps=60",
      "MenuEvents [App] [] fps=60",
      "InAppManager [App] [] menu fps=60",
      "Analytics [App] [] menu iap fps=60",
      "Configs [App,Analytics] [] menu iap fps=60",
      "GameConfigs [App,Analytics] [Configs] menu iap fps=60",
      "AudioListener [App,Analytics] [Configs] menu iap fps=60",
      "GameMusicManager " + base + " [Configs] menu iap fps=60",
      "TimeManager " + base + " [Configs,GameMusicManager] menu iap fps=60",
      "Cloud " + base + " [Configs,GameMusicManager,TimeManager] menu iap fps=60",
      "RewardFactory " + base + " [Configs,GameMusicManager,TimeManager,Cloud] menu iap fps=60",
      "Player [App,Analytics,engine::AudioListener,RewardFactory] "
      "[Configs,GameMusicManager,TimeManager,Cloud] "
      "menu iap fps=60",
      "Player.Init done [App,Analytics,engine::AudioListener,RewardFactory,Player] "
      "[Configs,GameMusicManager,TimeManager,Cloud] menu iap fps=60",
      "FrameRate [App,Analytics,engine::AudioListener,RewardFactory,Player] "
      "[Configs,GameMusicManager,TimeManager,Cloud] menu iap fps=60",
      "CommonFXManager [App,Analytics,engine::AudioListener,RewardFactory,Player] "
      "[Configs,GameMusicManager,TimeManager,Cloud] menu iap fps=60",
  };

  EXPECT_EQ(steps, expected) << Join(steps);
  // The last step's result is in no line, since no step follows it; CommonFXManager can be seen
  // only by describing the root again.
  EXPECT_EQ(StepRecorder::Describe(),
            "[App,Analytics,engine::AudioListener,RewardFactory,Player,CommonFXManager] "
            "[Configs,GameMusicManager,TimeManager,Cloud]");

  // The tables placed themselves under "Configs" (step 6 after step 5).
  engine::Object* configs = app.gameObject().FindChild("Configs");
  ASSERT_NE(configs, nullptr);
  EXPECT_NE(configs->FindChild("RewardConfigs"), nullptr);
  EXPECT_NE(configs->FindChild("AppConfigs"), nullptr);
  // The root: App under a persistent Universe, vertical sync off, every service reachable.
  ASSERT_NE(app.gameObject().parent(), nullptr);
  EXPECT_EQ(app.gameObject().parent()->name(), "Universe");
  EXPECT_TRUE(app.gameObject().isPersistent());
  EXPECT_EQ(engine::Time::vSyncCount(), 0);
  EXPECT_NE(app.Player(), nullptr);
  EXPECT_NE(app.RewardFactory(), nullptr);
  EXPECT_NE(app.MenuEvents(), nullptr);
  EXPECT_NE(app.FXManager(), nullptr);
  EXPECT_NE(app.Analytics(), nullptr);
  // No table data was applied in this case, so the version is 0; the table download case below
  // brings it to 42.
  EXPECT_EQ(app.Configs().Version, 0);
  EXPECT_EQ(&App::Instance(), &app);
  EXPECT_EQ(CountSteps(steps, "MenuEvents"), 1);
}

// One engine per case, so this test runs without the fixture's.
TEST(StartupFrameRate, FollowsBatterySavingAfterTheShellsSixty) {
  // An empty profile means that nothing is stored, which is a new account and not a stored empty
  // string.
  struct Case {
    const char* profile;
    int expectedFps;
  };
  const Case cases[] = {
      {R"({"Settings":{"bs":true}})", 30},
      {R"({"Settings":{"mu":true}})", 60},
      {"", 60},
  };
  engine::ScopedLogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // Declared outside the inner block so that it outlives the recorder and the engine that fill
    // it. Each pass starts with an empty list, so the count of one below holds per case.
    std::vector<std::string> steps;
    {
      engine::Engine local;
      StepRecorder recorder{local, steps};
      // The profile has to be stored before "Boot" loads: the frame rate is checked right after
      // the load, without stepping a frame.
      if (*c.profile) engine::Settings().SetString(Player::kProfileKey, c.profile);
      RegisterGameScenes(local);
      local.LoadSceneNow("Boot");
      // The shell's 60 came first: the player was built while it stood.
      ASSERT_EQ(CountSteps(steps, "Player"), 1) << Join(steps);
      for (const auto& s : steps)
        if (s.rfind("Player ", 0) == 0) EXPECT_NE(s.find("fps=60"), std::string::npos) << s;
      // With "bs" true the rate is 60 while the player is being built and 30 once the load is
      // done, so the player's setting has the last word over the shell's value.
      EXPECT_EQ(engine::Time::targetFrameRate(), c.expectedFps);
      EXPECT_TRUE(engine::Time::neverSleep());
    }
  }
}

TEST_F(StartupTest, PlayerInitAllowsTheQuietReloginWhichRunsOnceOnTheNextFrame) {
  auto recording = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before the move below, which hands the backend to the audio system; the object itself
  // stays where it is, so the reference remains usable.
  engine::RecordingAudioBackend& audio = *recording;
  // Set before the boot so that the recording covers the music from the very start.
  engine::AudioSystem::Get().SetBackend(std::move(recording));
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  ASSERT_EQ(ErrorCount(), 0);

  // Not yet allowed while the player is being added; allowed when its Init has returned.
  std::string before, after;
  for (const auto& s : steps) {
    // "Player [" is the line written before the component was added and "Player.Init done" the one
    // after Init, so the two enclose the moment at which the login becomes allowed.
    if (s.rfind("Player [", 0) == 0) before = s;
    if (s.rfind("Player.Init done", 0) == 0) after = s;
  }
  // The leading space matters: "nosignin" contains "signin", but " nosignin" does not contain "
  // signin", so the two checks cannot be met by the same word.
  EXPECT_NE(before.find(" nosignin"), std::string::npos) << before;
  EXPECT_NE(after.find(" signin"), std::string::npos) << after;

  UserLoginObj* login = UserLoginObj::instance();
  ASSERT_NE(login, nullptr);
  int relogins = 0;
  // The listener joins after the load and would miss a relogin made during it; isSignIned still
  // being false rules that out.
  login->QuietLoginStarted.Add([&] { ++relogins; });
  EXPECT_EQ(relogins, 0);
  EXPECT_FALSE(login->isSignIned);

  driver.Step();
  EXPECT_EQ(relogins, 1);
  EXPECT_TRUE(login->isSignIned);
  // Further frames must not repeat the relogin, although it stays allowed.
  driver.Step(5);
  EXPECT_EQ(relogins, 1);

  // The first frame also set up analytics and switched to "Game"; the login object stayed.
  EXPECT_EQ(CountSteps(steps, "SetupAnalytics"), 1);
  ASSERT_NE(App::Instance().Analytics(), nullptr);
  EXPECT_EQ(App::Instance().Analytics()->BootReports(), 1);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_EQ(UserLoginObj::instance(), login);
  // The main menu's music plays, once, looping.
  const auto played = audio.Of("PlayMusic");
  ASSERT_EQ(played.size(), 1u) << audio.Describe();
  EXPECT_EQ(played[0].clip, "Music/musicMenu");
  EXPECT_TRUE(played[0].loop);
  // This is None while the menu's clip is playing, so the backend's record, not currentMusic(),
  // tells what was started.
  EXPECT_EQ(GameMusicManager::Instance().currentMusic(), GameMusic::None);
}

TEST_F(StartupTest, PauseSavesAndFlushesEvenWithoutListenerAndResumeLoadsNothing) {
  auto counting = std::make_unique<CountingSettings>(Player::kProfileKey);
  // The store's ownership moves to the engine on the next line; this raw pointer is good for as
  // long as that store stays set.
  CountingSettings* settings = counting.get();
  engine::SetSettings(std::move(counting));
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  // Precondition for the first half: the pause below must save with nobody listening.
  ASSERT_TRUE(App::Instance().Events().AppPausedEvent.empty());
  EXPECT_FALSE(settings->HasKey(Player::kProfileKey));  // nothing written at start

  driver.Pause();
  EXPECT_TRUE(settings->HasKey(Player::kProfileKey));
  // One save in all, so neither the boot nor the first frame saved anything.
  EXPECT_EQ(settings->saves, 1);
  EXPECT_EQ(settings->GetString(Player::kProfileKey), App::Instance().Player()->ToJson());

  // With a listener: it hears the pause before the save.
  bool savedWhenHeard = true;
  // savedWhenHeard starts as true, so a listener that is not called fails the check too. Here
  // savesBefore is 1: the listener still finds 1 and sets false, and after the pause the count is
  // 2.
  const int savesBefore = settings->saves;
  App::Instance().Events().AppPausedEvent.Add(
      [&] { savedWhenHeard = settings->saves > savesBefore; });
  driver.Pause();
  EXPECT_FALSE(savedWhenHeard);
  EXPECT_EQ(settings->saves, savesBefore + 1);

  int resumed = 0;
  App::Instance().Events().AppResumedEvent.Add([&] { ++resumed; });
  // Both counts are taken right before the resume, so the comparison covers only what the resume
  // itself does.
  const int readsBefore = settings->reads;
  const int savesBeforeResume = settings->saves;
  driver.Resume();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(settings->reads, readsBefore);
  EXPECT_EQ(settings->saves, savesBeforeResume);
}

TEST_F(StartupTest, PauseSavesTheTimePlayedUpToThePause) {
  // 0.25 is exact in binary, so 20 steps add up to exactly 5 and the checks can compare for
  // equality.
  driver.SetDelta(0.25);
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  // A listener of App's pause notification already sees the player's pause handled.
  float playedWhenHeard = -1;
  App::Instance().Events().AppPausedEvent.Add([&] {
    playedWhenHeard =
        nlohmann::json::parse(App::Instance().Player()->ToJson())["Stats"].value("played", 0.0f);
  });
  driver.Step(20);  // 5 s
  driver.Pause();
  // Together with the previous case this fixes the order within a pause: the player brings its
  // time up to date, then the listeners are told, then the profile is saved. Saving earlier would
  // store an old time.
  EXPECT_EQ(playedWhenHeard, 5.0f);
  const auto saved = nlohmann::json::parse(engine::Settings().GetString(Player::kProfileKey));
  EXPECT_EQ(saved["Stats"]["played"], 5.0);
  driver.Resume();
  driver.Step(6);
  driver.Pause();
  // Six steps of 0.25 s are 1.5 s, yet the stored figure goes from 5.0 to 6.0 and not to 6.5, so
  // it is not the plain sum of the frame times.
  EXPECT_EQ(
      nlohmann::json::parse(engine::Settings().GetString(Player::kProfileKey))["Stats"]["played"],
      6.0);
}

TEST_F(StartupTest, EveryMainMenuLoadHealsTheHeroesAndRepairsTheWeapons) {
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_EQ(recorder.mainMenuLoads, 1);
  Player& player = *App::Instance().Player();
  // Five free heals for a new account: one used by the hero manager's start, one by the load.
  EXPECT_EQ(nlohmann::json::parse(player.ToJson())["Heroes"]["free"], 3);

  // Both references are kept across the load, so the heal and the repair have to change these same
  // objects in place.
  HeroProfile& hero = player.HeroManager().GetCurrentHeroData()->Profile;
  WeaponData& sword = *player.WeaponManager().GetWeapon("weapon01");
  hero.HP = 1;
  sword.SetHP(0);
  App::Instance().LoadMainMenu();
  driver.Step();
  EXPECT_EQ(recorder.mainMenuLoads, 2);
  // The load brings the hero from 1 to 60 and the sword from 0 to 18.
  EXPECT_EQ(hero.HP, 60);
  EXPECT_EQ(sword.HP(), 18);
  // Down from 3 by one: the load uses one heal, and the hero manager's start, which used another
  // at boot, does not run again.
  EXPECT_EQ(nlohmann::json::parse(player.ToJson())["Heroes"]["free"], 2);
}

TEST_F(StartupTest, LoadMainMenuFromGameKeepsMenuTypeAcrossTheReload) {
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_EQ(engine.activeSceneName(), "Game");
  App* app = &App::Instance();
  int gameLoads = 0;
  // Added after the first "Game" load, so it counts reloads only; the comparison adds 1 for a
  // matching name and 0 otherwise.
  engine.sceneLoaded.Add([&](const std::string& name) { gameLoads += name == "Game"; });

  // The choice is stored at once but the reload comes with the next step, so the value has to
  // survive on App until the new scene's panel reads it.
  app->LoadMainMenuFromGame(MenuType::World);
  EXPECT_EQ(app->NextMenuType, MenuType::World);
  driver.Step();
  EXPECT_EQ(gameLoads, 1);
  ASSERT_TRUE(App::IsCreated());
  EXPECT_EQ(&App::Instance(), app);
  // The reloaded home panel read it, and it goes back to the default for the next load.
  EXPECT_EQ(App::Instance().NextMenuType, MenuType::Default);
  EXPECT_EQ(CountSteps(steps, "MenuEvents"), 1);  // the reload built nothing again
}

TEST_F(StartupTest, ResetSaveDestroysTheRootDeletesEverySettingAndBootsAgain) {
  // Battery saving makes the rate 30 here, so the 60 after the reset shows that the old profile
  // was not read again.
  engine::Settings().SetString(Player::kProfileKey, R"({"Settings":{"bs":true}})");
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  ASSERT_EQ(engine::Time::targetFrameRate(), 30);
  // A copy, because the player it comes from is destroyed by the reset.
  const std::string oldUid = App::Instance().Player()->UID();
  // The shell's saved login and the cloud identity live in the same store.
  engine::Settings().SetString("CURRENTUSER", R"({"PlayfabId":"P1"})");
  engine::Settings().SetString("UserLoginAccount", "someone@example.com");
  engine::Settings().SetInt("UserLoginIndex", 2);
  engine::Credentials().Set("user_last_password", "secret1");

  std::vector<bool> createdWhenDestroyed;
  // One probe sits on App's own object and one on a child, so the destruction of the children is
  // watched as well.
  App::Instance().gameObject().AddComponent<CreatedProbe>(createdWhenDestroyed);
  App::Instance()
      .gameObject()
      .FindChild("TimeManager")
      ->AddComponent<CreatedProbe>(createdWhenDestroyed);

  Universe* universe = Universe::Instance();
  ASSERT_NE(universe, nullptr);
  // This destroys the root at once, within the call; `universe` and anything fetched from App
  // earlier must not be used afterwards.
  universe->ResetSave();

  // Two entries mean that both objects were destroyed; both false mean that App already counted as
  // gone by then. Code in an OnDestroy() can thus ask IsCreated() and avoid bringing the root
  // back.
  EXPECT_EQ(createdWhenDestroyed, (std::vector<bool>{false, false}));
  EXPECT_FALSE(App::IsCreated());
  EXPECT_EQ(Universe::Instance(), nullptr);
  for (const char* key : {Player::kProfileKey, "CURRENTUSER", "UserLoginAccount", "UserLoginIndex"})
    EXPECT_FALSE(engine::Settings().HasKey(key)) << key;
  // The password is kept in the credential store, apart from the settings, and has to be cleared
  // separately.
  EXPECT_EQ(engine::Credentials().Get("user_last_password"), std::nullopt);
  EXPECT_EQ(CountSteps(steps, "MenuEvents"), 1);  // nothing rebuilt the root meanwhile

  // The next frame loads "Boot", which starts over with a new profile, then "Game".
  driver.Step();
  EXPECT_EQ(engine.activeSceneName(), "Boot");
  ASSERT_TRUE(App::IsCreated());
  EXPECT_EQ(CountSteps(steps, "MenuEvents"), 2);
  EXPECT_NE(App::Instance().Player()->UID(), oldUid);
  // A new account: the stored battery setting went with the reset.
  const auto fresh = nlohmann::json::parse(App::Instance().Player()->ToJson());
  EXPECT_EQ(fresh["UID"], App::Instance().Player()->UID());
  EXPECT_EQ(fresh["Loots"]["Loots"]["lootRuby"]["q"], 100);
  EXPECT_EQ(fresh["Loots"]["Loots"]["lootKey"]["q"], 12);
  // The whole object is compared, so "bs" must be absent and not merely false.
  EXPECT_EQ(fresh["Settings"], nlohmann::json::parse(R"({"mu":true,"so":true,"lang":"English"})"));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  driver.Step();
  EXPECT_EQ(engine.activeSceneName(), "Game");
  // "Boot" has run twice by now; a root or login object left over from the first run would make a
  // count 2.
  int universes = 0, logins = 0;
  for (engine::Object* root : engine.roots()) {
    universes += root->name() == "Universe";
    logins += root->GetComponent<UserLoginObj>() != nullptr;
  }
  EXPECT_EQ(universes, 1);
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(StartupTest, QuitWritesTheProfileAndTheStoreCommitsItAtShutdown) {
  // The process id keeps test runs going on at the same time out of each other's folder; the
  // removal below clears what an earlier process with the same id left.
  const auto folder =
      std::filesystem::temp_directory_path() / ("rb-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-test", folder));
  // 2024-03-01T08:00:00Z, the moment of the quit: the museum stamps its cards with it.
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
      std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours(8)));
  RegisterWithRecorder();
  engine.LoadSceneNow("Boot");
  driver.Step();
  // ordered_json keeps the keys in the order of the text, which plain json would sort, so dump()
  // can be compared with the stored string character for character.
  nlohmann::ordered_json expected =
      nlohmann::ordered_json::parse(App::Instance().Player()->ToJson());
  ASSERT_EQ(expected["Museum"]["mu"].size(), 3u);
  // The profile is read before the quit, so the stamps which the quit adds are put into the
  // expected copy by hand.
  for (auto& world : expected["Museum"]["mu"])
    for (auto& card : world["m"]) card["tt"] = {{"ss", "2024-03-01T08:00:00.0000000Z"}};
  driver.Quit();
  // No flush was requested, so the profile reaches the file when the store is destroyed; the file
  // must not be reopened before this.
  engine::SetSettings(nullptr);  // the process-wide store goes, as at exit

  engine::SqliteSettings reopened("rb-test", folder);
  EXPECT_EQ(reopened.GetString(Player::kProfileKey), expected.dump());
  EXPECT_EQ(CountSteps(steps, "SavePlayer"), 0);  // no flush was asked for
  std::filesystem::remove_all(folder);
}

TEST_F(StartupTest, FinishedTableDownloadAppliesTheTablesAndLoadsTheMenuOnceTheSyncEnds) {
  RegisterWithRecorder();
  engine::Object::Create("UserLoginObj")->AddComponent<UserLoginObj>();
  // Adding the component runs the start-up at once, which is why one menu load is counted without
  // any step.
  Boot* boot = engine::Object::Create("Boot")->AddComponent<Boot>();
  ASSERT_EQ(recorder.mainMenuLoads, 1);  // the start-up's own load

  // The cloud reports the end of its flow; Boot listens on App's hub, which hears the cloud.
  engine::Event<>& finished = Cloud::Instance().CloudSyncFinishedEvent;
  engine::Event<>& heard = App::Instance().Events().CloudSyncFinishedEvent;
  // Counted beforehand so that the check does not depend on how many others listen: Boot adds
  // exactly one and later takes it off.
  const size_t listeners = heard.Count();
  ConfigsData data;
  data.Version = 42;
  // The tables apply immediately, but the menu load waits for the event. Loading the menu here
  // would come before the cloud's data is in.
  boot->OnConfigAllUpdated(&data);
  EXPECT_EQ(App::Instance().Configs().Version, 42);
  EXPECT_EQ(heard.Count(), listeners + 1);
  EXPECT_EQ(recorder.mainMenuLoads, 1);  // nothing before the sync ends

  finished.Raise();
  EXPECT_EQ(recorder.mainMenuLoads, 2);
  EXPECT_EQ(heard.Count(), listeners);  // the handler left
  // A second end of the sync must not load the menu again; Boot left the hub while handling the
  // first.
  finished.Raise();
  EXPECT_EQ(recorder.mainMenuLoads, 2);
  EXPECT_EQ(ErrorCount(), 0);
}

// Every step of every fixed order has an owner once the game is put together, so no start-up,
// first frame, boot scene or reset can stop on a missing step.
TEST_F(StartupTest, EveryOrderedStepHasAnOwner) {
  // Nothing is booted here: the case only asks whether each name has a registered step, so a name
  // added to one of the four orders without an owner fails with that name.
  RegisterGameScenes(engine);
  const auto& steps = engine.Service<engine::Composition>();
  std::vector<std::string_view> names(std::begin(App::kBuildOrder), std::end(App::kBuildOrder));
  names.insert(names.end(), std::begin(App::kFirstFrameOrder), std::end(App::kFirstFrameOrder));
  names.insert(names.end(), std::begin(Boot::kSceneOrder), std::end(Boot::kSceneOrder));
  names.insert(names.end(), std::begin(Universe::kResetOrder), std::end(Universe::kResetOrder));
  for (std::string_view name : names) EXPECT_TRUE(steps.Has(name)) << name;
}

// The child boots on a real SQLite file, earns coins, goes to the background (which saves) and is
// killed at once; the parent finds that very profile in the file.
TEST(StartupDurability, AProfileSavedOnPauseSurvivesAKillRightAfter) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("rb-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // The fork comes before this case creates an engine, so the child builds its own and the parent
  // shares no open database with it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    engine::Engine local;
    engine::HeadlessDriver driver{local};
    engine::SetSettings(std::make_unique<engine::SqliteSettings>("rb-kill", folder));
    RegisterGameScenes(local);
    local.LoadSceneNow("Boot");
    driver.Step();
    App::Instance().Player()->LootManager().Add("lootCoin", 777, CurrencyReason::quest);
    driver.Pause();
    // Taken after the pause with no frame in between, so it is the very text that the pause saved.
    const std::string saved = App::Instance().Player()->ToJson();
    // A failed or short write leaves with code 3. _exit() skips the exit handlers, which belong to
    // the parent's test run; the SIGKILL below likewise runs no destructor, so only what the pause
    // committed can be in the file.
    if (::write(pipeFds[1], saved.data(), saved.size()) != static_cast<ssize_t>(saved.size()))
      ::_exit(3);
    ::close(pipeFds[1]);
    ::raise(SIGKILL);
    ::_exit(4);
  }
  ::close(pipeFds[1]);
  std::string saved;
  char buf[4096];
  // read() returns 0 only when all write ends are closed, so the parent closes its own copy first
  // or this loop would never end. Reading before waitpid() also keeps the child from blocking on a
  // full pipe.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) saved.append(buf, n);
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exit with code 3 or 4 is not a signal and stops the case here, with the raw status shown.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  // Checked before the comparison, so two empty or coinless profiles cannot pass as equal.
  ASSERT_NE(saved.find(R"("lootCoin":{"LootId":"lootCoin","q":777})"), std::string::npos) << saved;

  engine::Engine engine;
  engine::SqliteSettings reopened("rb-kill", folder);
  EXPECT_EQ(reopened.GetString(Player::kProfileKey), saved);
  std::filesystem::remove_all(folder);
}
