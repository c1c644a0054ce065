#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "shell/sdk/AnyValue.h"

namespace sdk {

// The SDK's log writer. A message is "Skelvan:" followed by the text form of each part, with no
// separator: flags as "True" or "False", numbers as the shortest text that reads back, an absent
// part as nothing. Messages are written only while SDK logging is on (SdkTest::NeedLog) or when
// forced; the forms without the flag are not forced. A leading bool is always read as the flag.
class SdkLog final {
 public:
  static constexpr const char* LogTag = "Skelvan:";

  template <class... P>
  static void Log(const P&... parts) {
    Log(false, parts...);
  }
  template <class... P>
  static void Log(bool isForceLog, const P&... parts) {
    if (ShouldWrite(isForceLog)) WriteInfo(makeMsg(parts...));
  }
  template <class... P>
  static void LogWarning(const P&... parts) {
    LogWarning(false, parts...);
  }
  template <class... P>
  static void LogWarning(bool isForceLog, const P&... parts) {
    if (ShouldWrite(isForceLog)) engine::Log::Warning(makeMsg(parts...));
  }
  template <class... P>
  static void LogError(const P&... parts) {
    LogError(false, parts...);
  }
  template <class... P>
  static void LogError(bool isForceLog, const P&... parts) {
    if (ShouldWrite(isForceLog)) engine::Log::Error(makeMsg(parts...));
  }

  template <class... P>
  static std::string makeMsg(const P&... parts) {
    std::string msg = LogTag;
    (Append(msg, parts), ...);
    return msg;
  }

  // The text form of one part, appended.
  template <class T>
  static void Append(std::string& out, const T& part);
  static std::string Text(const AnyValue& value);

 private:
  static bool ShouldWrite(bool isForceLog);
  static void WriteInfo(const std::string& message);
  static void AppendNumber(std::string& out, float v);
  static void AppendNumber(std::string& out, double v);
  static void AppendValue(std::string& out, const AnyValue& v);
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class T>
void SdkLog::Append(std::string& out, const T& part) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    out += part ? "True" : "False";
  } else if constexpr (std::is_integral_v<D>) {
    out += std::to_string(part);
  } else if constexpr (std::is_floating_point_v<D>) {
    AppendNumber(out, part);
  } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
    if (part != nullptr) out += part;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out += std::string_view(part);
  } else if constexpr (std::is_same_v<D, AnyValue>) {
    AppendValue(out, part);
  } else if constexpr (detail::IsOptional<D>::value) {
    if (part) Append(out, *part);
  } else if constexpr (detail::IsSharedPtr<D>::value) {
    if (part) out += part->ToString();
  } else {
    static_assert(std::is_same_v<D, bool>, "SdkLog cannot write this part");
  }
}

}  // namespace sdk
