#include "shell/sdk/SdkLog.h"

#include <charconv>
#include <exception>

#include "engine/core/Engine.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"
#include "shell/sdk/SdkTest.h"

namespace sdk {
namespace {
template <class F>
void AppendShortest(std::string& out, F v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec == std::errc()) out.append(buf, end);
}
}  // namespace

bool SdkLog::ShouldWrite(bool isForceLog) { return isForceLog || SdkTest::NeedLog.load(); }

void SdkLog::WriteInfo(const std::string& message) {
  // On iPhone the bridge prints the SDK's messages; the manager writes none for this key, so this
  // never loops.
  if (engine::Application::platform() == "IPhonePlayer") {
    try {
      Sdk::Set(SdkConst::PRINT_LOG, 0, false, message, AnyValue{});
      return;
    } catch (const std::exception&) {
      // Falls back to the engine log below.
    }
  }
  engine::Log::Info(message);
}

void SdkLog::AppendNumber(std::string& out, float v) { AppendShortest(out, v); }
void SdkLog::AppendNumber(std::string& out, double v) { AppendShortest(out, v); }

void SdkLog::AppendValue(std::string& out, const AnyValue& v) {
  std::visit(
      [&out](const auto& x) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) Append(out, x);
      },
      v);
}

std::string SdkLog::Text(const AnyValue& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

}  // namespace sdk
