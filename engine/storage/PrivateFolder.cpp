/*
 * Extends a prefix of the path one part at a time and makes each prefix that is missing, so a
 * parent exists before its child. Folders made before a failure stay.
 */
#include "engine/storage/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

bool CreatePrivateFolders(const std::filesystem::path& folder, std::string& reason) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    // "/a/b/" splits into "/", "a", "b" and an empty part; the first and last name nothing to
    // create.
    if (part.empty() || part == partial.root_path()) continue;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(partial, ec);
    if (std::filesystem::is_directory(st)) continue;
    if (std::filesystem::exists(st)) {
      reason = "'" + partial.string() + "' is not a folder";
      return false;
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
      reason = ec.message();
      return false;
    }
    if (::mkdir(partial.c_str(), 0700) != 0) {
      // Another process may have made the folder since the status check; that counts as success.
      if (errno == EEXIST && std::filesystem::is_directory(partial, ec)) continue;
      reason = std::strerror(errno);
      return false;
    }
    ::chmod(partial.c_str(), 0700);  // the umask may have taken the owner's bits
  }
  return true;
}

}  // namespace engine
