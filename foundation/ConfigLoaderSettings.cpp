/*
 * Settings come from a small text file of "key = value" lines: DefaultPath picks its place,
 * ReadFile loads it and Parse fills the map. Install puts the result into one object for the whole
 * process, which Current hands out by reference. Values stay text until a getter asks for them, so
 * a malformed number shows up in GetFloat and not while parsing.
 */
#include "foundation/ConfigLoaderSettings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/CSVFile.h"

namespace {

ConfigLoaderSettings& Installed() {
  static ConfigLoaderSettings settings;
  return settings;
}

std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::filesystem::path ConfigLoaderSettings::DefaultPath(std::string_view app) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path is accepted here; an unset, empty or relative one falls through to HOME.
  // If that gives nothing either, the path is empty, which ReadFile takes as no settings.
  if (xdg != nullptr && xdg[0] == '/')
    return std::filesystem::path(xdg) / std::string(app) / kFileName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / ".config" / std::string(app) / kFileName;
  return {};
}

ConfigLoaderSettings ConfigLoaderSettings::ReadFile(const std::filesystem::path& path) {
  if (path.empty()) return {};
  auto fail = [&](const std::string& why) {
    engine::Log::Warning("Failed to read configuration '" + path.string() + "': " + why);
    return ConfigLoaderSettings();
  };
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested before ec, since the library may report a missing file there too, and a missing file is
  // normal and gives no warning.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (ec) return fail(ec.message());
  if (std::filesystem::is_directory(status)) return fail("it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return fail(std::strerror(errno));
  return Parse(text, path.string());
}

ConfigLoaderSettings ConfigLoaderSettings::Parse(std::string_view text, std::string_view origin) {
  ConfigLoaderSettings settings;
  int number = 0;
  // The bound includes text.size(), so a last line without a line feed is read as well. After it,
  // start is size + 1 and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    ++number;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == '#') continue;
    // The first equals sign divides the line, so "a = b=c" sets a to "b=c". "a =" stores an empty
    // value, while "= 5" has no key and is reported.
    const size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
    if (key.empty()) {
      engine::Log::Warning("Failed to read line " + std::to_string(number) + " of configuration '" +
                           std::string(origin) + "': not \"key = value\"");
      continue;
    }
    settings.Set(std::string(key), std::string(Trim(line.substr(equals + 1))));
  }
  return settings;
}

const ConfigLoaderSettings& ConfigLoaderSettings::Current() { return Installed(); }

// Assigns into the same object, so a reference obtained from Current earlier sees the new
// settings.
void ConfigLoaderSettings::Install(ConfigLoaderSettings settings) {
  Installed() = std::move(settings);
}

std::string ConfigLoaderSettings::GetString(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

// Returns no value for an absent key and for text that is not one finite number, so a caller can
// tell both from a real 0.
std::optional<float> ConfigLoaderSettings::GetFloat(std::string_view key) const {
  const auto it = values_.find(key);
  float value = 0;
  if (it == values_.end() || !CSVFile::TryParseFloat(it->second, value)) return std::nullopt;
  return value;
}

void ConfigLoaderSettings::Set(std::string key, std::string value) {
  // A key that is set again takes the later value.
  values_.insert_or_assign(std::move(key), std::move(value));
}
