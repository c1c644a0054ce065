/*
 * Turns the JSON text of the current host's activity into two name tables, which Bridge and ILane
 * hand out by reference. The raw text and the parsed document are kept beside them for Log. All of
 * this is process-wide state without a lock, and the tables hold empty strings until a build
 * succeeds.
 */
#include "shell/sdk/bridge/android/AndroidClass.h"

#include <stdexcept>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkLog.h"
#include "shell/sdk/bridge/android/NativeHost.h"

namespace sdk::bridge::android {

std::optional<std::string> AndroidClass::_jsonString;
std::optional<nlohmann::json> AndroidClass::jObject;

namespace {

// The order must match Method, since Names::operator[] uses the enum value as index: GetInt is 5,
// so its native name comes from METHOD_GET_INT at position 5.
constexpr std::array<const char*, kMethodCount> kMethodMembers = {
    SdkConst::METHOD_ON,         SdkConst::METHOD_DO,        SdkConst::METHOD_IS,
    SdkConst::METHOD_JUMP,       SdkConst::METHOD_SET,       SdkConst::METHOD_GET_INT,
    SdkConst::METHOD_GET_STRING, SdkConst::METHOD_GET_LONG,  SdkConst::METHOD_GET_FLOAT,
    SdkConst::METHOD_GET_DOUBLE, SdkConst::METHOD_GET_OBJECT};

AndroidClass::Names& BridgeNames() {
  static AndroidClass::Names names;
  return names;
}
AndroidClass::Names& ILaneNames() {
  static AndroidClass::Names names;
  return names;
}

[[noreturn]] void Fail(const std::string& reason) {
  throw std::runtime_error("Failed to read the activity's bridge description: " + reason);
}

std::string Text(const nlohmann::json& section, const char* sectionName, const char* name) {
  auto it = section.find(name);
  if (it == section.end() || !it->is_string())
    Fail(std::string("'") + sectionName + "." + name + "' is not a text");
  return it->get<std::string>();
}

AndroidClass::Names ReadNames(const nlohmann::json& doc, const char* sectionName,
                              bool withInstance) {
  auto it = doc.find(sectionName);
  if (it == doc.end() || !it->is_object()) Fail(std::string("no '") + sectionName + "' object");
  AndroidClass::Names names;
  names.clazz = Text(*it, sectionName, "clazz");
  if (withInstance) names.instance = Text(*it, sectionName, "instance");
  for (size_t i = 0; i < kMethodCount; ++i)
    names.methods[i] = Text(*it, sectionName, kMethodMembers[i]);
  return names;
}

}  // namespace

void AndroidClass::build() {
  // Stored before parsing, so Log can still show a text that turns out unusable. The fallback
  // "null" parses, but to no object, so a missing activity ends in the Fail below.
  _jsonString = NativeHost::Current().ActivityText().value_or("null");
  // With exceptions off, malformed text gives a discarded value, which is_object rejects too.
  nlohmann::json doc = nlohmann::json::parse(*_jsonString, nullptr, false);
  if (!doc.is_object()) Fail("no JSON object");
  jObject = doc;
  // Both sections go into locals first, so a missing name throws before either table changes.
  Names bridge = ReadNames(doc, "bridge", true);
  Names lane = ReadNames(doc, "ILane", false);
  BridgeNames() = std::move(bridge);
  ILaneNames() = std::move(lane);
}

void AndroidClass::Log() {
  if (jObject) {
    SdkLog::Log("clazz: ", jObject->dump());
  } else {
    SdkLog::LogWarning(true, "clazz: ", _jsonString);
  }
}

const AndroidClass::Names& AndroidClass::Bridge() { return BridgeNames(); }
const AndroidClass::Names& AndroidClass::ILane() { return ILaneNames(); }

void AndroidClass::ResetForTest() {
  _jsonString.reset();
  jObject.reset();
  BridgeNames() = Names{};
  ILaneNames() = Names{};
}

}  // namespace sdk::bridge::android
