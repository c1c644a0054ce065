#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk::bridge::android {

// The generic operations in their fixed order, indexing the native name tables.
enum class Method {
  On,
  Do,
  Is,
  Jump,
  Set,
  GetInt,
  GetString,
  GetLong,
  GetFloat,
  GetDouble,
  GetObject
};
inline constexpr size_t kMethodCount = 11;

// The native bridge's name table. The hosting activity describes its bridge as JSON: member
// "bridge" names the native class, the static field that holds the bridge object and the native
// method of each generic operation; member "ILane" names the callback interface and its methods.
// Both use the generic operations' names (SdkConst METHOD_*) as member names.
class AndroidClass final {
 public:
  struct Names {
    std::string clazz;
    std::string instance;  // the bridge side only
    std::array<std::string, kMethodCount> methods;
    const std::string& operator[](Method m) const { return methods[static_cast<size_t>(m)]; }
  };

  // Reads the current activity's description. Throws std::runtime_error when it is no JSON object
  // or lacks a name; the names read before stay.
  static void build();
  // A (not forced) message with the description once one was read, else a forced warning with
  // the text the activity gave (nothing before build ran).
  static void Log();

  static const Names& Bridge();
  static const Names& ILane();

  static void ResetForTest();

 private:
  static std::optional<std::string> _jsonString;
  static std::optional<nlohmann::json> jObject;
};

}  // namespace sdk::bridge::android
