#pragma once

#include <string>

namespace engine {

// What a message about the device names it: the device's model and the operating system's name
// ("Pixel 7", "Android OS 14" on a phone). On the desktop the model is the machine's product
// name and the system's name is the distribution's ("Debian GNU/Linux 12 (bookworm)"); either
// falls back to what the kernel says, then to "unknown". Read once per run; a test sets its own,
// which holds for the rest of the run.
class DeviceInfo final {
 public:
  static const std::string& model();
  static const std::string& operatingSystemName();

  static void SetModel(std::string model);
  static void SetOperatingSystemName(std::string name);

  // What the machine says, read afresh.
  static std::string ReadModel();
  static std::string ReadOperatingSystemName();
};

}  // namespace engine
