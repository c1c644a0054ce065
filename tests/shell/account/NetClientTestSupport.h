#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace envelope_testing {

// The wallet load's reply record as a caller reads it: {"clientData":{"wallet":{"gem":n}}}, or
// {"clientData":null} without a wallet.
struct WalletReply {
  bool hasClientData = false;
  int gem = 0;
};

template <class BasicJson>
void from_json(const BasicJson& json, WalletReply& reply) {
  const BasicJson& clientData = json.at("clientData");
  if (clientData.is_null()) return;
  reply.hasClientData = true;
  reply.gem = clientData.at("wallet").at("gem").template get<int>();
}

// A reply whose data nobody reads.
struct NoRecord {};

template <class BasicJson>
void from_json(const BasicJson&, NoRecord&) {}

// What a post's callback reported.
template <class T>
struct Outcome {
  int calls = 0;
  bool success = false;
  T record{};
};

}  // namespace envelope_testing
