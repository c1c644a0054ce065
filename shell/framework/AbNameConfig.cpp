#include "shell/framework/AbNameConfig.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/crypto/Md5.h"
#include "shell/framework/MainTea.h"
#include "shell/framework/ShareObject.h"

namespace {
struct FinalNames {
  std::map<std::string, std::string> names;
};
}  // namespace

std::string AbNameConfig::BytesToHexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

std::optional<std::string> AbNameConfig::mainTeaKey() {
  if (const auto* key = ShareObject::GetAs<std::string>(kMainTeaKey)) return *key;
  return std::nullopt;
}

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

std::string AbNameConfig::NameWithExt(const std::string& abName) {
  return GetName(abName) + kExtension;
}
