/*
 * Reads the bridge settings resource into a flat struct and builds two JSON texts from it, the
 * configuration and the device header. Load and LoadOrBlank share one reading path and differ in
 * the strict flag: strict turns the first unreadable value into an exception, lenient leaves it
 * blank. Reader does the lookups by section and name. ConfigText and HeaderText then mix the
 * loaded values with constants and the caller's product id, so they need a filled struct but touch
 * no file themselves.
 */
#include "shell/sdk/bridge/BridgeSettings.h"

#include <array>
#include <stdexcept>

#include "engine/resources/Resources.h"

namespace sdk::bridge {
namespace {

using Json = nlohmann::ordered_json;

// The order here is the order of the members in the "from_sdk" object, because Tokens walks this
// array and inserts into an ordered JSON object.
constexpr std::array kAttributionTokens = {
    "adjust_app_token", "adjust_event_token", "adjust_ad_revenue_001", "adjust_ad_impression",
    "adjust_ad_imp20",  "adjust_ad_imp25",    "adjust_ad_imp30"};

[[noreturn]] void Fail(const std::string& reason) {
  throw std::runtime_error(std::string("Failed to read the bridge settings '") +
                           BridgeSettings::kResourcePath + "': " + reason);
}

// Reads text members by path; with strict, the first one missing or not a text throws.
class Reader final {
 public:
  // Keeps a reference to the document, so the document must outlive the reader and stay unchanged
  // while it reads.
  Reader(const Json& doc, bool strict) : doc_(doc), strict_(strict) {}

  // A number or boolean counts as missing too. The blank is returned only in lenient mode, since
  // Missing throws in strict mode.
  std::string Text(const char* section, const char* name) const {
    const Json* v = Find(section, name);
    if (v && v->is_string()) return v->get<std::string>();
    Missing(std::string(section) + "." + name + " is not a text");
    return "";
  }

  // In lenient mode a token that does not read is left out of the result, not stored as a blank,
  // so the object may have fewer members or be empty.
  Json Tokens() const {
    Json out = Json::object();
    const Json* v = Find("config", "from_sdk");
    for (const char* name : kAttributionTokens) {
      // The contains check must come first: operator[] on a const JSON object requires the key to
      // exist.
      const Json* t = v && v->is_object() && v->contains(name) ? &(*v)[name] : nullptr;
      if (t && t->is_string()) {
        out[name] = *t;
      } else {
        Missing(std::string("config.from_sdk.") + name + " is not a text");
      }
    }
    return out;
  }

 private:
  // Returns null when the root or the section is not an object or the name is absent. Otherwise
  // the pointer leads into the document and is valid as long as it is.
  const Json* Find(const char* section, const char* name) const {
    if (!doc_.is_object() || !doc_.contains(section) || !doc_[section].is_object()) return nullptr;
    const Json& s = doc_[section];
    return s.contains(name) ? &s[name] : nullptr;
  }
  void Missing(const std::string& what) const {
    if (strict_) Fail(what);
  }

  const Json& doc_;
  bool strict_;
};

BridgeSettings Read(bool strict) {
  Json doc;
  if (auto text = engine::Resources::LoadText(BridgeSettings::kResourcePath)) {
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // handles together with valid JSON that is not an object, such as an array.
    doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      if (strict) Fail("the file is no JSON object");
      // An empty object makes every later lookup miss, so all values come out blank. A missing
      // resource ends the same way, with the document left null.
      doc = Json::object();
    }
  } else if (strict) {
    Fail("no such resource");
  }
  const Reader r(doc, strict);
  BridgeSettings s;
  // The tokens are read first, so in strict mode a bad token is reported before any bad text
  // member.
  s.fromSdk = r.Tokens();
  s.analyticsUrl = r.Text("config", "analy_sdk_url");
  s.privacyUrl = r.Text("config", "privacy_url");
  s.mail = r.Text("config", "mail");
  s.termsUrl = r.Text("config", "trems_url");
  s.refundUrl = r.Text("config", "refund_url");
  s.payPageUrl = r.Text("config", "h5_url");
  s.paySiteUrl = r.Text("config", "h5_source_url");
  s.backendUrl = r.Text("config", "h5_tss_url");
  s.crashReportId = r.Text("config", "bugly_id");
  s.adHost = r.Text("config", "http_host");
  s.rewardAdUnit = r.Text("config", "nat_3_reward");
  s.fullAdUnit = r.Text("config", "nat_2_full");
  s.openAdUnit = r.Text("config", "nat_1_open");
  s.googleAid = r.Text("header", "google_aid");
  s.uuid = r.Text("header", "uuid");
  s.idfv = r.Text("header", "idfv");
  s.packageName = r.Text("header", "package_name");
  s.email = r.Text("placeholders", "email");
  s.host = r.Text("placeholders", "host");
  s.placeholderAppName = r.Text("placeholders", "app_name");
  s.defaultPrivacyUrl = r.Text("default_bridge", "privacy_url");
  s.defaultTermsUrl = r.Text("default_bridge", "trems_url");
  s.defaultBackendUrl = r.Text("default_bridge", "h5_tss_url");
  s.shoppingAppPackage = r.Text("facade", "shopping_app_package");
  return s;
}

}  // namespace

BridgeSettings BridgeSettings::Load() { return Read(true); }
BridgeSettings BridgeSettings::LoadOrBlank() { return Read(false); }

std::string BridgeSettings::ConfigText(int productId) const {
  // The ordered object writes members in insertion order, so the order of these statements is the
  // order in the text.
  Json c = Json::object();
  c["productId"] = productId;
  c["releaseProductId"] = productId;
  c["from_sdk"] = fromSdk;
  c["analy_sdk"] = Json{{"url", analyticsUrl}};
  c["privacy_url"] = privacyUrl;
  c["mail"] = mail;
  c["trems_url"] = termsUrl;
  c["refund_url"] = refundUrl;
  c["h5_url"] = payPageUrl;
  c["h5_source_url"] = paySiteUrl;
  c["h5_tss_url"] = backendUrl;
  c["h5_pay_channel"] = "PP";
  c["h5_mail_name"] = "Merge Brackmire";
  c["bugly_id"] = crashReportId;
  c["http_host"] = adHost;
  c["nat_host"] = adHost;
  c["nat_3_reward"] = rewardAdUnit;
  c["nat_2_full"] = fullAdUnit;
  c["nat_1_open"] = openAdUnit;
  c["h5_currency"] = "";
  std::string text = c.dump();
  // The one space the configuration has always carried; "h5_currency" is the last member, and a
  // quote inside a value is escaped, so this finds the member itself.
  const std::string last = ",\"h5_currency\":";
  // Adding 1 steps past the comma, so the space lands between it and the quote: ,"h5_currency":""
  // becomes , "h5_currency":"". The member must therefore stay last and may not become the first.
  text.insert(text.rfind(last) + 1, " ");
  return text;
}

std::string BridgeSettings::HeaderText(int productId) const {
  Json h = Json::object();
  h["version_code"] = 13;
  h["media_source"] = "af_organic";
  h["dpi"] = 0;
  h["imsi"] = "";
  h["screen_height"] = 1024;
  h["country"] = "CA";
  h["adset"] = "";
  h["is_upgrade_user"] = 1;
  h["imei"] = "";
  h["google_aid"] = googleAid;
  h["uuid"] = uuid;
  h["os"] = 2;
  h["version_name"] = "1.4.0";
  h["package_name"] = packageName;
  h["screen_width"] = 768;
  // The same value as "uuid" above; the settings hold no separate one.
  h["android_id"] = uuid;
  h["os_language"] = "en-CA";
  h["product_id"] = productId;
  h["stats_sdk_version"] = "2.2.1";
  h["net"] = "WIFI";
  h["idfv"] = idfv;
  h["adgroup"] = "";
  h["os_version"] = "12.4.1";
  h["phone_model"] = "iPad Air 2";
  h["install_days"] = 1;
  h["ab_test"] = -1;
  h["campaign"] = "";
  return h.dump();
}

}  // namespace sdk::bridge
