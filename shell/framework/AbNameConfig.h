#pragma once

#include <optional>
#include <string>
#include <string_view>

// Published bundle names: a bundle's file is named by the MD5 digest (32 lower-case hexadecimal
// digits) of its logical name enciphered with MainTea under the bundle-name key, so the names
// on a server tell nothing. Names are cached for the run of the engine.
//
// The bundle-name key is the one in ShareObject under "main_tea_key". Without it the key is
// looked for among the built-in text assets (see FindKeyAsset); the values that takes come from
// settings, never from code.
class AbNameConfig final {
 public:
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
