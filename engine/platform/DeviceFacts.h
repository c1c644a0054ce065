#pragma once

#include <string>

namespace engine {

// What the operating system says about the device, for requests and messages that name it.
class DeviceFacts final {
 public:
  // The kernel's name ("Linux"); "unknown" when the system does not say.
  static std::string PlatformName();
  // The kernel's name and release ("Linux 6.1.0-18-amd64"); "unknown" when the system does not
  // say.
  static std::string OperatingSystem();
};

}  // namespace engine
