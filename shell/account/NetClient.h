#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/crypto/CryptoResult.h"
#include "engine/net/HttpRequest.h"

class EnvelopeSettings;
namespace engine {
class HttpResponse;
}

// The shell's encrypted and signed requests to the account and payment server. A post turns
// its parameters into JSON, encrypts that with AES under REQUEST_AES_KEY and a fresh IV of 16
// letters and digits, and sends the Base64 cipher text as the form field "request_data" with the
// IV (RSA under the server's key), an MD5 signature and the time stamp in headers. The reply's
// `data` is decrypted with the same key and the fixed REPLY_AES_IV. Requests are independent:
// several may be in flight, and nothing is retried.
//
// Only https addresses are posted to (plain http to 127.0.0.1 as well when the settings allow it
// for tests); TLS is always verified. The parameters and the decrypted data are never logged.
class NetClient final {
 public:
  static constexpr std::string_view Tag = "NetClient";
  static constexpr double kTimeoutSeconds = 30;

  // Posts `parameters` (a JSON object; its members go in the order they were added; null is
  // sent as "{}") to `url`. `callback` runs exactly once, on the main thread in a later frame:
  // (true, the decrypted data read as T) on a reply with code 200 whose data decrypts and reads,
  // else (false, T{}) after a log line: missing or broken settings, a refused address, an
  // HTTP or transport failure, the 30-second time-out, an empty body, a reply that is not the
  // reply record, another code, data that does not decrypt or read as T. T is a record with a
  // default constructor that the JSON reader converts.
  template <class T>
  static void PostWithUrl(const std::string& url, const nlohmann::ordered_json& parameters,
                          std::function<void(bool success, const T& record)> callback);

  // Milliseconds since 1970-01-01T00:00:00 UTC on the engine clock, from 100-nanosecond ticks
  // with integer division (a time before 1970 rounds towards zero).
  static int64_t LocalTimeSpan();

  // The JSON reader's conversion of a JSON text to T; throws the reader's exceptions.
  template <class T>
  static T Covert(const std::string& text) {
    return nlohmann::ordered_json::parse(text).template get<T>();
  }

  // The request that a post sends: the body JSON, a fresh IV, AES, RSA, the time stamp, the
  // signature and the form, with its headers in order. Logs nothing; fails on a secure random or
  // crypto failure and on parameters that are not an object or hold text that is not UTF-8.
  static engine::CryptoResult<engine::HttpRequest> PrepareRequest(
      const std::string& url, const nlohmann::ordered_json& parameters,
      const EnvelopeSettings& settings);

 private:
  // Posts and reads the reply up to its decrypted data; `done` gets it, or null after any
  // failure (logged).
  static void Send(const std::string& url, const nlohmann::ordered_json& parameters,
                   std::function<void(const std::string* plain)> done);
  static void ReadReply(const std::string& url, const EnvelopeSettings& settings,
                        const engine::HttpResponse& response,
                        const std::function<void(const std::string*)>& done);
  // Names the exception's kind, id and byte offset, never its text: that quotes what it read.
  static void LogReadFailure(const std::string& url, const std::string& typeName,
                             const std::exception& failure);
};

template <class T>
void NetClient::PostWithUrl(const std::string& url, const nlohmann::ordered_json& parameters,
                            std::function<void(bool success, const T& record)> callback) {
  Send(url, parameters, [url, callback = std::move(callback)](const std::string* plain) {
    if (plain == nullptr) {
      if (callback) callback(false, T{});
      return;
    }
    T record{};
    try {
      record = Covert<T>(*plain);
    } catch (const std::exception& failure) {
      LogReadFailure(url, engine::TypeName<T>(), failure);
      if (callback) callback(false, T{});
      return;
    }
    if (callback) callback(true, record);
  });
}
