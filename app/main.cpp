/*
 * Starts the program: reads the command line, installs the services the game relies on, registers
 * the scenes, then runs the window until it ends. The game's options are taken out of the
 * arguments first and the window's parser gets the rest. Settings, credentials and configuration
 * are in place before the first scene loads, and they are taken down in a fixed order after the
 * window has gone. The exit code is 0 for help, 2 for bad options, 1 when the window does not
 * open, else what Run returns.
 */
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"
#include "screens/DebugTools.h"
#include "screens/GameScenes.h"

namespace {
constexpr const char* kAppName = "ringbound";

constexpr const char* kGameUsage =
    "  --seed N             start the engine's random source from N (a whole number >= 0)\n"
    "  --debug-tools        the developer's tools: the settings' hidden debug button, key C\n"
    "                       for coins\n"
    "  --demo               show the drawing demo instead of the game\n";

// The game's own options, taken out of args before the window's are read.
struct GameOptions {
  bool demo = false;
  bool debugTools = false;
  // Kept apart from seed because 0 is a valid seed: without --seed the random source is left
  // alone, with "--seed 0" it is started from 0.
  bool seeded = false;
  uint64_t seed = 0;
};

// Moves the unknown arguments, in their order, to a new list that replaces args only on success.
// On failure error is set and args stays as it was, though options may already hold earlier flags.
bool TakeGameOptions(std::vector<std::string>& args, GameOptions& options, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--demo") {
      options.demo = true;
    } else if (a == "--debug-tools") {
      options.debugTools = true;
    } else if (a == "--seed") {
      if (i + 1 >= args.size()) {
        error = "Failed to read option '--seed': a value is missing";
        return false;
      }
      // Stepping i here consumes the value, so in "--seed --demo" the second word is read as a
      // number and refused, not taken as an option.
      const std::string& v = args[++i];
      uint64_t seed = 0;
      const char* end = v.data() + v.size();
      auto [ptr, ec] = std::from_chars(v.data(), end, seed);
      // from_chars stops at the first character that is no digit, so "12x" is caught by ptr !=
      // end. "-1" and a number too big for 64 bits are caught by ec.
      if (v.empty() || ec != std::errc() || ptr != end) {
        error = "Failed to read option '--seed': '" + v + "' is not a whole number >= 0";
        return false;
      }
      options.seeded = true;
      options.seed = seed;
    } else {
      rest.push_back(a);
    }
  }
  args = std::move(rest);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(engine::SdlOptionsUsage(argv[0]).c_str(), stdout);
      std::fputs(kGameUsage, stdout);
      return 0;
    }
  GameOptions game;
  engine::SdlOptions options;
  std::string error;
  if (!TakeGameOptions(args, game, error) || !engine::ParseSdlOptions(args, options, error)) {
    std::fprintf(stderr, "%s\n%s%s", error.c_str(), engine::SdlOptionsUsage(argv[0]).c_str(),
                 kGameUsage);
    return 2;
  }
  const bool runDemo = game.demo;

  engine::Engine engine;
  if (game.seeded) engine::Random::InitState(game.seed);
  DebugTools::SetEnabled(game.debugTools);
  engine::Application::SetPersistentDataPath(
      engine::SqliteSettings::DefaultFolder(kAppName).string());
  engine::SetSettings(std::make_unique<engine::SqliteSettings>(kAppName));
  // The shell's last password: the desktop's secret service, else a private file beside the
  // settings.
  engine::SetCredentials(
      engine::CreatePlatformCredentialStore(engine::Application::persistentDataPath(), kAppName));
  // The deployer's configuration (where the tables are downloaded from) is no player setting: a
  // reset of the saved game must not take it away.
  ConfigLoaderSettings::Install(
      ConfigLoaderSettings::ReadFile(ConfigLoaderSettings::DefaultPath(kAppName)));
  engine::AttachHttpToFrameLoop(engine);
  RegisterDemoScene(engine);
  RegisterGameScenes(engine);

  int code = 1;
  {
    // The inner block destroys the window before engine.Shutdown runs.
    engine::SdlApp app(engine, options);
    if (app.Open()) {
      engine.LoadSceneNow(runDemo ? "Demo" : "Boot");
      code = app.Run();
    }
  }
  engine.Shutdown();
  // Closing the store commits what the quit wrote.
  engine::SetSettings(nullptr);
  return code;
}
