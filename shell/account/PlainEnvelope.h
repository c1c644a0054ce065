#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

// The reply of a plain account or reward request, decoded. `data` is the payload as it came (an
// object, a text: plain JSON or Base64 AES, or a boolean); `dataObject` its decoded form, empty
// when it did not decode. `code` -1 means no usable reply came.
template <class T>
struct LoginNetResponseData {
  nlohmann::ordered_json data;
  std::optional<T> dataObject;
  int code = 0;
  std::string description;
  std::string message;
  int64_t timestamp = 0;
  int64_t goldCoin = 0;

  bool isSuccess() const { return code == 200; }
  bool isRejectLogin() const { return code == 1002501 || code == 1002502 || code == 1002503; }
  bool isForceLogin() const { return code == 1002203; }
  bool isEmailOrPwdError() const { return !isRejectLogin() && !isForceLogin() && !message.empty(); }

  // No reply: code -1, nothing else.
  static LoginNetResponseData NoReply() {
    LoginNetResponseData r;
    r.code = -1;
    return r;
  }
};

// The plain JSON envelope both account managers share: building the body and reading replies.
// Nothing here logs a body, a password, a reply text or a decoded payload.
namespace plain_envelope {

inline constexpr int kProductId = 21037;
inline constexpr double kTimeoutSeconds = 15;

// A request ready to send. Plain requests fill only strData.
struct EncryptionData {
  std::string strData;
  std::string rsaEncKey;
  std::string sign;
  std::string strStamp;
};

// How a text payload is read: the account replies try plain JSON first, the reward replies
// take every text as cipher text.
enum class TextData { JsonThenCipher, CipherOnly };

// What a post came back with: the body on a 2xx reply, else none with the status (0 when no
// reply came) and the transport's error text.
struct PostOutcome {
  std::optional<std::string> bytes;
  long status = 0;
  std::string error;
};

// POSTs the body as "application/json" (with the four "s-encode-" headers when rsaEncKey is
// set) and waits for the reply, at most kTimeoutSeconds of the engine's unscaled time besides
// the transport's own time-out. An address the transport rule refuses is not posted to: a
// warning, and the outcome of a missing network one frame later.
engine::Routine Post(std::string url, EncryptionData prepared, std::shared_ptr<PostOutcome> out);

// The envelope's JSON around a request record (already converted, its "basic" replaced).
std::string Wrap(const nlohmann::ordered_json& requestData);

// The kind of a read failure (kind, id, byte offset), never its text: that may quote the data.
std::string FailureKind(const std::exception& failure);
// "<tag>->数据解密失败, 类型:<type> \n<kind>", while the shell's log switch is on.
void LogDecodeFailure(std::string_view tag, const std::string& typeName,
                      const std::exception& failure);
// Base64 AES under the request key and the reply IV; none when it does not decrypt (or the
// envelope settings are missing).
std::optional<std::string> DecryptText(const std::string& text);

template <class T>
std::optional<T> FromJson(const nlohmann::ordered_json& json) {
  if constexpr (std::is_same_v<T, nlohmann::ordered_json>)
    return json;
  else
    return json.template get<T>();
}

// A JSON value read once and thrown away: a record that offers TakeFrom (found by ADL) moves
// its texts out instead of copying them; the others convert as ever.
template <class T>
std::optional<T> FromParsedJson(nlohmann::ordered_json&& json) {
  if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    return std::move(json);
  } else if constexpr (requires(T & record) { TakeFrom(json, record); }) {
    T record{};
    TakeFrom(json, record);
    return record;
  } else {
    return json.template get<T>();
  }
}

// The payload as T: none for null, an empty text and other kinds; an object converted; a text
// read as JSON (per mode) or decrypted and read. A text that reads no way gives itself when T
// is a text.
template <class T>
std::optional<T> DecryptData(const nlohmann::ordered_json& data, TextData mode,
                             std::string_view tag) {
  if (data.is_object()) {
    try {
      return FromJson<T>(data);
    } catch (const std::exception& failure) {
      LogDecodeFailure(tag, engine::TypeName<T>(), failure);
      return std::nullopt;
    }
  }
  if (!data.is_string()) return std::nullopt;
  const std::string& text = data.get_ref<const std::string&>();
  if (text.empty()) return std::nullopt;
  if (mode == TextData::JsonThenCipher) {
    try {
      return FromParsedJson<T>(nlohmann::ordered_json::parse(text));
    } catch (const std::exception& failure) {
      LogDecodeFailure(tag, engine::TypeName<T>(), failure);
    }
  }
  if (std::optional<std::string> plain = DecryptText(text)) {
    try {
      return FromParsedJson<T>(nlohmann::ordered_json::parse(*plain));
    } catch (const std::exception& failure) {
      LogDecodeFailure(tag, engine::TypeName<T>(), failure);
    }
  } else {
    LogDecodeFailure(tag, engine::TypeName<T>(), std::runtime_error("not cipher text"));
  }
  if constexpr (std::is_same_v<T, std::string>) return text;
  return std::nullopt;
}

// Reads the reply envelope's members; throws on a text that is no JSON object or a member of
// the wrong kind.
void ReadEnvelope(const std::string& text, nlohmann::ordered_json& data, int& code,
                  std::string& description, std::string& message, int64_t& timestamp,
                  int64_t& goldCoin);
// An error line (not gated): the reply of `tag` did not read.
void LogReplyError(std::string_view tag, const std::string& typeName,
                   const std::exception& failure);

// Null bytes: code -1. A text that is no envelope: code -1 (logged). A payload that does not
// decode: the envelope with dataObject empty (logged). A boolean payload is taken only as bool.
template <class T>
LoginNetResponseData<T> Decode(const std::string* bytes, TextData mode, std::string_view tag) {
  if (bytes == nullptr) return LoginNetResponseData<T>::NoReply();
  LoginNetResponseData<T> reply;
  try {
    ReadEnvelope(*bytes, reply.data, reply.code, reply.description, reply.message, reply.timestamp,
                 reply.goldCoin);
  } catch (const std::exception& failure) {
    LogReplyError(tag, "the reply envelope", failure);
    return LoginNetResponseData<T>::NoReply();
  }
  if (reply.data.is_boolean()) {
    if constexpr (std::is_same_v<T, bool>) {
      reply.dataObject = reply.data.template get<bool>();
    } else {
      LogReplyError(tag, engine::TypeName<T>(),
                    std::runtime_error("a boolean payload for a record"));
    }
    return reply;
  }
  reply.dataObject = DecryptData<T>(reply.data, mode, tag);
  return reply;
}

}  // namespace plain_envelope
