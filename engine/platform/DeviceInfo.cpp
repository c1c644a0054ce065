/*
 * Finds the device's model and operating system name in system files, with fallbacks when a file
 * is missing or blank. The getters read on first use and keep the answer in a RunState slot; the
 * setters fill the same slot, so a value set beforehand prevents the read.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>

#include "engine/core/RunState.h"
#include "engine/platform/DeviceFacts.h"

namespace engine {
namespace {
// An empty optional means not read yet, so even an empty text counts as an answer once stored.
struct DeviceInfoSlot {
  std::optional<std::string> model;
  std::optional<std::string> operatingSystemName;
};

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  // For " ab\n", first is 1 and last is 2, which gives a length of 2.
  return text.substr(first, last - first + 1);
}

std::string FirstLine(const char* path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return {};
  return Trimmed(line);
}

// The PRETTY_NAME of an os-release file, its quotes taken off.
std::string PrettyName(const char* path) {
  std::ifstream file(path);
  std::string line;
  while (file && std::getline(file, line)) {
    static constexpr std::string_view kKey = "PRETTY_NAME=";
    // Searching backwards from position 0 can match at the start of the line alone, so this is a
    // prefix test.
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = Trimmed(line.substr(kKey.size()));
    // The length check keeps a lone quote character from being taken as its own closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}
}  // namespace

std::string DeviceInfo::ReadModel() {
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!model.empty()) return model;
  utsname names{};
  if (uname(&names) == 0 && names.machine[0] != '\0') return names.machine;
  return "unknown";
}

std::string DeviceInfo::ReadOperatingSystemName() {
  std::string name = PrettyName("/etc/os-release");
  // The second file is tried when the first is missing, lacks the key or has an empty value for
  // it.
  if (name.empty()) name = PrettyName("/usr/lib/os-release");
  if (!name.empty()) return name;
  return DeviceFacts::OperatingSystem();
}

const std::string& DeviceInfo::model() {
  auto& slot = RunState<DeviceInfoSlot>().model;
  if (!slot) slot = ReadModel();
  return *slot;
}

const std::string& DeviceInfo::operatingSystemName() {
  auto& slot = RunState<DeviceInfoSlot>().operatingSystemName;
  if (!slot) slot = ReadOperatingSystemName();
  return *slot;
}

void DeviceInfo::SetModel(std::string model) {
  RunState<DeviceInfoSlot>().model = std::move(model);
}

void DeviceInfo::SetOperatingSystemName(std::string name) {
  RunState<DeviceInfoSlot>().operatingSystemName = std::move(name);
}

}  // namespace engine
