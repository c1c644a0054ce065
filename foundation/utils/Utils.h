#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/tables/Element.h"
#include "foundation/tables/MoveDirection.h"
#include "foundation/tables/WeaponRangeType.h"
#include "foundation/tables/WeaponType.h"
#include "foundation/utils/DateTime.h"

namespace engine {
class Object;
}

// Small shared helpers: rounding and random ids, duration texts and dates, enumeration names,
// a loosely typed JSON reader, scene lookups, device facts.
namespace Utils {

namespace Math {
// value rounded to `decimals` decimals, midpoints away from zero; a negative count rounds to
// tens, hundreds ... (ROUND(1234.5, -2) = 1200).
double ROUND(double value, int decimals);
// A random id of `length` characters from the digits and the lower-case letters without i, j,
// l, o and u; each character appears at most `length` times.
std::string GenerateGUID(int length);
}  // namespace Math

namespace Time {
// "m:ss" of the seconds rounded up ("1:02" for 61.2).
std::string SecondToString(float seconds);
// The timers' duration texts: "1h", "1h 01m", "1m 30s", "59s", "00s".
// A negative duration reads as 0.
std::string SecondToLongString(float seconds);
// A round-trip date text ("2024-03-01T08:30:00.0000000Z"; fewer fractional digits, no seconds
// or a date alone also read) with the kind its mark states: "Z" UTC, an offset local (moved to
// the device's offset), none unstated. defaultDate when it does not read or lies outside the
// range. Within a second of the largest or smallest date it becomes exactly that date.
DateTime Parse(std::string_view dateString, DateTime defaultDate);
}  // namespace Time

namespace Enum {
// How an enumeration reads its names; specialised next to the name tables below, and by any
// enumeration that wants TryParse.
template <class T>
struct Names;
template <>
struct Names<Element> {
  static Element Parse(std::string_view s, Element d) { return ParseElement(s, d); }
};
template <>
struct Names<WeaponType> {
  static WeaponType Parse(std::string_view s, WeaponType d) { return ParseWeaponType(s, d); }
};
template <>
struct Names<WeaponRangeType> {
  static WeaponRangeType Parse(std::string_view s, WeaponRangeType d) {
    return ParseWeaponRangeType(s, d);
  }
};
template <>
struct Names<MoveDirection> {
  static MoveDirection Parse(std::string_view s, MoveDirection d) {
    return ParseMoveDirection(s, d);
  }
};

void WarnInvalidEnum(std::string_view s);

// s as a name of T in any letter case, white space around ignored (a decimal number stands for
// its value, names separated by commas combine); the result when it is one of T's values, else
// defaultValue, without a message for an empty or unreadable text. A T that is no enumeration
// logs "Invalid Enum: <s>" and gives defaultValue.
template <class T>
T TryParse(std::string_view s, T defaultValue) {
  if constexpr (!std::is_enum_v<T>) {
    WarnInvalidEnum(s);
    return defaultValue;
  } else {
    return Names<T>::Parse(s, defaultValue);
  }
}
}  // namespace Enum

// Values out of a JSON object read from text. Each getter gives its default when the object or
// the key is absent (a null pointer or a value that is no object counts as absent). JSON numbers
// are read as numbers whether written with a fraction or not; a number that the result type cannot
// hold gives the default with "Failed to read '<key>': the value is out of range".
namespace Json {
// A text value, else the default.
std::string GetString(const nlohmann::json* object, std::string_view key, std::string defaultValue);
// A number narrowed to float; any other value logs "Json.GetFloat() unexpected type.".
float GetFloat(const nlohmann::json* object, std::string_view key, float defaultValue);
// An integer as it is, a fraction truncated toward zero; any other value logs
// "Json.GetLong() unexpected type.".
int64_t GetLong(const nlohmann::json* object, std::string_view key, int64_t defaultValue);
// An integer as it is, a fraction read as GetFloat and rounded to the nearest, halves to even.
int GetInt(const nlohmann::json* object, std::string_view key, int defaultValue);
// A bool value, else the default.
bool GetBool(const nlohmann::json* object, std::string_view key, bool defaultValue);
// A nested object, else the default.
nlohmann::json GetHashtable(const nlohmann::json* object, std::string_view key,
                            const nlohmann::json& defaultValue);
// The list value, else a new empty list. With logWarning, a missing key logs
// "JSON: GetArrayList can't find: <key>" and an empty list "JSON: GetArrayList is EMPTY".
nlohmann::json GetArrayList(const nlohmann::json* object, std::string_view key, bool logWarning);
// The numbers of GetArrayList(object, key, true) as floats, in order; other elements skipped.
std::vector<float> GetFloatList(const nlohmann::json* object, std::string_view key);
}  // namespace Json

namespace Component {
// Whether (x, y) lies in the box's x and y extent, edges included; depth is ignored.
bool HitTest(const engine::Bounds& box, float x, float y);
// The first object named `name` in a depth-first walk of o and all its descendants, inactive
// ones included; null when there is none.
engine::Object* GetChild(engine::Object* o, std::string_view name);
}  // namespace Component

namespace Devices {
// Device models with a notch that the layout must avoid.
const std::set<std::string, std::less<>>& NotchPhoneModel();
void AddNotchDevices(std::initializer_list<std::string_view> models);
// The model identifier as the platform reports it (empty on desktops); the platform layer sets it.
const std::string& DeviceModel();
void SetDeviceModel(std::string model);
// Whether the device's model is one of NotchPhoneModel, compared exactly.
bool HasNotch();
}  // namespace Devices

}  // namespace Utils
