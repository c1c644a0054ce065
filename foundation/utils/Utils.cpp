#include "foundation/utils/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace Utils {

namespace Math {

double ROUND(double value, int decimals) {
  if (decimals < 0) {
    const double p = static_cast<double>(std::pow(10.0f, static_cast<float>(-decimals)));
    return ROUND(value / p, 0) * p;
  }
  // Beyond 15 decimals a double has nothing left to round.
  if (decimals > 15) return value;
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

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
  std::stable_sort(pool.begin(), pool.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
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

std::string SecondToString(float seconds) {
  const long long s = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
  return std::to_string(s / 60) + ":" + TwoDigits(s % 60);
}

std::string SecondToLongString(float seconds) {
  if (!(seconds > 0)) seconds = 0;  // negative (and NaN) durations read as none left
  const long long h = static_cast<long long>(std::floor(seconds / 60.0f / 60.0f));
  const long long m = static_cast<long long>(std::floor(seconds / 60.0f));
  if (h != 0) {
    const long long r = m % 60;
    return r == 0 ? std::to_string(h) + "h" : std::to_string(h) + "h " + TwoDigits(r) + "m";
  }
  if (m > 0) return std::to_string(m) + "m " + TwoDigits(static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)))) + "s";
  // Whole seconds, midpoints away from zero, as the number format rounds.
  return TwoDigits(static_cast<long long>(std::round(seconds))) + "s";
}

}  // namespace Time

namespace Component {

bool HitTest(const engine::Bounds& box, float x, float y) {
  return x >= box.center.x - box.extents.x && x <= box.center.x + box.extents.x &&
         y >= box.center.y - box.extents.y && y <= box.center.y + box.extents.y;
}

engine::Object* GetChild(engine::Object* o, std::string_view name) {
  if (!o) return nullptr;
  if (o->name() == name) return o;
  for (size_t i = 0; i < o->childCount(); ++i)
    if (engine::Object* found = GetChild(o->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace Component

namespace Devices {

namespace {
std::set<std::string, std::less<>>& Models() {
  static std::set<std::string, std::less<>> models = {"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                      "iPhone11,4", "iPhone11,6", "iPhone11,8"};
  return models;
}
std::string& Model() {
  static std::string model;
  return model;
}
}  // namespace

const std::set<std::string, std::less<>>& NotchPhoneModel() { return Models(); }

void AddNotchDevices(std::initializer_list<std::string_view> models) {
  for (std::string_view m : models) Models().emplace(m);
}

const std::string& DeviceModel() { return Model(); }
void SetDeviceModel(std::string model) { Model() = std::move(model); }

bool HasNotch() { return Models().count(Model()) > 0; }

}  // namespace Devices

}  // namespace Utils
