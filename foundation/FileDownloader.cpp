/*
 * Downloads a text with a coroutine that sends one request and checks it once per frame until it
 * is done. The CSV path wraps the caller's callbacks in a lambda and goes through the text path,
 * so both share the same time-out, size limit and error route. A download calls at most one of its
 * two callbacks.
 */
#include "foundation/FileDownloader.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/ConfigLoaderSettings.h"

float FileDownloader::TimeoutSeconds() {
  const ConfigLoaderSettings& configuration = ConfigLoaderSettings::Current();
  if (!configuration.HasKey(kTimeoutSetting)) return kDefaultTimeoutSeconds;
  // A key that is set but yields no number, or yields NaN, infinity, zero or a negative value,
  // ends in the warning and the default.
  const std::optional<float> seconds = configuration.GetFloat(kTimeoutSetting);
  if (seconds && std::isfinite(*seconds) && *seconds > 0) return *seconds;
  engine::Log::Warning("Failed to use download time-out '" +
                       engine::Printable(configuration.GetString(kTimeoutSetting)) +
                       "': not a positive number");
  return kDefaultTimeoutSeconds;
}

void FileDownloader::Init() {
  MonoSingleton::Init();
  engine::Object::DontDestroyOnLoad(&gameObject());
}

void FileDownloader::DownloadText(std::string url, TextCallback onFileDownloaded,
                                  TextCallback onError) {
  StartCoroutine(FetchText(std::move(url), std::move(onFileDownloaded), std::move(onError)));
}

void FileDownloader::DownloadCSV(std::string url, TableCallback onFileDownloaded,
                                 TextCallback onError) {
  DownloadText(
      std::move(url),
      [onFileDownloaded, onError](const std::string& text) {
        // The table lives only for this call, so a callback that needs it later must copy it.
        CSVFile file(text);
        if (!file.IsValid()) {
          if (onError) onError("CSV file is downloaded but is invalid.");
          return;
        }
        if (onFileDownloaded) onFileDownloaded(file);
      },
      onError);
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle at the first suspension.
engine::Routine FileDownloader::FetchText(std::string url, TextCallback onFileDownloaded,
                                          TextCallback onError) {
  if (url.empty()) co_return;
  const auto response = engine::Http().Send(
      {.url = url, .timeoutSeconds = TimeoutSeconds(), .maxBodyBytes = kMaxBodyBytes});
  while (!response->isDone()) {
    // Named first: GCC 12 destroys non-trivial temporaries of a co_await operand twice.
    auto nextFrame = engine::NextFrame();
    co_await nextFrame;
  }
  if (response->succeeded()) {
    if (onFileDownloaded) onFileDownloaded(response->text());
  } else if (onError) {
    onError(response->error());
  }
}
