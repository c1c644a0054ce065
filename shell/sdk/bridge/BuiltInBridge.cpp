/*
 * Answers bridge requests by comparing the key with the known constants and returning a stored
 * value, a constant or a member of the shared A/B values; unmatched keys fall through to a
 * default. Ad requests count the show where a counter applies, then run the registered callbacks
 * through RunShow before returning. Jump opens pages through OpenPage, which takes the addresses
 * from the configuration text and keeps them. The typed A/B reads all look up through AbMember,
 * and the integer and float ones throw when a present value does not fit the type.
 */
#include "shell/sdk/bridge/BuiltInBridge.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "shell/sdk/ParamConfigs.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"

namespace sdk::bridge {
namespace {

using Json = nlohmann::ordered_json;

bool Equals(const std::string& key, const char* constant) { return key == constant; }

// A boolean true is not a number here and gives false, as does a switch set to 2; 1 and 1.0 both
// give true.
bool IsOne(const Json* v) { return v != nullptr && v->is_number() && *v == 1; }

[[noreturn]] void NotConvertible(const std::string& name, const char* type) {
  throw std::runtime_error("Failed to read the A/B value '" + name + "' as " + type);
}

}  // namespace

// The A/B values are kept by reference, so a replacement made through the class's SetTestJson
// shows in bridges that already exist.
BuiltInBridge::BuiltInBridge(Values values, const Json& abValues)
    : values_(std::move(values)), abValues_(abValues) {}

// A JSON null counts as absent. The pointer leads into the shared values, so use it at once and do
// not keep it: replacing those values invalidates it.
const Json* BuiltInBridge::AbMember(const std::string& name) const {
  if (!abValues_.is_object()) return nullptr;
  auto it = abValues_.find(name);
  if (it == abValues_.end() || it->is_null()) return nullptr;
  return &*it;
}

// Walks a snapshot, so a callback removed during the show still hears the rest of it, and one
// added during the show hears nothing until the next.
void BuiltInBridge::RunShow(const std::vector<const char*>& keys, int position) {
  // Each callback hears the whole show before the next one hears any of it.
  for (const SdkAction::OnAction& cb : onActions_.Snapshot())
    for (const char* key : keys) cb(key, position, "");
}

void BuiltInBridge::On(const std::string&, int, const std::string&) {}

void BuiltInBridge::Do(const std::string& key, int intValue, bool, const std::string&) {
  if (Equals(key, SdkConst::AD_LOAD_2_SHOW_REWARD)) {
    // Counted before the callbacks run, so a callback that asks for the reward count already sees
    // this show included.
    ++rewardAdTimes;
    RunShow({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_VIDEO_STARTED,
             SdkConst::AD_ON_AD_VIDEO_COMPLETE, SdkConst::AD_ON_AD_REWARD_VERIFY,
             SdkConst::AD_ON_AD_CLOSED},
            intValue);
  }
}

bool BuiltInBridge::Is(const std::string& key, int intValue, const std::string& strValue) {
  if (Equals(key, SdkConst::AD_SHOW_OR_LOAD_AD)) {
    ++fullAdTimes;
    // The callbacks run whatever the answer is: a bridge configured to answer false still reports
    // a show and a close.
    RunShow({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_CLOSED}, intValue);
    return values_.showOrLoadAdAnswer;
  }
  // These two shows change neither counter.
  if (Equals(key, SdkConst::AD_SHOW_OPEN_AD) || Equals(key, SdkConst::AD_SHOW_AD)) {
    RunShow({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_CLOSED}, intValue);
    return true;
  }
  if (Equals(key, SdkConst::AD_SHOW_REWARD_AD)) {
    ++rewardAdTimes;
    RunShow({SdkConst::AD_ON_AD_SHOW, SdkConst::AD_ON_AD_VIDEO_STARTED,
             SdkConst::AD_ON_AD_VIDEO_COMPLETE, SdkConst::AD_ON_AD_REWARD_VERIFY,
             SdkConst::AD_ON_AD_CLOSED},
            intValue);
    return true;
  }
  if (Equals(key, SdkConst::AD_HAD_CACHE) || Equals(key, SdkConst::NETWORK_OK) ||
      Equals(key, SdkConst::SDK_READY) || Equals(key, SdkConst::AB_HAS_INIT_NTP_TIME))
    return true;
  if (Equals(key, SdkConst::ALLOW_GAME_FUN)) {
    // One switch equal to 1 is enough. With lucky_gold_switch 2 and game_gold_switch 1 the answer
    // is true, from the second; with both 0 and the other two absent it is false.
    for (const char* name : {"lucky_gold_switch", "game_gold_switch", "value_state", "zs_k"})
      if (IsOne(AbMember(name))) return true;
    return false;
  }
  if (Equals(key, SdkConst::AB_BOOLEAN_VALUE)) return IsOne(AbMember(strValue));
  return false;  // "updateUser" and every other key
}

// True is returned for every key, even when no page was opened, so the result does not tell
// whether one was.
bool BuiltInBridge::Jump(const std::string& key, const std::string&, int) {
  // The text argument is not used: the pages are the configured ones.
  if (Equals(key, SdkConst::PRIVACY_CENTER)) OpenPage(true);
  if (Equals(key, SdkConst::TERMS_USE)) OpenPage(false);
  return true;
}

void BuiltInBridge::OpenPage(bool privacy) {
  if (!values_.opensPages) return;
  // A reference to the member, so the assignments below also update the url that is checked again
  // and opened.
  std::string& url = privacy ? _privacyUrl : _termsOfUsUrl;
  // The configuration is read only while the wanted address is blank. Once found, it is reused for
  // the life of the bridge; if it stays blank, each request reads again.
  if (url.empty()) {
    // Through the facade, so the read is logged like any other; both pages load together.
    if (auto config = ParamConfigs::Read(Sdk::GetString(SdkConst::JSON_NAME, 0, ""))) {
      _privacyUrl = config->privacy_url.value_or("");
      _termsOfUsUrl = config->trems_url.value_or("");
    }
  }
  if (url.empty()) {
    engine::Log::Warning(std::string("Failed to open the ") + (privacy ? "privacy" : "terms") +
                         " page: the configuration names none");
    return;
  }
  engine::UrlOpener::Current().Open(url);
}

void BuiltInBridge::Set(const std::string&, int, bool, const std::string&, const AnyValue&) {}

int32_t BuiltInBridge::GetInt(const std::string& key, int, const std::string& strValue) {
  if (Equals(key, SdkConst::NOTCH_SCREEN)) return -1;
  if (Equals(key, SdkConst::AD_REWARD_AD_TIMES)) return rewardAdTimes;
  if (Equals(key, SdkConst::AD_FULL_AD_TIMES)) return fullAdTimes;
  if (Equals(key, SdkConst::AB_INT_VALUE)) {
    if (const Json* v = AbMember(strValue)) {
      if (!v->is_number_integer()) NotConvertible(strValue, "an integer");
      // An unsigned value above INT64_MAX is capped first, because converting it could wrap into
      // range: 18446744073709551615 would turn into -1 and pass the check below. Capped, it is
      // rejected.
      const int64_t n =
          v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX ? INT64_MAX : v->get<int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) NotConvertible(strValue, "an integer");
      return static_cast<int32_t>(n);
    }
  }
  return SdkConst::DEFAULT_INT;
}

std::string BuiltInBridge::GetString(const std::string& key, int, const std::string& strValue) {
  if (Equals(key, SdkConst::TEST_CONFIG)) return values_.testConfig;
  if (Equals(key, SdkConst::SYS_LANGUAGE_CODE)) return "en";
  if (Equals(key, SdkConst::SYS_COUNTRY_CODE) || Equals(key, SdkConst::AB_NTP_COUNTRY_CODE))
    return "US";
  if (Equals(key, SdkConst::APP_NAME)) return values_.appName;
  if (Equals(key, SdkConst::EMAIL)) return values_.email;
  if (Equals(key, SdkConst::HOST)) return values_.host;
  if (Equals(key, SdkConst::HEADER)) return values_.header;
  if (Equals(key, SdkConst::JSON_NAME)) return values_.configJson;
  if (Equals(key, SdkConst::AB_STRING_VALUE)) {
    const Json* v = AbMember(strValue);
    // An absent value gives an empty text directly, without going through DEFAULT_STRING.
    if (v == nullptr) return "";
    if (v->is_string()) return v->get<std::string>();
    // Booleans are spelled with a capital, where dump would write "true"; numbers, arrays and
    // objects go through dump, so 2 gives "2".
    if (v->is_boolean()) return v->get<bool>() ? "True" : "False";
    return v->dump();
  }
  return SdkConst::DEFAULT_STRING;  // "bugLyId", "mediaSource", "gaId", ... and unknown keys
}

int64_t BuiltInBridge::GetLong(const std::string& key, int, const std::string&) {
  if (Equals(key, SdkConst::AB_NTP_TIME)) {
    // Network time in this program is the device clock, in milliseconds since 1970 UTC.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               engine::Clock::Current().UtcNow().time_since_epoch())
        .count();
  }
  return SdkConst::DEFAULT_LONG;
}

float BuiltInBridge::GetFloat(const std::string& key, int, const std::string& strValue) {
  if (Equals(key, SdkConst::AB_FLOAT_VALUE)) {
    if (const Json* v = AbMember(strValue)) {
      // Integers are accepted as well, so 1 reads as 1.0; a text such as "1" or a boolean throws.
      if (!v->is_number()) NotConvertible(strValue, "a number");
      return v->get<float>();
    }
  }
  return SdkConst::DEFAULT_FLOAT;
}

double BuiltInBridge::GetDouble(const std::string&, int, const std::string&) {
  return SdkConst::DEFAULT_DOUBLE;
}

AnyValue BuiltInBridge::GetObject(const std::string&, int, const std::string&) { return {}; }

}  // namespace sdk::bridge
