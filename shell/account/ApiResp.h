#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// Two records share this name. ApiResp<> is the reply of the encrypted envelope as the server
// sends it (members named as the JSON fields): `data` is the Base64 AES cipher text of the result
// JSON on success, `code` 200 is success, `timestamp` is the server's time and not read.
// ApiResp<T> is a typed reply record of the same layer that nothing fills or reads yet.
template <class T = void>
struct ApiResp {
  T data{};
  int64_t errCode = 0;
  std::string msg;
  bool isResponseSuccess = false;

  bool IsSuc() const { return isResponseSuccess; }
};

template <>
struct ApiResp<void> {
  std::string data;
  int64_t code = 0;
  std::string message;
  std::string description;
  int64_t timestamp = 0;
};

// Missing members keep their defaults and a null `data` reads as empty; a member of the wrong
// kind (an object for `data`, text for `code`) throws the JSON reader's type error.
template <class BasicJson>
void from_json(const BasicJson& json, ApiResp<>& reply) {
  auto text = [&](const char* name, std::string& out) {
    if (json.contains(name) && !json.at(name).is_null())
      out = json.at(name).template get<std::string>();
  };
  auto number = [&](const char* name, int64_t& out) {
    if (json.contains(name) && !json.at(name).is_null())
      out = json.at(name).template get<int64_t>();
  };
  if (!json.is_object()) {
    throw nlohmann::json::type_error::create(302, "the reply is not an object", &json);
  }
  text("data", reply.data);
  number("code", reply.code);
  text("message", reply.message);
  text("description", reply.description);
  number("timestamp", reply.timestamp);
}
