#include "engine/platform/DeviceFacts.h"

#include <sys/utsname.h>

namespace engine {

std::string DeviceFacts::PlatformName() {
  utsname names{};
  if (uname(&names) != 0 || names.sysname[0] == '\0') return "unknown";
  return names.sysname;
}

std::string DeviceFacts::OperatingSystem() {
  utsname names{};
  if (uname(&names) != 0 || names.sysname[0] == '\0') return "unknown";
  std::string text = names.sysname;
  if (names.release[0] != '\0') text += std::string(" ") + names.release;
  return text;
}

}  // namespace engine
