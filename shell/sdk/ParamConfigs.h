#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The shell's settings, read from the SDK's configuration JSON (the bridge's answer to
// "util_getConfigJson"). Each field takes the JSON member of its name; a text without a member
// (or with a null one) stays absent, `is_syn_release` stays 0. Other members are ignored.
struct ParamConfigs {
  std::optional<std::string> privacy_url;
  std::optional<std::string> refund_url;
  std::optional<std::string> mail;
  std::optional<std::string> h5_mail_name;
  std::optional<std::string> trems_url;  // the terms page; the member is spelled so
  std::optional<std::string> h5_url;
  std::optional<std::string> h5_source_url;
  std::optional<std::string> h5_tss_url;
  std::optional<std::string> h5_pay_channel;
  std::optional<std::string> h5_currency;
  std::optional<std::string> pay_url;
  int32_t is_syn_release = 0;  // 1: release pay mode

  // No record for an empty text (the empty bridge has no configuration). Throws
  // std::runtime_error for a text that is no JSON object or a member of the wrong type.
  static std::optional<ParamConfigs> Read(std::string_view json);
};

}  // namespace sdk
