/*
 * Turns a native call, given as a method name and a list of values, into calls of registered C++
 * callbacks. Invoke matches the name to a Method, reads the arguments by position, then either
 * notifies all callbacks of a reporting kind or asks those of an answering kind in turn until one
 * answers. The newest callback object is also kept in a global behind a mutex, for Get.
 */
#include "shell/sdk/bridge/android/AndroidCall.h"

#include <cctype>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "shell/sdk/SdkLog.h"
#include "shell/sdk/bridge/android/AndroidClass.h"
#include "shell/sdk/bridge/android/NativeHost.h"

namespace sdk::bridge::android {
namespace {

// Guards the g_last pointer, not the object it points to.
std::mutex g_lastMutex;
// An owning reference: the latest callback object stays alive, even without its bridge, until the
// next Create or ResetForTest.
std::shared_ptr<AndroidCall> g_last;

// Comparing sizes first keeps b[i] in range. The casts are needed because std::tolower is
// undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The arguments as the native side sent them, read by position.
class Args final {
 public:
  // Keeps a reference, so the vector must outlive this reader; Invoke uses it only while its own
  // parameter is alive.
  explicit Args(const std::vector<AnyValue>& args) : args_(args) {}

  // For log messages only. Commas inside a text are not escaped, so the result cannot be split
  // back reliably.
  std::string Joined() const {
    std::string out;
    for (size_t i = 0; i < args_.size(); ++i) {
      if (i > 0) out += ",";
      out += SdkLog::Text(args_[i]);
    }
    return out;
  }
  // Absent or none reads as "".
  std::string TextAt(size_t i) const { return i < args_.size() ? SdkLog::Text(args_[i]) : ""; }
  // No conversion: an int64_t in this position throws just as a missing argument does. Invoke
  // catches the exception.
  int IntAt(size_t i) const {
    if (i < args_.size())
      if (const auto* v = std::get_if<int32_t>(&args_[i])) return *v;
    throw std::invalid_argument("argument " + std::to_string(i) + " is not an integer");
  }
  bool BoolAt(size_t i) const {
    if (i < args_.size())
      if (const auto* v = std::get_if<bool>(&args_[i])) return *v;
    throw std::invalid_argument("argument " + std::to_string(i) + " is not a flag");
  }
  // A missing value reads as none instead of throwing, so a Set call with four arguments still
  // reaches its callbacks.
  AnyValue ValueAt(size_t i) const { return i < args_.size() ? args_[i] : AnyValue{}; }

 private:
  const std::vector<AnyValue>& args_;
};

// The empty answer of each kind, as the native side expects it.
AnyValue EmptyAnswer(Method m) {
  switch (m) {
    case Method::Is:
    case Method::Jump:
      return false;
    case Method::GetInt:
      return int32_t{0};
    case Method::GetLong:
      // The literal's type selects the AnyValue alternative, so the int64_t, 0.0f and 0.0 in these
      // cases are not interchangeable.
      return int64_t{0};
    case Method::GetFloat:
      return 0.0f;
    case Method::GetDouble:
      return 0.0;
    case Method::GetString:
      return std::string();
    default:
      return {};
  }
}

// Indexed by the Method's number, so the entries must follow the enum's order. The open
// parenthesis is closed by the error message in Invoke.
const char* CallName(Method m) {
  static constexpr const char* kNames[] = {".On(",       ".Do(",        ".Is(",        ".Jump(",
                                           ".Set(",      ".GetInt(",    ".GetString(", ".GetLong(",
                                           ".GetFloat(", ".GetDouble(", ".GetObject("};
  return kNames[static_cast<size_t>(m)];
}

// The same order rule as in CallName applies; these prefixes mark the messages of calls that got
// through.
const char* Tag(Method m) {
  static constexpr const char* kTags[] = {
      "[on]:",        "[Do]:",      "[Is]:",       "[jump]:",      "[set]:",      "[getInt]:",
      "[getString]:", "[getLong]:", "[getFloat]:", "[getDouble]:", "[getObject]:"};
  return kTags[static_cast<size_t>(m)];
}

// The first registered callback that answers, or none.
template <class Cb, class... A>
auto FirstAnswer(const CallbackList<Cb>& list, const A&... a)
    -> decltype(std::declval<const Cb&>()(a...)) {
  // Tests whether the optional holds a value, not the value itself: a callback answering false or
  // 0 has answered and ends the search, while an empty optional passes the question on.
  for (const Cb& cb : list.Snapshot())
    if (auto answer = cb(a...)) return answer;
  return {};
}

}  // namespace

std::shared_ptr<AndroidCall> AndroidCall::Create(const std::string& interfaceName) {
  auto call = std::make_shared<AndroidCall>();
  // Runs before the global is replaced, so if it throws, Get keeps answering the previous object.
  // The mutex is not held during the host call.
  NativeHost::Current().Implement(interfaceName, call);
  std::lock_guard lock(g_lastMutex);
  g_last = call;
  return call;
}

// Returns a shared copy, so the object stays alive for the caller even if another Create replaces
// it. Null before the first Create and after a reset.
std::shared_ptr<AndroidCall> AndroidCall::Get() {
  std::lock_guard lock(g_lastMutex);
  return g_last;
}

void AndroidCall::ResetForTest() {
  std::lock_guard lock(g_lastMutex);
  g_last.reset();
}

std::optional<AnyValue> AndroidCall::Invoke(const std::string& methodName,
                                            const std::vector<AnyValue>& args) {
  const AndroidClass::Names& lane = AndroidClass::ILane();
  // kMethodCount stands for "not found"; the loop condition uses it to stop at the first match.
  size_t index = kMethodCount;
  // Interface methods without a name are skipped, otherwise an empty incoming name would match one
  // of them.
  for (size_t i = 0; i < kMethodCount && index == kMethodCount; ++i)
    if (!lane.methods[i].empty() && EqualsIgnoringCase(methodName, lane.methods[i])) index = i;
  // An empty optional means "not ours", unlike AnyValue{}, which means the call was handled and
  // has no result.
  if (index == kMethodCount) return std::nullopt;
  const auto m = static_cast<Method>(index);

  const Args a(args);
  const std::string joined = a.Joined();
  const std::string key = a.TextAt(0);
  int intValue = 0;
  bool boolValue = false;
  try {
    // Most kinds send key, number, text. Jump sends key, text, number, so its number is at 2; Do
    // and Set put a flag at 2 and move the text to 3.
    intValue = a.IntAt(m == Method::Jump ? 2 : 1);
    if (m == Method::Do || m == Method::Set) boolValue = a.BoolAt(2);
  } catch (const std::invalid_argument& e) {
    SdkLog::LogError(ToString(), CallName(m), joined, ") parameter is invalid :", e.what());
    // For GetObject the result differs by cause: integer 0 for unreadable arguments, float 0 for
    // an empty key below, and none when no callback answers.
    return m == Method::GetObject ? AnyValue{int32_t{0}} : EmptyAnswer(m);
  }
  // Checked after the number and flag, so an empty key with an unreadable number is still logged
  // as an error.
  if (key.empty()) return m == Method::GetObject ? AnyValue{0.0f} : EmptyAnswer(m);

  const std::string text = m == Method::Jump
                               ? a.TextAt(1)
                               : (m == Method::Do || m == Method::Set ? a.TextAt(3) : a.TextAt(2));

  // The reporting kinds are finished here: all their callbacks run, with no answer to stop at. The
  // message is written first, so it appears even if a callback throws.
  switch (m) {
    case Method::On:
      SdkLog::Log("Called", Tag(m), key, "--", joined);
      for (const auto& cb : on_.Snapshot()) cb(key, intValue, text);
      return AnyValue{};
    case Method::Do:
      SdkLog::Log("Called", Tag(m), key, "--", joined);
      for (const auto& cb : do_.Snapshot()) cb(key, intValue, boolValue, text);
      return AnyValue{};
    case Method::Set: {
      SdkLog::Log("Called", Tag(m), key, "--", joined);
      const AnyValue value = a.ValueAt(4);
      for (const auto& cb : set_.Snapshot()) cb(key, intValue, boolValue, text, value);
      return AnyValue{};
    }
    default:
      break;
  }

  // Starts as none, which is what GetObject returns when it has no callbacks.
  AnyValue answer;
  switch (m) {
    case Method::Is:
      answer = FirstAnswer(is_, key, intValue, text).value_or(false);
      break;
    case Method::Jump:
      answer = FirstAnswer(jump_, key, text, intValue).value_or(false);
      break;
    case Method::GetInt:
      answer = FirstAnswer(getInt_, key, intValue, text).value_or(0);
      break;
    case Method::GetString:
      answer = FirstAnswer(getString_, key, intValue, text).value_or("");
      break;
    case Method::GetLong:
      // value_or returns the optional's own type, so this plain 0 still becomes an int64_t for the
      // native side.
      answer = FirstAnswer(getLong_, key, intValue, text).value_or(0);
      break;
    case Method::GetFloat:
      answer = FirstAnswer(getFloat_, key, intValue, text).value_or(0.0f);
      break;
    case Method::GetDouble:
      // These callbacks answer single floats; the native side gets a double.
      answer = static_cast<double>(FirstAnswer(getDouble_, key, intValue, text).value_or(0.0f));
      break;
    case Method::GetObject:
      // FirstAnswer does not fit because these callbacks return an AnyValue, not an optional. The
      // none value plays the part of the empty optional.
      for (const auto& cb : getObject_.Snapshot()) {
        answer = cb(key, intValue, text);
        if (!std::holds_alternative<std::monostate>(answer)) break;
      }
      break;
    default:
      break;
  }
  SdkLog::Log("Called", Tag(m), key, "--", joined, "=>", answer);
  return answer;
}

}  // namespace sdk::bridge::android
