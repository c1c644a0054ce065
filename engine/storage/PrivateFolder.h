#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Makes every missing folder of `folder`, each readable by its owner only (0700, whatever the
// umask): the player's profile and the game's caches live under them. Folders that exist are left
// as they are. False, with the reason, when one cannot be made or a part is no folder.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::string& reason);

}  // namespace engine
