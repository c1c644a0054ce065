#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/CSVFile.h"
#include "foundation/MonoSingleton.h"

// Fetches a text by HTTP GET on the engine's client, polled frame by frame on this object, which
// survives scene loads. Every download has a transport time-out (the configuration key
// "DownloadTimeoutSeconds" of ConfigLoaderSettings, 60 s when unset or not positive), so a
// stalled transfer ends in onError like any other failure. No retry.
class FileDownloader final : public MonoSingleton<FileDownloader> {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using TableCallback = std::function<void(const CSVFile&)>;

  // A table is a few hundred KiB; anything past this is no table and is refused.
  static constexpr size_t kMaxBodyBytes = size_t{16} * 1024 * 1024;
  static constexpr const char* kTimeoutSetting = "DownloadTimeoutSeconds";
  static constexpr float kDefaultTimeoutSeconds = 60;
  static float TimeoutSeconds();

  void Init() override;

  // An empty url ends at once and calls neither callback. A transport or HTTP error goes to
  // onError with the client's error text, a body above kMaxBodyBytes as "response too large".
  void DownloadText(std::string url, TextCallback onFileDownloaded, TextCallback onError);
  // As DownloadText, then parses; an empty text is reported as "CSV file is downloaded but is
  // invalid.".
  void DownloadCSV(std::string url, TableCallback onFileDownloaded, TextCallback onError);

  // The download itself, polled once per frame by whichever routine runs or awaits it (so it
  // ends with that routine's component); an empty url ends at once without a call.
  static engine::Routine FetchText(std::string url, TextCallback onFileDownloaded,
                                   TextCallback onError);
};
