#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/CredentialStore.h"
#include "engine/storage/SqliteSettings.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/ConfigLoaderSettings.h"
#include "screens/GameScenes.h"

namespace {
constexpr const char* kAppName = "ringbound";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(engine::SdlOptionsUsage(argv[0]).c_str(), stdout);
      std::fputs("  --demo                 show the drawing demo instead of the game\n", stdout);
      return 0;
    }
  const auto demo = std::find(args.begin(), args.end(), "--demo");
  const bool runDemo = demo != args.end();
  if (runDemo) args.erase(demo);

  engine::SdlOptions options;
  std::string error;
  if (!engine::ParseSdlOptions(args, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::SdlOptionsUsage(argv[0]).c_str());
    return 2;
  }

  engine::Engine engine;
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
