#include "shell/account/NetClient.h"

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/net/FormUrlEncoding.h"
#include "engine/net/HttpClient.h"
#include "shell/account/AESHelper.h"
#include "shell/account/ApiResp.h"
#include "shell/account/EnvelopeSettings.h"
#include "shell/account/MD5Helper.h"
#include "shell/account/RequestAddress.h"

namespace {

// Failures found before anything is sent still answer in a later frame, like a reply would, so
// a caller never sees its callback run inside its own call.
class DeferredCallbacks final : public engine::EngineService {
 public:
  explicit DeferredCallbacks(engine::Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(engine::FramePhase::BeforeStart, [this] { Run(); });
  }
  ~DeferredCallbacks() override { engine_.RemoveFrameHook(hook_); }

  void Add(std::function<void()> fn) {
    queue_.push_back({engine_.time().frameCount, std::move(fn)});
  }

 private:
  struct Entry {
    int64_t frame;
    std::function<void()> fn;
  };

  void Run() {
    // Only what was queued before this frame; a callback may queue more for the next one.
    const int64_t frame = engine_.time().frameCount;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : queue_) (e.frame < frame ? due : later).push_back(std::move(e));
    queue_ = std::move(later);
    for (Entry& e : due) e.fn();
  }

  engine::Engine& engine_;
  int hook_ = 0;
  std::vector<Entry> queue_;
};

void Refuse(std::function<void(const std::string*)> done) {
  engine::Engine::Get().Service<DeferredCallbacks>().Add([done = std::move(done)] {
    if (done) done(nullptr);
  });
}

// Addresses are quoted through Printable in every line: one with a line break is refused, but
// only after it was logged.
std::string ReceivedLine(const std::string& url) {
  return std::string(NetClient::Tag) + "--- 收到接口:" + engine::Printable(url);
}

}  // namespace

int64_t NetClient::LocalTimeSpan() {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // 100-nanosecond ticks counted from 0001-01-01, as the server's clock counts them.
  constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  const int64_t ticks =
      std::chrono::floor<Ticks>(engine::Clock::Current().UtcNow().time_since_epoch()).count() +
      kUnixEpochTicks;
  return (ticks - kUnixEpochTicks) / 10'000;
}

engine::CryptoResult<engine::HttpRequest> NetClient::PrepareRequest(
    const std::string& url, const nlohmann::ordered_json& parameters,
    const EnvelopeSettings& settings) {
  using Result = engine::CryptoResult<engine::HttpRequest>;
  if (!parameters.is_null() && !parameters.is_object()) {
    return Result::Failure("the parameters are not an object");
  }
  std::string body;
  try {
    body = parameters.is_null()
               ? std::string("{}")
               : parameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return Result::Failure("a parameter text is not UTF-8");
  }
  engine::CryptoResult<std::string> iv = AESHelper::GenerateIV(16);
  if (!iv) return Result::Failure(iv.error());
  engine::CryptoResult<std::string> cipher =
      AESHelper::Encrypt(body, settings.REQUEST_AES_KEY(), iv.value());
  if (!cipher) return Result::Failure(cipher.error());
  engine::CryptoResult<std::string> encryptedIv = settings.publicKey().EncryptPkcs1v15(iv.value());
  if (!encryptedIv) return Result::Failure(encryptedIv.error());
  const std::string ts = std::to_string(LocalTimeSpan());
  const std::string& salt = settings.SIGN_KEY();
  // The server's signature: MD5 of the salt three times around the cipher text (before the form
  // encoding) and the time stamp, nothing between them. A salted MD5 is no real signature, but it
  // is what the server checks, byte for byte.
  std::string signedText;
  signedText.reserve(3 * salt.size() + cipher.value().size() + ts.size());
  signedText.append(salt).append(cipher.value()).append(salt).append(ts).append(salt);
  engine::CryptoResult<std::string> sign = MD5Helper::CreateMD5(signedText);
  if (!sign) return Result::Failure(sign.error());
  return engine::HttpRequest{
      .url = url,
      .method = engine::HttpMethod::Post,
      .headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                  {"s-encode-v1", "i3866"},
                  {"s-encode-rsa", engine::Base64::Encode(encryptedIv.value())},
                  {"s-encode-sign", sign.value()},
                  {"s-encode-timestamp", ts},
                  {"REQ_POST_ID", "0"}},
      .body = engine::FormUrlEncode({{"request_data", cipher.value()}}),
      .timeoutSeconds = kTimeoutSeconds,
  };
}

void NetClient::Send(const std::string& url, const nlohmann::ordered_json& parameters,
                     std::function<void(const std::string* plain)> done) {
  engine::Log::Info(std::string(Tag) + "--- 请求接口:" + engine::Printable(url));
  // Read per request, so that a broken setting is reported on every request it fails.
  std::shared_ptr<const EnvelopeSettings> settings = EnvelopeSettings::Current();
  if (!settings) return Refuse(std::move(done));
  if (std::string problem = CheckRequestAddress(url, settings->allowLoopbackHttp());
      !problem.empty()) {
    engine::Log::Warning("Failed to post '" + engine::Printable(url) + "': " + problem);
    return Refuse(std::move(done));
  }
  engine::CryptoResult<engine::HttpRequest> request = PrepareRequest(url, parameters, *settings);
  if (!request) {
    engine::Log::Warning("Failed to post '" + engine::Printable(url) + "': " + request.error());
    return Refuse(std::move(done));
  }
  engine::Http().Send(std::move(request).value(),
                      [url, settings, done = std::move(done)](const engine::HttpResponse& r) {
                        ReadReply(url, *settings, r, done);
                      });
}

void NetClient::LogReadFailure(const std::string& url, const std::string& typeName,
                               const std::exception& failure) {
  std::string kind = "exception";
  if (const auto* json = dynamic_cast<const nlohmann::json::exception*>(&failure)) {
    if (dynamic_cast<const nlohmann::json::parse_error*>(json) != nullptr) {
      kind = "parse_error";
    } else if (dynamic_cast<const nlohmann::json::type_error*>(json) != nullptr) {
      kind = "type_error";
    } else if (dynamic_cast<const nlohmann::json::out_of_range*>(json) != nullptr) {
      kind = "out_of_range";
    } else if (dynamic_cast<const nlohmann::json::invalid_iterator*>(json) != nullptr) {
      kind = "invalid_iterator";
    } else {
      kind = "other_error";
    }
    kind += " " + std::to_string(json->id);
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(json)) {
      kind += " at byte " + std::to_string(parse->byte);
    }
  }
  engine::Log::Warning("Failed to read reply of '" + engine::Printable(url) + "' as " + typeName +
                       ": " + kind);
}

void NetClient::ReadReply(const std::string& url, const EnvelopeSettings& settings,
                          const engine::HttpResponse& response,
                          const std::function<void(const std::string*)>& done) {
  auto fail = [&](std::string line) {
    engine::Log::Warning(line);
    if (done) done(nullptr);
  };
  if (!response.succeeded()) {
    return fail("Failed to post '" + engine::Printable(url) + "': " +
                engine::ToString(response.result()) + ", " + engine::Printable(response.error()));
  }
  if (response.text().empty()) return fail(ReceivedLine(url) + " \n 返回数据为空");
  ApiResp<> reply;
  try {
    reply = Covert<ApiResp<>>(response.text());
  } catch (const std::exception& failure) {
    LogReadFailure(url, "ApiResp", failure);
    if (done) done(nullptr);
    return;
  }
  if (reply.code != 200) {
    return fail(ReceivedLine(url) + " \n 错误码:" + std::to_string(reply.code) + ", 错误信息:" +
                engine::Printable(reply.description) + ", " + engine::Printable(reply.message));
  }
  // The server encrypts every reply under its one fixed IV, not the request's: weak, since equal
  // replies look equal on the wire, but it is the server's protocol and only replies use it.
  engine::CryptoResult<std::string> plain =
      AESHelper::Decrypt(reply.data, settings.REQUEST_AES_KEY(), settings.REPLY_AES_IV());
  if (!plain) {
    return fail("Failed to decrypt reply data of '" + engine::Printable(url) +
                "': " + plain.error());
  }
  engine::Log::Info(ReceivedLine(url));
  if (done) done(&plain.value());
}
