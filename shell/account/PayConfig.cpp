/*
 * Holds the replaceable pay settings, makes random ids and converts the pay records to and from
 * JSON. The conversions are free functions that nlohmann::json finds by argument type, so reading
 * a PayConfigResp reaches Attributions, ChannelInfo and InitializeKey in turn through Read.
 * Writing nests the same way, with members in the order listed.
 */
#include "shell/account/PayConfig.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/RunState.h"

namespace {

using Json = nlohmann::ordered_json;

// An absent or null member leaves out untouched, so a record keeps the initial values of its
// fields.
template <class T>
void Read(const Json& json, const char* name, T& out) {
  const auto it = json.find(name);
  if (it != json.end() && !it->is_null()) it->get_to(out);
}

}  // namespace

const PayConfig::Settings& PayConfig::settings() { return engine::RunState<Settings>(); }

// Replaces the whole record: a field the caller leaves unset goes back to its default, not to its
// earlier value.
void PayConfig::SetSettings(Settings settings) {
  engine::RunState<Settings>() = std::move(settings);
}

std::string PayConfig::UUID() {
  // 36 characters and the closing zero.
  char text[37];
  auto r = [] { return static_cast<unsigned>(engine::Random::Range(0, 65536)); };
  // The fixed 4 marks a random (version 4) UUID, and the fourth group keeps 14 random bits below
  // the variant bits 10: 0xffff becomes bfff, 0x0000 becomes 8000. The layout needs each r() below
  // 65536, which would take five hexadecimal digits.
  std::snprintf(text, sizeof text, "%04x%04x-%04x-4%03x-%04x-%04x%04x%04x", r(), r(), r(),
                r() & 0xfff, (r() & 0x3fff) | 0x8000, r(), r(), r());
  return text;
}

void from_json(const Json& json, InitializeKey& r) {
  Read(json, "h5_host", r.h5_host);
  Read(json, "host", r.host);
}
void from_json(const Json& json, ChannelInfo& r) {
  Read(json, "channel_code", r.channel_code);
  Read(json, "channel_function", r.channel_function);
  Read(json, "initialize_key", r.initialize_key);
  Read(json, "attribution_code", r.attribution_code);
}
void from_json(const Json& json, Attributions& r) {
  Read(json, "attribution", r.attribution);
  Read(json, "icon", r.icon);
  Read(json, "channel_infos", r.channel_infos);
  Read(json, "desc", r.desc);
  Read(json, "sort", r.sort);
}
void from_json(const Json& json, PayConfigResp& r) {
  Read(json, "pay_list", r.pay_list);
  Read(json, "original_pay_list", r.original_pay_list);
  Read(json, "h5_version", r.h5_version);
  Read(json, "attributions", r.attributions);
  Read(json, "interface_version", r.interface_version);
}
void from_json(const Json& json, PayLinkResp& r) {
  Read(json, "ks", r.ks);
  Read(json, "link", r.link);
}
void to_json(Json& json, const InitializeKey& r) {
  json = Json{{"h5_host", r.h5_host}, {"host", r.host}};
}
void to_json(Json& json, const ChannelInfo& r) {
  json = Json{{"channel_code", r.channel_code},
              {"channel_function", r.channel_function},
              {"initialize_key", r.initialize_key},
              {"attribution_code", r.attribution_code}};
}
void to_json(Json& json, const Attributions& r) {
  json = Json{{"attribution", r.attribution},
              {"icon", r.icon},
              {"channel_infos", r.channel_infos},
              {"desc", r.desc},
              {"sort", r.sort}};
}
void to_json(Json& json, const PayConfigResp& r) {
  json = Json{{"pay_list", r.pay_list},
              {"original_pay_list", r.original_pay_list},
              {"h5_version", r.h5_version},
              {"attributions", r.attributions},
              {"interface_version", r.interface_version}};
}
