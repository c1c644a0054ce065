/*
 * Turns loosely formed input into plain values and mostly falls back to a default instead of
 * failing. The JSON getters look their key up through Find; the numeric ones then use converters
 * that return an empty optional for a value that does not fit, so the getter can warn and give its
 * default. Parse reads a date strictly left to right through DateReader, then shifts it to local
 * time if it carries an offset. State that outlives a call sits in the device part: a set of
 * models kept for the whole process and a model name kept with the run.
 */
#include "foundation/utils/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"

namespace Utils {

namespace Math {

double ROUND(double value, int decimals) {
  if (decimals < 0) {
    double p = static_cast<double>(std::pow(10.0f, static_cast<float>(-decimals)));
    // Past float's range the power is taken in double: infinity would turn every result to NaN.
    if (!std::isfinite(p)) p = std::pow(10.0, -decimals);
    // Divides, rounds to a whole and multiplies back: 1250 at -2 becomes 12.5, then 13, then 1300.
    return ROUND(value / p, 0) * p;
  }
  // Beyond 15 decimals a double has nothing left to round.
  if (decimals > 15) return value;
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // So large a value has no fraction left; scaling it would overflow to infinity.
  if (!std::isfinite(scaled)) return value;
  // 0.125 at 2 decimals is scaled to 12.5, rounded to 13 and gives 0.13.
  return std::round(scaled) / scale;
}

// Shuffles by sorting: each character in the pool gets 16 random bytes as its key, and the first
// `length` characters in key order form the id. The pool holds `length` copies of the 31
// characters, 248 entries for a length of 8, so an id may repeat a character.
std::string GenerateGUID(int length) {
  if (length <= 0) return {};
  static constexpr std::string_view kAlphabet = "0123456789abcdefghkmnpqrstvwxyz";
  struct Keyed {
    std::array<uint8_t, 16> key;
    char c;
  };
  std::vector<Keyed> pool;
  pool.reserve(kAlphabet.size() * static_cast<size_t>(length));
  for (int copy = 0; copy < length; ++copy)
    for (char c : kAlphabet) {
      Keyed k{{}, c};
      engine::SecureRandom::Current().Fill(k.key);
      pool.push_back(k);
    }
  std::stable_sort(pool.begin(), pool.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::string out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(pool[static_cast<size_t>(i)].c);
  return out;
}

}  // namespace Math

namespace Time {

namespace {
std::string TwoDigits(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}
}  // namespace

namespace {
// Durations past a few million years read as that much: beyond, a whole count would not fit.
constexpr float kLongestSeconds = 1e14f;
}  // namespace

std::string SecondToString(float seconds) {
  // The cap must come before the cast below, since converting a float too large for the integer
  // type is undefined.
  if (seconds > kLongestSeconds) seconds = kLongestSeconds;
  // Rounding up keeps a countdown at "0:01" while 0.3 seconds remain; zero, negative and NaN input
  // give "0:00".
  const long long s = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
  // Minutes are not folded into hours: 3600 seconds read "60:00".
  return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
}

std::string SecondToLongString(float seconds) {
  if (!(seconds > 0)) seconds = 0;  // negative (and NaN) durations read as none left
  if (seconds > kLongestSeconds) seconds = kLongestSeconds;
  const long long h = static_cast<long long>(std::floor(seconds / 60.0f / 60.0f));
  // Counts all minutes, the hours' included, so the hour branch takes the remainder by 60.
  const long long m = static_cast<long long>(std::floor(seconds / 60.0f));
  // From one hour on the seconds are dropped: 3661 gives h = 1, m = 61, r = 1 and the text "1h
  // 01m".
  if (h != 0) {
    const long long r = m % 60;
    return r == 0 ? std::to_string(h) + "h" : std::to_string(h) + "h " + TwoDigits(r) + "m";
  }
  if (m > 0)
    return std::to_string(m) + "m " +
           TwoDigits(static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)))) + "s";
  // Whole seconds, midpoints away from zero, as the number format rounds.
  return TwoDigits(static_cast<long long>(std::round(seconds))) + "s";
}

namespace {
// Reads the round-trip form left to right.
struct DateReader {
  std::string_view s;
  size_t at = 0;

  // Moves on only when the character matches, so the caller can try another one at the same place.
  bool Char(char c) {
    if (at < s.size() && s[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // Takes exactly `count` digits, so a month written "3" fails where "03" is read. On failure
  // neither the position nor `out` changes.
  bool Digits(size_t count, int& out) {
    // `at` never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (s.size() - at < count) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
      const char c = s[at + i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    at += count;
    out = v;
    return true;
  }
  // One to seven digits below the second, in ticks.
  bool Fraction(int64_t& ticks) {
    size_t n = 0;
    int64_t v = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
      if (++n > 7) return false;
      v = v * 10 + (s[at++] - '0');
    }
    if (n == 0) return false;
    // Pads to seven digits, so that ".5" becomes 5000000 ticks, half a second.
    for (; n < 7; ++n) v *= 10;
    ticks = v;
    return true;
  }
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

DateTime Parse(std::string_view dateString, DateTime defaultDate) {
  DateReader r{Trim(dateString)};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
  std::optional<int> offsetMinutes;
  // Each part is read only after the one before it matched. Only the digits are checked here;
  // whether the fields form a real date is left to FromCivil.
  if (!r.Digits(4, year) || !r.Char('-') || !r.Digits(2, month) || !r.Char('-') ||
      !r.Digits(2, day))
    return defaultDate;
  // The time is optional; without it the fields stay 0, which is midnight, and the kind stays
  // unspecified.
  if (r.Char('T')) {
    if (!r.Digits(2, hour) || !r.Char(':') || !r.Digits(2, minute)) return defaultDate;
    if (r.Char(':')) {
      if (!r.Digits(2, second)) return defaultDate;
      if (r.Char('.') && !r.Fraction(fraction)) return defaultDate;
    }
    if (r.Char('Z')) {
      kind = DateTimeKind::Utc;
    } else if (r.at < r.s.size() && (r.s[r.at] == '+' || r.s[r.at] == '-')) {
      const int sign = r.s[r.at++] == '-' ? -1 : 1;
      int oh = 0, om = 0;
      if (!r.Digits(2, oh) || !r.Char(':') || !r.Digits(2, om) || oh > 14 || om > 59)
        return defaultDate;
      // The sign covers hours and minutes together: "-05:30" gives -330.
      offsetMinutes = sign * (oh * 60 + om);
    }
  }
  // Leftover characters reject the whole text, even when a valid date precedes them.
  if (r.at != r.s.size()) return defaultDate;
  const std::optional<DateTime> wall =
      DateTime::FromCivil(year, month, day, hour, minute, second, fraction);
  if (!wall) return defaultDate;
  int64_t ticks = wall->Ticks();
  if (offsetMinutes) {
    // An offset names an instant; it reads as the device's local time, as it was written.
    const int64_t local = engine::Clock::Current().LocalOffset().count();
    // Removes the written offset and adds the device's: 12:00+02:00 on a device at -05:00 shifts
    // by -18000 - 7200 = -25200 seconds and reads 05:00.
    ticks += (local - int64_t{*offsetMinutes} * 60) * DateTime::TicksPerSecond;
    // The shift can push a date near either end out of range, so it is checked before a DateTime
    // is built.
    if (ticks < 0 || ticks > DateTime::MaxTicks) return defaultDate;
    kind = DateTimeKind::Local;
  }
  // The ends of the range written with fewer digits come back as the ends themselves.
  if (ticks >= DateTime::MaxTicks - DateTime::TicksPerSecond)
    return DateTime(DateTime::MaxTicks, kind);
  if (ticks <= DateTime::TicksPerSecond) return DateTime(0, kind);
  return DateTime(ticks, kind);
}

}  // namespace Time

namespace Enum {
void WarnInvalidEnum(std::string_view s) {
  engine::Log::Warning("Invalid Enum: " + std::string(s));
}
}  // namespace Enum

namespace Json {

namespace {
// The result points into the given object and is no copy, so it holds only while that object lives
// and stays unchanged.
const nlohmann::json* Find(const nlohmann::json* object, std::string_view key) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(std::string(key));
  return it == object->end() ? nullptr : &*it;
}

void WarnOutOfRange(std::string_view key) {
  engine::Log::Warning("Failed to read '" + std::string(key) + "': the value is out of range");
}

// A number as a float; none for any other value or one beyond float's range.
std::optional<float> NumberAsFloat(const nlohmann::json& v) {
  // The unsigned test comes first because the library counts unsigned numbers as integers too;
  // read as signed, one above the int64 maximum would come out wrong.
  if (v.is_number_unsigned()) return static_cast<float>(v.get<uint64_t>());
  if (v.is_number_integer()) return static_cast<float>(v.get<int64_t>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max() && std::isfinite(d)) return std::nullopt;
    return static_cast<float>(d);
  }
  return std::nullopt;
}

// A whole double as an integer in [lo, hi]; none beyond (NaN fails every test).
std::optional<int64_t> WholeAsInteger(double d, int64_t lo, int64_t hi) {
  constexpr double kTwo63 = 9223372036854775808.0;  // the first double past int64
  // Guards the cast below, which is undefined for a double out of range. The upper test is strict
  // because 2^63 itself does not fit, while -2^63 does.
  if (!(d >= -kTwo63 && d < kTwo63)) return std::nullopt;
  const auto i = static_cast<int64_t>(d);
  if (i < lo || i > hi) return std::nullopt;
  return i;
}

// The integer of a number (fractions truncated toward zero) when it lies in [lo, hi].
std::optional<int64_t> NumberAsInteger(const nlohmann::json& v, int64_t lo, int64_t hi) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Compared as unsigned, so `hi` must not be negative. The lower bound goes untested because
    // the callers pass a negative `lo`.
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) return std::nullopt;
    return i;
  }
  // Only fractional numbers get here, as the callers have ruled out other types; 2.9 becomes 2 and
  // -2.9 becomes -2.
  return WholeAsInteger(std::trunc(v.get<double>()), lo, hi);
}

float RoundHalfEven(float f) {
  // A tie is rounded at half its size and doubled, which always gives an even number: 2.5 goes
  // 1.25, 1, 2 and 3.5 goes 1.75, 2, 4.
  if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f / 2.0f);
  return std::round(f);
}
}  // namespace

std::string GetString(const nlohmann::json* object, std::string_view key,
                      std::string defaultValue) {
  const nlohmann::json* v = Find(object, key);
  // A value of another type gives the default without a warning, unlike in the numeric getters.
  return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

float GetFloat(const nlohmann::json* object, std::string_view key, float defaultValue) {
  const nlohmann::json* v = Find(object, key);
  if (!v) return defaultValue;
  if (!v->is_number()) {
    engine::Log::Warning("Json.GetFloat() unexpected type.");
    return defaultValue;
  }
  const std::optional<float> f = NumberAsFloat(*v);
  if (!f) WarnOutOfRange(key);
  return f.value_or(defaultValue);
}

int64_t GetLong(const nlohmann::json* object, std::string_view key, int64_t defaultValue) {
  const nlohmann::json* v = Find(object, key);
  if (!v) return defaultValue;
  if (!v->is_number()) {
    engine::Log::Warning("Json.GetLong() unexpected type.");
    return defaultValue;
  }
  const std::optional<int64_t> i =
      NumberAsInteger(*v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  if (!i) WarnOutOfRange(key);
  return i.value_or(defaultValue);
}

int GetInt(const nlohmann::json* object, std::string_view key, int defaultValue) {
  const nlohmann::json* v = Find(object, key);
  if (!v) return defaultValue;
  if (!v->is_number()) {
    engine::Log::Warning("Json.GetFloat() unexpected type.");
    return defaultValue;
  }
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  std::optional<int64_t> i;
  // The detour through float costs precision on large values: 16777217.0 reads as 16777216, while
  // 16777217 without a fraction takes the other branch and stays exact.
  if (v->is_number_float()) {
    // Fractions go through float, as GetFloat reads them.
    if (const std::optional<float> f = NumberAsFloat(*v))
      i = WholeAsInteger(RoundHalfEven(*f), lo, hi);
  } else {
    i = NumberAsInteger(*v, lo, hi);
  }
  // Reached with no value from either branch, so one warning serves both.
  if (!i) {
    WarnOutOfRange(key);
    return defaultValue;
  }
  return static_cast<int>(*i);
}

bool GetBool(const nlohmann::json* object, std::string_view key, bool defaultValue) {
  const nlohmann::json* v = Find(object, key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

nlohmann::json GetHashtable(const nlohmann::json* object, std::string_view key,
                            const nlohmann::json& defaultValue) {
  const nlohmann::json* v = Find(object, key);
  return v && v->is_object() ? *v : defaultValue;
}

nlohmann::json GetArrayList(const nlohmann::json* object, std::string_view key, bool logWarning) {
  // With no object to search, the result is an empty list without a warning, even when logWarning
  // is set.
  if (!object || !object->is_object()) return nlohmann::json::array();
  const nlohmann::json* v = Find(object, key);
  if (!v) {
    if (logWarning) engine::Log::Warning("JSON: GetArrayList can't find: " + std::string(key));
    return nlohmann::json::array();
  }
  // A value that is no list is also replaced by an empty one silently; the warnings cover only a
  // missing key and an empty list.
  if (!v->is_array()) return nlohmann::json::array();
  if (logWarning && v->empty()) engine::Log::Warning("JSON: GetArrayList is EMPTY");
  return *v;
}

std::vector<float> GetFloatList(const nlohmann::json* object, std::string_view key) {
  std::vector<float> out;
  // Skipped elements leave no gap: [1, "a", 2.5] gives two floats, so positions in the result may
  // differ from those in the JSON.
  for (const nlohmann::json& e : GetArrayList(object, key, true))
    if (const std::optional<float> f = NumberAsFloat(e)) out.push_back(*f);
  return out;
}

}  // namespace Json

namespace Component {

bool HitTest(const engine::Bounds& box, float x, float y) {
  return x >= box.center.x - box.extents.x && x <= box.center.x + box.extents.x &&
         y >= box.center.y - box.extents.y && y <= box.center.y + box.extents.y;
}

engine::Object* GetChild(engine::Object* o, std::string_view name) {
  if (!o) return nullptr;
  if (o->name() == name) return o;
  // A match deep under the first child wins over a second child that bears the name itself.
  for (size_t i = 0; i < o->childCount(); ++i)
    if (engine::Object* found = GetChild(o->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace Component

namespace Devices {

namespace {
// Built on first use and kept until the process ends, so added models stay when a new run begins,
// unlike the device model below.
std::set<std::string, std::less<>>& Models() {
  static std::set<std::string, std::less<>> models = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                      "iPhone11,4", "iPhone11,6", "iPhone11,8"};
  return models;
}
// A device fact a test may set: it goes with the run.
struct DeviceModel {
  std::string model;
};
// Returns a reference into the run's state, which lets the setter assign through it.
std::string& Model() { return engine::RunState<DeviceModel>().model; }
}  // namespace

const std::set<std::string, std::less<>>& NotchPhoneModel() { return Models(); }

void AddNotchDevices(std::initializer_list<std::string_view> models) {
  // The set ignores a model it already holds, so adding one twice does no harm.
  for (std::string_view m : models) Models().emplace(m);
}

// The reference shows later SetDeviceModel calls; copy the string to keep the present value.
const std::string& DeviceModel() { return Model(); }
void SetDeviceModel(std::string model) { Model() = std::move(model); }

bool HasNotch() { return Models().count(Model()) > 0; }

}  // namespace Devices

}  // namespace Utils
