#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Published bundle names: a bundle's file is named by the MD5 digest (32 lower-case hexadecimal
// digits) of its logical name enciphered with MainTea under the bundle-name key, so the names
// on a server tell nothing. Names are cached for the run of the engine.
//
// The bundle-name key is the one in ShareObject under "main_tea_key". Without it the key is
// looked for among the built-in text assets (KeySource) and kept in ShareObject; where to look
// and the key that protects it come from settings, never from code.
class AbNameConfig final {
 public:
  // Where the enciphered bundle-name key is found among the built-in text assets: in folder, the
  // asset whose name (without extension) is nameLength long with markerChars[k] at
  // markerPlaces[k]; without the markers the name is the key enciphered with MainTea under
  // protectingKey, in hexadecimal.
  struct KeySource {
    std::string folder;
    size_t nameLength = 0;
    size_t markerPlaces[2] = {0, 0};
    char markerChars[2] = {0, 0};
    std::string protectingKey;
  };
  // One key of the program's configuration; none when it is not set.
  using Configuration = std::function<std::optional<std::string>(std::string_view key)>;
  static constexpr std::string_view kKeyPrefix = "shell_bundle_names.";
  // From the keys "key_folder", "key_name_length", "marker_places" ("3,17"), "marker_chars"
  // ("xz") and "protecting_key" (16 characters) under kKeyPrefix; none, with a warning naming the
  // setting, when one is missing or broken. Values never reach a log.
  static std::optional<KeySource> ReadKeySource(const Configuration& configuration);
  // The source used when ShareObject holds no key (none: no key).
  static void SetKeySource(std::optional<KeySource> source);

  static constexpr const char* kMainTeaKey = "main_tea_key";
  // What NameWithExt appends.
  static constexpr const char* kExtension = ".bundle";

  // The published name; empty, with a warning, when there is no bundle-name key.
  static std::string GetName(const std::string& abName);
  static std::string NameWithExt(const std::string& abName);
  // The bundle-name key, or none.
  static std::optional<std::string> mainTeaKey();
  static std::string BytesToHexString(std::string_view bytes);
};
