/*
 * Sends plain JSON requests and takes their reply envelopes apart for the Decode template in the
 * header. Wrap builds the body, Post sends it as a routine and leaves the result in a shared
 * PostOutcome, and ReadEnvelope splits the reply text into its members. DecryptText serves
 * payloads that arrive as cipher text. Failures are logged by kind only, so no reply content
 * reaches the log.
 */
#include "shell/account/PlainEnvelope.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "shell/account/AESHelper.h"
#include "shell/account/EnvelopeSettings.h"
#include "shell/account/RequestAddress.h"
#include "shell/framework/Util.h"

namespace plain_envelope {

// The arguments are taken by value because the routine is suspended across frames and would
// outlive references to the caller's variables. `out` is shared for the same reason.
engine::Routine Post(std::string url, EncryptionData prepared, std::shared_ptr<PostOutcome> out) {
  if (std::string refused = CheckRequestAddress(url, EnvelopeSettings::AllowLoopbackHttp());
      !refused.empty()) {
    engine::Log::Warning("Failed to post '" + engine::Printable(url) + "': " + refused);
    out->error = refused;
    co_await engine::NextFrame();
    co_return;
  }
  engine::HttpRequest request{
      .url = url,
      .method = engine::HttpMethod::Post,
      .headers = {{"Content-Type", "application/json"}},
      .body = std::move(prepared.strData),
      .timeoutSeconds = kTimeoutSeconds,
  };
  // The RSA key decides for all four headers; a plain request leaves it empty and sends none of
  // them.
  if (!prepared.rsaEncKey.empty()) {
    request.headers.push_back({"s-encode-v1", "i3866"});
    request.headers.push_back({"s-encode-rsa", prepared.rsaEncKey});
    request.headers.push_back({"s-encode-sign", prepared.sign});
    request.headers.push_back({"s-encode-timestamp", prepared.strStamp});
  }
  const std::shared_ptr<engine::HttpResponse> response = engine::Http().Send(std::move(request));
  const float start = engine::Time::unscaledTime();
  // Waits one frame at a time so the game keeps running; unscaled time lets the limit pass even
  // while game time is paused.
  while (!response->isDone() && engine::Time::unscaledTime() - start < kTimeoutSeconds) {
    co_await engine::NextFrame();
  }
  // Completion is tested again rather than the clock, so a reply that finishes in the last frame
  // still counts.
  if (!response->isDone()) {
    // Left to finish on its own; nobody reads it any more.
    out->error = "timed out after 15 s";
    co_return;
  }
  if (response->succeeded()) {
    // An empty body still sets `bytes`, which keeps it distinct from no reply; `status` stays 0 on
    // success.
    out->bytes = response->text();
  } else {
    out->status = response->status();
    out->error = response->error();
  }
}

std::string Wrap(const nlohmann::ordered_json& requestData) {
  const nlohmann::ordered_json body = {
      {"requestData", requestData}, {"request_data", ""}, {"sign", ""}, {"timestamp", 0}};
  // A text that is not UTF-8 is replaced rather than thrown on: the request still goes out.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The casts go from the library's base exception to its kinds. Parsing "x" gives "parse_error 101
// at byte 1"; reading a text as a number gives "type_error 302"; a failure from outside the
// library gives "exception".
std::string FailureKind(const std::exception& failure) {
  const auto* json = dynamic_cast<const nlohmann::json::exception*>(&failure);
  if (json == nullptr) return "exception";
  std::string kind = "other_error";
  if (dynamic_cast<const nlohmann::json::parse_error*>(json) != nullptr) {
    kind = "parse_error";
  } else if (dynamic_cast<const nlohmann::json::type_error*>(json) != nullptr) {
    kind = "type_error";
  } else if (dynamic_cast<const nlohmann::json::out_of_range*>(json) != nullptr) {
    kind = "out_of_range";
  }
  kind += " " + std::to_string(json->id);
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(json)) {
    kind += " at byte " + std::to_string(parse->byte);
  }
  return kind;
}

void LogDecodeFailure(std::string_view tag, const std::string& typeName,
                      const std::exception& failure) {
  if (!Util::IsLog()) return;
  engine::Log::Warning(std::string(tag) + "->数据解密失败, 类型:" + typeName + " \n" +
                       FailureKind(failure));
}

std::optional<std::string> DecryptText(const std::string& text) {
  // The shared pointer keeps these settings alive while the key and IV are in use, even if the
  // current ones are replaced.
  const std::shared_ptr<const EnvelopeSettings> settings = EnvelopeSettings::Current();
  if (!settings) return std::nullopt;
  engine::CryptoResult<std::string> plain =
      AESHelper::Decrypt(text, settings->REQUEST_AES_KEY(), settings->REPLY_AES_IV());
  if (!plain) return std::nullopt;
  return std::move(plain).value();
}

// The outputs are written one by one, so a throw midway leaves some of them set; Decode then
// discards the whole reply.
void ReadEnvelope(const std::string& text, nlohmann::ordered_json& data, int& code,
                  std::string& description, std::string& message, int64_t& timestamp,
                  int64_t& goldCoin) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
  if (!json.is_object()) {
    // Uses the library's own type error, so FailureKind reports it like any other member of the
    // wrong kind.
    throw nlohmann::json::type_error::create(302, "the reply is not an object", &json);
  }
  // A missing or null member leaves the caller's value as it was: "code": null keeps the initial
  // 0.
  auto has = [&](const char* name) { return json.contains(name) && !json.at(name).is_null(); };
  // Moved, not copied: the payload is most of the reply.
  if (const auto it = json.find("data"); it != json.end()) data = std::move(*it);
  if (has("code")) code = json.at("code").get<int>();
  if (has("description")) description = json.at("description").get<std::string>();
  if (has("message")) message = json.at("message").get<std::string>();
  if (has("timestamp")) timestamp = json.at("timestamp").get<int64_t>();
  if (has("goldCoin")) goldCoin = json.at("goldCoin").get<int64_t>();
}

void LogReplyError(std::string_view tag, const std::string& typeName,
                   const std::exception& failure) {
  engine::Log::Error("Failed to read the reply of " + std::string(tag) + " as " + typeName + ": " +
                     FailureKind(failure));
}

}  // namespace plain_envelope
