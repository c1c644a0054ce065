#include "screens/GameScenes.h"

#include <optional>
#include <string>
#include <string_view>

#include "battle/BattleRegistration.h"
#include "engine/net/CurlTransport.h"
#include "foundation/ConfigLoaderSettings.h"
#include "foundation/FoundationRegistration.h"
#include "progression/ProgressionRegistration.h"
#include "screens/ScreensRegistration.h"
#include "shell/account/AccountRegistration.h"
#include "shell/account/EnvelopeSettings.h"

namespace {

// The shell cannot reach the game's program configuration, so it is handed a lookup into it: the
// envelope's values are the server's, kept with the deployer's configuration, which a reset of
// the saved game leaves alone, and never in the player's stored settings.
void ConnectShellConfiguration() {
  EnvelopeSettings::SetConfiguration([](std::string_view key) -> std::optional<std::string> {
    const ConfigLoaderSettings& configuration = ConfigLoaderSettings::Current();
    if (!configuration.HasKey(key)) return std::nullopt;
    return configuration.GetString(key);
  });
  // A deployer's own certificate authority for the account and payment server, trusted besides
  // the system's; verification stays on.
  const ConfigLoaderSettings& configuration = ConfigLoaderSettings::Current();
  if (configuration.HasKey(kExtraCaFileSetting)) {
    engine::CurlTransportOptions options = engine::DefaultCurlOptions();
    options.extraCaFile = configuration.GetString(kExtraCaFileSetting);
    engine::SetDefaultCurlOptions(std::move(options));
  }
}

}  // namespace

void RegisterGameScenes(engine::Engine& engine) {
  ConnectShellConfiguration();
  RegisterAccountShell(engine);
  RegisterFoundation(engine);
  RegisterProgression(engine);
  RegisterBattle(engine);
  RegisterScreens(engine);
}
