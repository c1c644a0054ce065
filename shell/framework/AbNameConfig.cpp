/*
 * Turns logical bundle names into published file names and finds the key this needs. ReadKeySource
 * checks the settings and SetKeySource stores the result, which has to happen before the first
 * GetName unless ShareObject already holds the key. GetName answers from a cache or asks
 * mainTeaKey, which prefers ShareObject and otherwise searches the built-in assets. The source and
 * the cache live in engine::RunState, the key in ShareObject.
 */
#include "shell/framework/AbNameConfig.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/crypto/Md5.h"
#include "engine/resources/Resources.h"
#include "shell/framework/MainTea.h"
#include "shell/framework/ShareObject.h"

namespace {
// Finished names by logical name. Entries are not tied to the key they were made with, so a later
// change of key does not affect names already cached.
struct FinalNames {
  std::map<std::string, std::string> names;
};
}  // namespace

std::string AbNameConfig::BytesToHexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // The cast to unsigned matters: where char is signed, a byte such as 0xAF would be negative
    // and its shift would give a negative index. Here it gives "af".
    const auto b = static_cast<uint8_t>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

namespace {

struct Source {
  std::optional<AbNameConfig::KeySource> source;
};

// Strict reading of two digits per byte; an odd length or a foreign character gives none.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out(hex.size() / 2, '\0');
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned v = 0;
    const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
    // Comparing the end catches pairs such as "4g", where parsing succeeds but stops after one
    // digit.
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
    out[i] = static_cast<char>(v);
  }
  return out;
}

// "keys/abc.bytes" gives "abc". Only the last extension goes, and a leading dot is kept as part of
// the name.
std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The whole text must be a number: blanks, signs, trailing characters and values too large for
// size_t all fail.
bool ParseSize(const std::string& text, size_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Stops at the first bad setting, so one warning is logged per call. The name length is read
// before the marker places because they are checked against it.
std::optional<AbNameConfig::KeySource> AbNameConfig::ReadKeySource(
    const Configuration& configuration) {
  auto fail = [](const char* name, const char* reason) -> std::optional<KeySource> {
    engine::Log::Warning(std::string("Failed to read bundle name settings '") + name +
                         "': " + reason);
    return std::nullopt;
  };
  auto get = [&](const char* name) {
    return configuration ? configuration(std::string(kKeyPrefix) + name) : std::nullopt;
  };
  KeySource s;
  const auto folder = get("key_folder");
  if (!folder) return fail("key_folder", "missing");
  s.folder = *folder;
  const auto length = get("key_name_length");
  if (!length || !ParseSize(*length, s.nameLength)) return fail("key_name_length", "not a size");
  const auto places = get("marker_places");
  const size_t comma = places ? places->find(',') : std::string::npos;
  // The places must differ and lie inside the name: "3,17" needs a name length of at least 18.
  // mainTeaKey indexes the name with them unchecked.
  if (comma == std::string::npos || !ParseSize(places->substr(0, comma), s.markerPlaces[0]) ||
      !ParseSize(places->substr(comma + 1), s.markerPlaces[1]) ||
      s.markerPlaces[0] == s.markerPlaces[1] || s.markerPlaces[0] >= s.nameLength ||
      s.markerPlaces[1] >= s.nameLength)
    return fail("marker_places", "not two places within the name");
  const auto chars = get("marker_chars");
  if (!chars || chars->size() != 2) return fail("marker_chars", "not two characters");
  s.markerChars[0] = (*chars)[0];
  s.markerChars[1] = (*chars)[1];
  const auto key = get("protecting_key");
  if (!key || key->size() != 16) return fail("protecting_key", "not 16 characters");
  s.protectingKey = *key;
  return s;
}

// Replaces only the place to search; a key already in ShareObject still takes precedence.
void AbNameConfig::SetKeySource(std::optional<KeySource> source) {
  engine::RunState<Source>().source = std::move(source);
}

std::optional<std::string> AbNameConfig::mainTeaKey() {
  if (const auto* key = ShareObject::GetAs<std::string>(kMainTeaKey)) return *key;
  const std::optional<KeySource>& s = engine::RunState<Source>().source;
  if (!s) return std::nullopt;
  // The places may be configured in either order, so they are sorted for the removal below.
  const size_t first = std::min(s->markerPlaces[0], s->markerPlaces[1]);
  const size_t second = std::max(s->markerPlaces[0], s->markerPlaces[1]);
  for (const std::string& path : engine::Resources::List(s->folder)) {
    std::string name = FileName(path);
    // The length is compared first, which keeps the two index accesses within the name.
    if (name.size() != s->nameLength || name[s->markerPlaces[0]] != s->markerChars[0] ||
        name[s->markerPlaces[1]] != s->markerChars[1])
      continue;
    // The later marker goes first. With places 3 and 17, removing 3 first would shift the other
    // marker to 16, and the wrong character would be erased.
    name.erase(second, 1);
    name.erase(first, 1);
    const std::optional<std::string> cipher = FromHex(name);
    std::optional<std::string> key =
        cipher ? MainTea::Decrypt(*cipher, s->protectingKey) : std::nullopt;
    // A candidate that is not hexadecimal, fails to decrypt or yields an empty key is passed over,
    // and the search goes on with the next asset.
    if (!key || key->empty()) continue;
    ShareObject::Add(kMainTeaKey, *key);
    return key;
  }
  return std::nullopt;
}

// Failures are not cached, so a name asked for too early can still be made once a key is
// available.
std::string AbNameConfig::GetName(const std::string& abName) {
  auto& cache = engine::RunState<FinalNames>().names;
  if (auto it = cache.find(abName); it != cache.end()) return it->second;
  const std::optional<std::string> key = mainTeaKey();
  if (!key) {
    engine::Log::Warning("Failed to name the bundle '" + abName + "': no bundle-name key");
    return {};
  }
  auto digest = engine::Md5::Digest(MainTea::Encrypt(abName, *key));
  if (!digest) {
    engine::Log::Warning("Failed to name the bundle '" + abName + "': " + digest.error());
    return {};
  }
  const auto& d = digest.value();
  std::string name =
      BytesToHexString(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
  cache.emplace(abName, name);
  return name;
}

// When GetName fails, the result is the bare extension rather than an empty string.
std::string AbNameConfig::NameWithExt(const std::string& abName) {
  return GetName(abName) + kExtension;
}
