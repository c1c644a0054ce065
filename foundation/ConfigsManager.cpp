/*
 * Loads and saves the configuration record on disk and collects a fresh one from the web. A
 * download run starts one routine per kind, and each arriving text goes into a shared record until
 * the last sheet completes it and the waiting callers are served. A run number, captured by the
 * handlers, tells the current run's results from those of an earlier one. The first failure ends
 * the run, but its remaining sheets may still be under way. Saving is a separate step that the
 * download does not take by itself.
 */
#include "foundation/ConfigsManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PrivateFolder.h"
#include "foundation/ConfigProperties.h"
#include "foundation/FileDownloader.h"

namespace {

struct DataFolderSlot {
  std::filesystem::path folder;
};
// A folder a test sets goes with the run.
std::filesystem::path& DataFolder() { return engine::RunState<DataFolderSlot>().folder; }

// Puts text in place of the file at path so that a crash at any moment leaves the old file or the
// new one, whole: written beside it and flushed to disk, renamed over it, then the folder flushed
// so the rename itself survives. Empty when done, else why not (the side file is removed).
std::string ReplaceDurably(const std::filesystem::path& path, std::string_view text) {
  const std::string temporary = path.string() + ".tmp";
  // The error number is passed in by value because unlink may change errno before the message is
  // made.
  auto failed = [&](int error) {
    ::unlink(temporary.c_str());
    return std::string(std::strerror(error));
  };
  // O_TRUNC empties a side file left by an interrupted save. The mode given here applies just to a
  // newly created file and is narrowed by the umask, so fchmod sets it again for both cases.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::fchmod(fd, 0600);
  int error = 0;
  // write may take part of the data: of 10 bytes it may accept 6, then done is 6 and the next call
  // offers the other 4. A call interrupted by a signal is repeated.
  for (size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  // Must come before the rename, or a crash could leave the new name pointing to contents that
  // never reached the disk.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Closed on the error path too; an earlier error is kept since it is the cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return failed(error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return failed(errno);
  const std::string folder = path.parent_path().string();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened, so from here on a failure is reported although the new text
  // stands at path.
  if (dir < 0) return std::string("cannot open the folder to flush it: ") + std::strerror(errno);
  if (::fsync(dir) != 0) error = errno;
  ::close(dir);
  if (error != 0) return std::string("cannot flush the folder: ") + std::strerror(error);
  return {};
}

}  // namespace

void ConfigsManager::SetPersistentDataFolder(std::filesystem::path folder) {
  DataFolder() = std::move(folder);
}
std::filesystem::path ConfigsManager::PersistentDataFolder() {
  if (!DataFolder().empty()) return DataFolder();
  return std::filesystem::path(engine::Application::persistentDataPath());
}

std::filesystem::path ConfigsManager::CachePath() {
  const std::filesystem::path folder = PersistentDataFolder();
  if (folder.empty()) return {};
  return folder / "Cache" / ConfigProperties::MasterFileName;
}

std::optional<ConfigsData> ConfigsManager::LoadFromDiskBuiltIn() const {
  engine::Log::Info(std::string("Loading built-in config at ") + kBuiltInPath);
  const auto bytes = engine::Resources::LoadBytes(kBuiltInPath);
  if (!bytes) {
    engine::Log::Warning("Built-in file not found");
    return std::nullopt;
  }
  auto data = ConfigsData::FromJson(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!data)
    engine::Log::Warning(std::string("Failed to read built-in configurations '") + kBuiltInPath +
                         "': not a configuration record");
  return data;
}

std::optional<ConfigsData> ConfigsManager::LoadFromDiskCached() const {
  const std::filesystem::path path = CachePath();
  std::error_code ec;
  // No cache yet is an ordinary state and gives no warning. The error_code overload keeps a failed
  // file query from throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that cannot be opened ends in the same warning as one with unusable contents.
  auto data = in ? ConfigsData::FromJson(text.str()) : std::nullopt;
  if (!data)
    engine::Log::Warning("Failed to read configuration cache '" + path.string() +
                         "': not a configuration record");
  return data;
}

bool ConfigsManager::SaveToDiskCached(const ConfigsData& data) const {
  const std::filesystem::path path = CachePath();
  if (path.empty()) {
    engine::Log::Warning("Failed to write configuration cache: no persistent data folder is set");
    return false;
  }
  const std::string text = data.ToJson();
  // A successful conversion holds at least the braces, so empty can only mean failure.
  if (text.empty()) {
    engine::Log::Warning("Failed to write configuration cache '" + path.string() +
                         "': a table text is not valid UTF-8");
    return false;
  }
  std::string reason;
  // The folders must exist before the side file can be opened; the short circuit skips the write
  // when they could not be made. Either step leaves its explanation in reason.
  if (!engine::CreatePrivateFolders(path.parent_path(), reason) ||
      !(reason = ReplaceDurably(path, text)).empty()) {
    engine::Log::Warning("Failed to write configuration cache '" + path.string() + "': " + reason);
    return false;
  }
  return true;
}

int ConfigsManager::ParseVersion(std::string_view data) {
  // Without a line break or tab, find gives npos and substr keeps the whole text. " 42\r\n" is
  // thus cut to " 42\r" and trimmed to "42".
  std::string_view cell = data.substr(0, data.find('\n'));
  cell = cell.substr(0, cell.find('\t'));
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!cell.empty() && space(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && space(cell.back())) cell.remove_suffix(1);
  // from_chars accepts '-' but not '+', so the plus is removed first. "+-5" is refused here, as it
  // would otherwise read as -5.
  if (!cell.empty() && cell.front() == '+') {
    cell.remove_prefix(1);
    if (!cell.empty() && cell.front() == '-') return 0;
  }
  int version = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), version);
  // The whole cell must be used up: "12a" gives 0, and so does a number too large for int. "-3"
  // does give -3, so callers must test for a positive value.
  return ec == std::errc() && end == cell.data() + cell.size() && !cell.empty() ? version : 0;
}

// Works outside a download run and leaves the collected record alone. A sheet that arrives without
// a readable number reaches onVersionDownloaded as 0, not onError.
void ConfigsManager::DownloadConfigsVersion(std::function<void(int)> onVersionDownloaded,
                                            ErrorCallback onError) {
  DownloadConfig(
      ConfigType::Version,
      [onVersionDownloaded](ConfigType, const std::string& text) {
        if (onVersionDownloaded) onVersionDownloaded(ParseVersion(text));
      },
      [onError](ConfigType, const std::string& error) {
        if (onError) onError(error);
      });
}

void ConfigsManager::DownloadConfigs(DataCallback onConfigAllUpdated, ErrorCallback onError) {
  StartCoroutine(DownloadConfigsCR(std::move(onConfigAllUpdated), std::move(onError)));
}

void ConfigsManager::DownloadConfig(ConfigType type, SheetCallback onConfigDownloaded,
                                    SheetCallback onError) {
  StartCoroutine(DownloadConfigCR(type, std::move(onConfigDownloaded), std::move(onError)));
}

engine::Routine ConfigsManager::DownloadConfigsCR(DataCallback onConfigAllUpdated,
                                                  ErrorCallback onErrorContinue) {
  // A second caller while a run goes on joins it: starting over would leave the first caller's
  // handlers waiting for a run that no longer exists.
  if (_running) {
    _callers.push_back({std::move(onConfigAllUpdated), std::move(onErrorContinue)});
    co_return;
  }
  // Raising the number makes handlers of earlier runs return at their first test, even if their
  // sheets arrive later.
  const uint64_t run = ++_run;
  _running = true;
  _error = false;
  _configData = ConfigsData();
  _callers.clear();
  _callers.push_back({std::move(onConfigAllUpdated), std::move(onErrorContinue)});

  // Both handlers run inside this manager's own sheet routines, which end with it. A handler may
  // start the next run, so each works on a copy of the callers.
  auto onFailed = [this, run](ConfigType kind, const std::string& error) {
    // _error is not tested here, so if two sheets of one run fail, each caller with an error
    // handler hears both failures.
    if (run != _run) return;
    engine::Log::Warning(ToString(kind) + " download failed. " + error);
    _error = true;
    _running = false;  // the run is lost; a later caller starts a new one
    // Copied, not moved, because later failures of this run still need the list. The next run
    // clears it.
    const std::vector<Caller> callers = _callers;
    for (const Caller& caller : callers)
      if (caller.onErrorContinue) caller.onErrorContinue(error);
  };
  auto onDownloaded = [this, run, onFailed](ConfigType kind, const std::string& text) {
    if (run != _run || _error) return;
    // The version text is stored as well, but the number that completeness depends on is set
    // separately below.
    _configData.SetData(kind, text);
    if (kind == ConfigType::Version) {
      _configData.Version = ParseVersion(text);
      // Without a positive version the data could never count as complete.
      if (_configData.Version <= 0) {
        onFailed(kind, "the version sheet holds no positive number");
        return;
      }
    }
    // Sheets may arrive in any order, so the test follows each one, and whichever completes the
    // set delivers.
    if (AreDownloadFinished()) {
      engine::Log::Info("ALL downloaded from web..");
      // Cleared before the handlers run, so that one of them can start a new run instead of
      // joining this finished one.
      _running = false;
      const std::vector<Caller> callers = std::move(_callers);
      _callers.clear();
      // The handlers receive a pointer to the manager's own record, which the next run resets. One
      // that needs the data for longer must copy it.
      for (const Caller& caller : callers)
        if (caller.onConfigAllUpdated) caller.onConfigAllUpdated(&_configData);
    }
  };

  // Kinds without a sheet also use up a frame. A failure does not stop the loop, as it leaves the
  // run number unchanged: the remaining sheets are still requested and their texts dropped.
  for (int k = static_cast<int>(ConfigType::Version); k < static_cast<int>(ConfigType::invalid);
       ++k) {
    if (run != _run) co_return;  // a newer run took over
    DownloadConfig(static_cast<ConfigType>(k), onDownloaded, onFailed);
    auto nextFrame = engine::NextFrame();
    co_await nextFrame;
  }
}

engine::Routine ConfigsManager::DownloadConfigCR(ConfigType type, SheetCallback onConfigDownloaded,
                                                 SheetCallback onError) {
  // Neither callback is called here, which does not hold up a run because AreDownloadFinished
  // passes over the same kinds.
  if (type == ConfigType::invalid || !ConfigProperties::SheetId(type)) co_return;
  const std::string url = ConfigProperties::GetUrl(type);
  // The kind has a sheet, so an empty address can only come from the settings.
  if (url.empty()) {
    if (onError) onError(type, "no address is set for the configuration sheets");
    co_return;
  }
  auto fetch = FileDownloader::FetchText(
      url,
      [type, onConfigDownloaded](const std::string& text) {
        if (onConfigDownloaded) onConfigDownloaded(type, text);
      },
      [type, onError](const std::string& error) {
        if (onError) onError(type, error);
      });
  co_await fetch;
}

bool ConfigsManager::AreDownloadFinished() const {
  // Starts after Version, which is judged by its number at the end.
  for (int k = static_cast<int>(ConfigType::Monster); k < static_cast<int>(ConfigType::invalid);
       ++k) {
    const auto kind = static_cast<ConfigType>(k);
    // Presence counts, not content, so an empty text is an arrived sheet. If Hero is still absent,
    // the result is false even with version 7 set.
    if (ConfigProperties::SheetId(kind) && !_configData.Data().contains(kind)) return false;
  }
  return _configData.Version > 0;
}
