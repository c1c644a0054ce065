/*
 * Requests become method calls on a native object. Each override packs its arguments in the order
 * the native method takes them, CallNative looks up the native method name and calls through the
 * current NativeHost, and Expect unpacks typed answers. Nothing is caught here, so errors from the
 * host or from Expect reach the caller. Create has to finish before any request, since it supplies
 * the object that CallNative calls.
 */
#include "shell/sdk/bridge/android/AndroidBridge.h"

#include <stdexcept>

#include "shell/sdk/SdkConst.h"
#include "shell/sdk/bridge/android/AndroidClass.h"
#include "shell/sdk/bridge/android/NativeHost.h"

namespace sdk::bridge::android {
namespace {
// Accepts just the exact type T and converts nothing: an int32_t answer where int64_t is expected
// throws, and so does a none answer. The method argument is the native name and serves the error
// text.
template <class T>
T Expect(const AnyValue& v, const std::string& method, const char* what) {
  if (const T* x = std::get_if<T>(&v)) return *x;
  throw std::runtime_error("Failed to read the native answer of '" + method + "': not " + what);
}
}  // namespace

std::unique_ptr<AndroidBridge> AndroidBridge::Create() {
  // Must come first, because the class and interface names used below are read from AndroidClass.
  AndroidClass::build();
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<AndroidBridge> b(new AndroidBridge());
  const AndroidClass::Names& names = AndroidClass::Bridge();
  b->bridge_ = NativeHost::Current().GetStatic(names.clazz, names.instance);
  b->call_ = AndroidCall::Create(AndroidClass::ILane().clazz);
  // Comes last because Set travels through CallNative and needs bridge_, and because call_ must
  // exist to be handed over. The cast to SdkObject selects the object form of AnyValue; the 0,
  // false and empty text merely fill the remaining parameters.
  b->Set(SdkConst::GAME, 0, false, "", AnyValue{std::shared_ptr<SdkObject>(b->call_)});
  return b;
}

AnyValue AndroidBridge::CallNative(Method m, std::vector<AnyValue> args) {
  return NativeHost::Current().Call(bridge_, AndroidClass::Bridge()[m], args);
}

void AndroidBridge::On(const std::string& key, int intValue, const std::string& strValue) {
  CallNative(Method::On, {key, intValue, strValue});
}

void AndroidBridge::Do(const std::string& key, int intValue, bool boolValue,
                       const std::string& strValue) {
  CallNative(Method::Do, {key, intValue, boolValue, strValue});
}

bool AndroidBridge::Is(const std::string& key, int intValue, const std::string& strValue) {
  return Expect<bool>(CallNative(Method::Is, {key, intValue, strValue}),
                      AndroidClass::Bridge()[Method::Is], "a flag");
}

// The native method also takes the text before the number, so the argument list differs from that
// of Is.
bool AndroidBridge::Jump(const std::string& key, const std::string& strValue, int intValue) {
  return Expect<bool>(CallNative(Method::Jump, {key, strValue, intValue}),
                      AndroidClass::Bridge()[Method::Jump], "a flag");
}

void AndroidBridge::Set(const std::string& key, int intValue, bool boolValue,
                        const std::string& strValue, const AnyValue& anyObject) {
  // Numbers, flags and texts go over as the runtime's boxed values, objects by handle: AnyValue
  // already carries them so.
  CallNative(Method::Set, {key, intValue, boolValue, strValue, anyObject});
}

int32_t AndroidBridge::GetInt(const std::string& key, int intValue, const std::string& strValue) {
  return Expect<int32_t>(CallNative(Method::GetInt, {key, intValue, strValue}),
                         AndroidClass::Bridge()[Method::GetInt], "an integer");
}

std::string AndroidBridge::GetString(const std::string& key, int intValue,
                                     const std::string& strValue) {
  const AnyValue v = CallNative(Method::GetString, {key, intValue, strValue});
  // A none answer becomes the default text here, while the number and flag getters throw on it.
  // Any other non-text answer still throws below.
  if (std::holds_alternative<std::monostate>(v)) return SdkConst::DEFAULT_STRING;
  return Expect<std::string>(v, AndroidClass::Bridge()[Method::GetString], "a text");
}

int64_t AndroidBridge::GetLong(const std::string& key, int intValue, const std::string& strValue) {
  return Expect<int64_t>(CallNative(Method::GetLong, {key, intValue, strValue}),
                         AndroidClass::Bridge()[Method::GetLong], "a long integer");
}

float AndroidBridge::GetFloat(const std::string& key, int intValue, const std::string& strValue) {
  return Expect<float>(CallNative(Method::GetFloat, {key, intValue, strValue}),
                       AndroidClass::Bridge()[Method::GetFloat], "a float");
}

// The answer must already be a double; a float is not widened and throws.
double AndroidBridge::GetDouble(const std::string& key, int intValue, const std::string& strValue) {
  return Expect<double>(CallNative(Method::GetDouble, {key, intValue, strValue}),
                        AndroidClass::Bridge()[Method::GetDouble], "a double");
}

AnyValue AndroidBridge::GetObject(const std::string& key, int intValue,
                                  const std::string& strValue) {
  // Passed on without a type check, so none is a valid result and the caller must test for it.
  return CallNative(Method::GetObject, {key, intValue, strValue});
}

}  // namespace sdk::bridge::android
