#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/framework/SSingleton.h"

namespace engine::gui {
class Loader;
}

// The pay dialog's icon downloader, placed in the first scene. An icon is fetched only from a
// verified https address, at most kMaxBytes, and only a PNG is handed on; every failure writes
// one "Error: " line to the error log and hands nothing on.
class PayMono final : public SSingleton<PayMono> {
 public:
  static constexpr size_t kMaxBytes = size_t{256} << 10;
  static constexpr double kTimeoutSeconds = 30;

  static PayMono* Instance() { return instance(); }

  // `url` is the address without its scheme; "https://" goes in front. `action` gets the PNG
  // bytes on the main thread.
  void LoadTexture(const std::string& url, std::function<void(const std::string& png)> action);
  // The image, once it arrives, as the loader's picture.
  void LoadTexture(const std::string& url, engine::gui::Loader& loader);

  static bool IsPng(std::string_view bytes);
};
