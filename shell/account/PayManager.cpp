/*
 * Builds the parameter records of the two pay requests and posts them through NetClient, which
 * hands the typed reply to the caller's callback. The two calls form a sequence: the reply of
 * GetPayConfig is passed back in to GetPayLink, which echoes parts of it to the server. No state
 * is kept here; the addresses and the login id are read from LoginNetManager on each call.
 */
#include "shell/account/PayManager.h"

#include "shell/account/LoginNetManager.h"
#include "shell/account/NetClient.h"
#include "shell/account/PaymentComponentData.h"

namespace {

using Json = nlohmann::ordered_json;

// Looks the address up without inserting; a type that has no entry gives an empty address rather
// than an exception.
std::string Url(LoginNetType type) {
  const auto& urls = LoginNetManager::Instance().urls();
  const auto it = urls.find(type);
  return it == urls.end() ? std::string() : it->second;
}

// Without a login id this gives "", so "user_id" is still sent, as an empty text.
std::string LoginId() { return LoginNetManager::Instance().loginId().value_or(""); }

std::string S(std::string_view v) { return std::string(v); }

}  // namespace

// An ordered_json keeps insertion order, so the order of these assignments is the order in the
// request text.
Json PayManager::GetDic() {
  const std::string& placeholder = PayConfig::settings().placeholderId;
  Json dic;
  dic["order_type"] = "RECHARGE";
  dic["platform"] = "APPROVAL";
  dic["user_id"] = LoginId();
  dic["country"] = "US";
  dic["media_source"] = "approval-apk-" + std::to_string(PayConfig::ProductId);
  dic["version_code"] = PayConfig::VersionCode;
  dic["os_type"] = "";
  dic["email"] = LoginNetManager::Instance().account();
  dic["phone"] = "";
  dic["product_id"] = PayConfig::ProductId;
  // Both identifiers carry the same configured placeholder, so they are equal in each request.
  dic["uuid"] = placeholder;
  dic["idfa"] = placeholder;
  return dic;
}

void PayManager::GetPayConfig(std::function<void(bool, const PayConfigResp&)> callback) {
  NetClient::PostWithUrl<PayConfigResp>(Url(LoginNetType::GetPayConfig), GetDic(),
                                        std::move(callback));
}

// The amount travels as text and is used twice: with "4.99", both "amount" and extend_param's
// "balance_money" are "4.99", with no rounding through a double.
Json PayManager::PayLinkParameters(const PaymentComponentData& data, const std::string& amount,
                                   const std::string& type, const std::string& channelName,
                                   const PayConfigResp& resp) {
  Json p;
  p["platform"] = S(PayConfig::Platform);
  p["product_id"] = PayConfig::ProductId;
  p["amount"] = amount;
  p["order_type"] = type;
  p["currency"] = S(PayConfig::Currency);
  p["channel"] = channelName;
  // These four values come unchanged from the configuration reply, so that reply must have arrived
  // before a link is requested.
  p["pay_list"] = resp.pay_list;
  p["original_pay_list"] = resp.original_pay_list;
  p["h5_version"] = resp.h5_version;
  p["interface_version"] = resp.interface_version;
  Json connection;
  connection["user_agent"] = S(PayConfig::UserAgent);
  connection["device_id"] = S(PayConfig::DeviceId);
  connection["iP"] = PayConfig::IP();
  connection["country"] = S(PayConfig::Country);
  connection["media_source"] = S(PayConfig::MediaSource);
  // The nested record is copied in here; a field added to `connection` after this line would not
  // reach the request. The same holds for `account` and `extend` below.
  p["connection_info"] = connection;
  Json account;
  account["user_id"] = LoginId();
  account["create_time"] = S(PayConfig::CreateTime);
  account["role"] = S(PayConfig::Role);
  account["birthday"] = S(PayConfig::Birthday);
  p["account_info"] = account;
  Json extend;
  extend["uniwebview"] = 0;
  extend["theme"] = S(PayConfig::H5Theme);
  extend["language"] = S(PayConfig::Language);
  extend["balance_money"] = amount;
  extend["bonus_money"] = 0;
  extend["orvane_webgl"] = 1;
  p["extend_param"] = extend;
  p["item_type"] = data.itemType;
  p["item_count"] = data.goods;
  return p;
}

// The parameters copy what they need out of `data` and `resp`, so the request record does not
// refer back to either.
void PayManager::GetPayLink(const PaymentComponentData& data, const std::string& amount,
                            const std::string& type, const std::string& channelName,
                            const PayConfigResp& resp,
                            std::function<void(bool, const PayLinkResp&)> callback) {
  NetClient::PostWithUrl<PayLinkResp>(Url(LoginNetType::GetPayLink),
                                      PayLinkParameters(data, amount, type, channelName, resp),
                                      std::move(callback));
}
