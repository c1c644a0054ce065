#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

// Small shared helpers: rounding and random ids, duration texts, scene lookups, device facts.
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
}  // namespace Time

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
