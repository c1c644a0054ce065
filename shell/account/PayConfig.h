#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The fixed values of the pay requests. The IP address, the placeholder device id and the store
// path word are settings: the program may replace them before the first purchase.
class PayConfig final {
 public:
  static constexpr std::string_view type = "RECHARGE";
  static constexpr std::string_view Platform = "approval";
  static constexpr int ProductId = 21037;
  static constexpr int VersionCode = 1;
  static constexpr std::string_view MediaSource = "approval";
  static constexpr std::string_view Country = "US";
  static constexpr std::string_view Currency = "USD";
  static constexpr std::string_view Language = "en-US";
  static constexpr std::string_view H5Theme = "approval_def";
  static constexpr std::string_view DeviceId = "";
  static constexpr std::string_view CreateTime = "1698740928";
  static constexpr std::string_view Role = "PRIVATE";
  static constexpr std::string_view Birthday = "1980-12-23";
  static constexpr std::string_view UserAgent = "postman";

  struct Settings {
    std::string ip = "10.0.0.1";
    std::string placeholderId = "00000000-0000-0000-0000-000000000000";  // 8-4-4-4-12
    std::string storePath = "shop";
  };
  static const Settings& settings();
  static void SetSettings(Settings settings);

  static const std::string& IP() { return settings().ip; }
  // A new random GUID text on each read.
  static std::string UUID();
};

struct InitializeKey {
  std::string h5_host;  // host without scheme: the prefix of the channel's icon
  std::string host;
};

struct ChannelInfo {
  std::string channel_code;
  int channel_function = 0;
  InitializeKey initialize_key;
  int attribution_code = 0;
};

struct Attributions {
  int attribution = 0;
  std::string icon;
  std::vector<ChannelInfo> channel_infos;
  std::string desc;
  int sort = 0;
};

// The pay channels on offer.
struct PayConfigResp {
  std::string pay_list;
  std::string original_pay_list;
  std::string h5_version;
  std::vector<Attributions> attributions;
  std::string interface_version;
};

struct PayLinkResp {
  std::string ks;
  std::string link;
};

// Missing members and nulls read as their defaults; a member of the wrong kind throws.
void from_json(const nlohmann::ordered_json& json, InitializeKey& r);
void from_json(const nlohmann::ordered_json& json, ChannelInfo& r);
void from_json(const nlohmann::ordered_json& json, Attributions& r);
void from_json(const nlohmann::ordered_json& json, PayConfigResp& r);
void from_json(const nlohmann::ordered_json& json, PayLinkResp& r);
void to_json(nlohmann::ordered_json& json, const InitializeKey& r);
void to_json(nlohmann::ordered_json& json, const ChannelInfo& r);
void to_json(nlohmann::ordered_json& json, const Attributions& r);
void to_json(nlohmann::ordered_json& json, const PayConfigResp& r);
