#pragma once

#include <memory>
#include <string_view>

namespace engine {

// Opens an address in the system browser. The process has one current opener: the desktop one
// (XdgUrlOpener) until a test installs a RecordingUrlOpener.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the platform took the address. A refusal is logged by the opener.
  virtual bool Open(std::string_view url) = 0;

  static UrlOpener& Current();
  // Null restores the desktop opener.
  static void SetCurrent(std::unique_ptr<UrlOpener> opener);
};

}  // namespace engine
