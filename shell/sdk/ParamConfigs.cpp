/*
 * Turns a configuration text into a settings record, or into no record when the text is empty.
 * Read parses the text once, passes the text members through ReadText and checks the one integer
 * itself. Rejections leave through Fail as an exception, so a caller never receives a half-filled
 * record.
 */
#include "shell/sdk/ParamConfigs.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sdk {
namespace {
[[noreturn]] void Fail(const std::string& reason) {
  throw std::runtime_error("Failed to read the shell settings: " + reason);
}

void ReadText(const nlohmann::json& doc, const char* name, std::optional<std::string>& field) {
  auto it = doc.find(name);
  if (it == doc.end() || it->is_null()) return;
  if (!it->is_string()) Fail(std::string("'") + name + "' is not a text");
  field = it->get<std::string>();
}
}  // namespace

std::optional<ParamConfigs> ParamConfigs::Read(std::string_view json) {
  if (json.empty()) return std::nullopt;
  // With exceptions off, malformed text gives a discarded value, which is no object either, so the
  // next check rejects both.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) Fail("the configuration is no JSON object");
  ParamConfigs c;
  ReadText(doc, "privacy_url", c.privacy_url);
  ReadText(doc, "refund_url", c.refund_url);
  ReadText(doc, "mail", c.mail);
  ReadText(doc, "h5_mail_name", c.h5_mail_name);
  ReadText(doc, "trems_url", c.trems_url);
  ReadText(doc, "h5_url", c.h5_url);
  ReadText(doc, "h5_source_url", c.h5_source_url);
  ReadText(doc, "h5_tss_url", c.h5_tss_url);
  ReadText(doc, "h5_pay_channel", c.h5_pay_channel);
  ReadText(doc, "h5_currency", c.h5_currency);
  ReadText(doc, "pay_url", c.pay_url);
  if (auto it = doc.find("is_syn_release"); it != doc.end() && !it->is_null()) {
    // Unsigned values are tested first because is_number_integer is true for them too, and
    // 18446744073709551615 read as int64_t would become -1 and pass the range check.
    const bool fits =
        it->is_number_unsigned()
            ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : it->is_number_integer() &&
                  it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) Fail("'is_syn_release' is not a 32-bit integer");
    c.is_syn_release = it->get<int32_t>();
  }
  return c;
}

}  // namespace sdk
