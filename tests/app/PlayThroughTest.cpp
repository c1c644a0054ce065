// The game as a player gets it: the program `bash scripts/play.sh` starts, in a real window, on a
// fresh data folder, played by tests/app/play_through.script with a fixed step and a pinned seed.
// The run must end with exit 0; then its screenshots and the saved profile are read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlImage.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettings.h"
#include "screens/UIRewardPanel.h"
#include "screens/templates/HomeTemplates.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The seed whose first battle the script wins.
constexpr const char* kSeed = "7";
constexpr int kWindowWidth = 540;  // the program's default window

struct Shot {
  engine::RgbaImage image;
  engine::Letterbox box;
  engine::RgbaImage::Pixel At(engine::Vec2 design) const {
    const engine::Vec2 p = box.DesignToPixel(design);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

std::string Text(engine::RgbaImage::Pixel p) {
  std::ostringstream s;
  s << "(" << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ")";
  return s.str();
}

bool Near(engine::RgbaImage::Pixel p, engine::Color c, int tolerance) {
  auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return std::abs(p.r - channel(c.r)) <= tolerance && std::abs(p.g - channel(c.g)) <= tolerance &&
         std::abs(p.b - channel(c.b)) <= tolerance;
}

// "#RRGGBBAA" as a colour.
engine::Color Hex(const std::string& hex) {
  auto byte = [&](size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0f; };
  return {byte(1), byte(3), byte(5), 1};
}

class PlayThrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = new engine::testing_support::TempFolder();
    exit_ = Run(work_->path());
  }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }

  // Runs the program in folder (its screenshots land there) with its data under folder/data.
  static int Run(const fs::path& folder) {
    const std::string data = (folder / "data").string();
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").string().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> args = {RB_RINGBOUND, "--software",     "--fixed-step", "--seed",
                                     kSeed,        "--input-script", RB_PLAY_SCRIPT};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const std::string logPath = (folder / "run.log").string();
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string Log() {
    std::ifstream in(work_->path() / "run.log");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static std::optional<Shot> Load(const std::string& name) {
    std::optional<engine::RgbaImage> image = engine::LoadImageFile((work_->path() / name).string());
    if (!image) return std::nullopt;
    Shot shot{std::move(*image), {}};
    shot.box = engine::Letterbox::Fit(static_cast<float>(shot.image.width),
                                      static_cast<float>(shot.image.height));
    return shot;
  }

  // A point of the play button's picture clear of its glyph: a third of the way up from its
  // centre.
  static engine::Vec2 PlayButtonPoint() {
    return {engine::kDesignWidth * 0.5f + HomeTemplates::kPlayButtonX,
            engine::kDesignHeight * 0.5f + HomeTemplates::kPlayButtonY +
                HomeTemplates::kPlayButtonSide / 3};
  }

  static inline engine::testing_support::TempFolder* work_ = nullptr;
  static inline int exit_ = -1;
};

TEST_F(PlayThrough, TheScriptRunsToItsEnd) {
  EXPECT_EQ(exit_, 0) << Log();
  EXPECT_EQ(Log().find("Failed to run input script"), std::string::npos) << Log();
}

TEST_F(PlayThrough, TheHomePanelShowsThePlayIconOnTheFirstWorldAndTheLockOnTheSecond) {
  struct Case {
    const char* shot;
    const char* sprite;
  };
  for (const Case c :
       {Case{"home_w00.png", "UI/play_button"}, Case{"home_w01.png", "UI/UI_lock_off"},
        Case{"home_back.png", "UI/play_button"}}) {
    SCOPED_TRACE(c.shot);
    std::optional<Shot> shot = Load(c.shot);
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_EQ(shot->image.width, kWindowWidth);
    const engine::Color want = engine::SpriteCatalogue::Describe(c.sprite).color;
    const engine::RgbaImage::Pixel got = shot->At(PlayButtonPoint());
    EXPECT_TRUE(Near(got, want, 12)) << Text(got) << " is not the colour of " << c.sprite;
  }
}

TEST_F(PlayThrough, TheBattleShowsItsWaveBarWithTheChest) {
  std::optional<Shot> shot = Load("battle.png");
  ASSERT_TRUE(shot) << "no screenshot";
  // The chest at the right end of the waves bar, 150 below the top: locked, or opened by the key.
  const engine::RgbaImage::Pixel got =
      shot->At({engine::kDesignWidth * 0.5f + 300, engine::kDesignHeight - 150 + 30});
  bool matched = false;
  for (const char* chest : {"UI/chest_locked", "UI/chest_unlocking", "UI/chest_open"})
    matched = matched || Near(got, engine::SpriteCatalogue::Describe(chest).color, 12);
  EXPECT_TRUE(matched) << Text(got) << " is no chest picture";
}

TEST_F(PlayThrough, TheRewardRevealShowsItsBackground) {
  std::optional<Shot> shot = Load("reward.png");
  ASSERT_TRUE(shot) << "no screenshot";
  // A corner of the full-screen background, which the reveal tints with its gradient.
  const engine::RgbaImage::Pixel got = shot->At({40, 40});
  bool matched = false;
  for (const auto& [from, to] :
       {std::pair{UIRewardPanel::kRegularFrom, UIRewardPanel::kRegularTo},
        std::pair{UIRewardPanel::kUnlockedFrom, UIRewardPanel::kUnlockedTo}}) {
    const engine::Color a = Hex(from), b = Hex(to);
    auto within = [](int v, float x, float y) {
      const int lo = static_cast<int>(std::min(x, y) * 255) - 10;
      const int hi = static_cast<int>(std::max(x, y) * 255) + 10;
      return v >= lo && v <= hi;
    };
    matched =
        matched || (within(got.r, a.r, b.r) && within(got.g, a.g, b.g) && within(got.b, a.b, b.b));
  }
  EXPECT_TRUE(matched) << Text(got) << " is not the reveal's gradient";
}

TEST_F(PlayThrough, TheSavedProfileHoldsOneKeyFewerAndTheFirstLevelWon) {
  engine::Engine engine;
  engine::SqliteSettings settings("ringbound", work_->path() / "data" / "ringbound");
  const std::string text = settings.GetString("profile-v12-00");
  ASSERT_FALSE(text.empty()) << "no saved profile";
  const nlohmann::json profile = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(profile.is_discarded());
  const nlohmann::json& key = profile["Loots"]["Loots"]["lootKey"];
  ASSERT_TRUE(key.is_object()) << text;
  EXPECT_EQ(key.value("q", 12), 11) << "a new profile's 12 keys, one spent on the battle";
  // The first world: one game played, its first level (index 0, written as nothing) completed
  // and the next one unlocked.
  const nlohmann::json& w00 = profile["Worlds"]["w"][0];
  ASSERT_TRUE(w00.is_object()) << text;
  EXPECT_EQ(w00.value("Id", ""), "w00");
  EXPECT_EQ(w00.value("gp", 0), 1);
  EXPECT_EQ(w00.value("comIndex", 0), 0);
  EXPECT_EQ(w00.value("unIndex", 0), 1) << "the battle was won";
}

}  // namespace
