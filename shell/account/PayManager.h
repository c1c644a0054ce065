#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "shell/account/PayConfig.h"

struct PaymentComponentData;

// The pay requests in the encrypted envelope: the pay configuration (the channels on offer) and
// the pay link for a chosen channel and amount.
class PayManager final {
 public:
  // The configuration request's parameters, in the server's order.
  static nlohmann::ordered_json GetDic();
  static void GetPayConfig(std::function<void(bool, const PayConfigResp&)> callback);

  static nlohmann::ordered_json PayLinkParameters(const PaymentComponentData& data,
                                                  const std::string& amount,
                                                  const std::string& type,
                                                  const std::string& channelName,
                                                  const PayConfigResp& resp);
  static void GetPayLink(const PaymentComponentData& data, const std::string& amount,
                         const std::string& type, const std::string& channelName,
                         const PayConfigResp& resp,
                         std::function<void(bool, const PayLinkResp&)> callback);
};
