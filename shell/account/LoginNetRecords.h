/*
 * Turns the account records into JSON and the server's replies back into records, through free
 * functions that nlohmann::json finds by overload. Going out, a to_json builds an object from the
 * record's own members and WriteBase then appends the shared ones; ordered_json keeps that order
 * in the text. Coming in, a from_json first insists on an object and then reads its members. A
 * missing required member or a wrong kind throws, so the decoding caller has to catch. The readers
 * are templates, so sorted and ordered JSON can both be decoded.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The records of the plain account requests and their replies, with their JSON forms. A request
// record writes its own members first, then "basic" and "user_id" (null while none is set).

struct LoginNetRequestDataBase {
  // Starts as an empty object, so an unset one goes out as {} and not as null. RequestDataToJson
  // in LoginNetManager replaces whatever a caller puts here.
  nlohmann::ordered_json basic = nlohmann::ordered_json::object();
  std::optional<std::string> user_id;
};

// Has to come after the record's own members: those are written by assigning the whole value,
// which would wipe out keys added earlier.
inline void WriteBase(nlohmann::ordered_json& json, const LoginNetRequestDataBase& base) {
  json["basic"] = base.basic;
  // The key is written even without an id. An unset id gives null, while a held but empty one, as
  // after a logout, gives "".
  json["user_id"] = base.user_id ? nlohmann::ordered_json(*base.user_id) : nullptr;
}

inline void to_json(nlohmann::ordered_json& json, const LoginNetRequestDataBase& r) {
  json = nlohmann::ordered_json::object();
  WriteBase(json, r);
}

struct LoginNetSendLogin : LoginNetRequestDataBase {
  std::string email;
  std::string password;
  std::string phone;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetSendLogin& r) {
  // Each inner list is a pair that begins with a string, so nlohmann builds an object here and not
  // an array of arrays.
  json = {{"email", r.email}, {"password", r.password}, {"phone", r.phone}};
  WriteBase(json, r);
}

struct LoginNetSendRegister : LoginNetRequestDataBase {
  std::string email;
  std::string phone;
  std::string password;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetSendRegister& r) {
  json = {{"email", r.email}, {"phone", r.phone}, {"password", r.password}};
  WriteBase(json, r);
}

struct LoginNetSendGetSecureCode : LoginNetRequestDataBase {
  std::string email;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetSendGetSecureCode& r) {
  json = {{"email", r.email}};
  WriteBase(json, r);
}

struct LoginNetSendResetPwd : LoginNetRequestDataBase {
  std::string captcha;  // the security code
  std::string email;
  std::string newPassword;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetSendResetPwd& r) {
  json = {{"captcha", r.captcha}, {"email", r.email}, {"newPassword", r.newPassword}};
  WriteBase(json, r);
}

struct LoginNetSendVistorLogin : LoginNetRequestDataBase {
  std::string uuid;
  // A separate key from the shared "user_id"; the body carries both.
  std::string userId;
  std::string timeZone;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetSendVistorLogin& r) {
  json = {{"uuid", r.uuid}, {"userId", r.userId}, {"timeZone", r.timeZone}};
  WriteBase(json, r);
}

struct LoginNetGetGetCoin : LoginNetRequestDataBase {
  int64_t goldCoin = 0;
  std::string userId;
};

inline void to_json(nlohmann::ordered_json& json, const LoginNetGetGetCoin& r) {
  json = {{"goldCoin", r.goldCoin}, {"userId", r.userId}};
  WriteBase(json, r);
}

// Adds nothing of its own, so the body is just "basic" and "user_id", and the login id alone names
// the account.
struct DeleteAccount : LoginNetRequestDataBase {};

inline void to_json(nlohmann::ordered_json& json, const DeleteAccount& r) {
  json = nlohmann::ordered_json::object();
  WriteBase(json, r);
}

// --- reply data ---

namespace login_net_detail {
// A text member when present and not null; a member of another kind throws.
template <class BasicJson>
void ReadText(const BasicJson& json, const char* name, std::string& out) {
  // Leaves `out` as it was when there is nothing to read: {"token": null} keeps the default "",
  // while {"token": 5} throws.
  if (json.contains(name) && !json.at(name).is_null())
    out = json.at(name).template get<std::string>();
}
// Needed above all by the readers that look at no member: without it an array or a number would
// decode as a good reply.
template <class BasicJson>
void RequireObject(const BasicJson& json) {
  if (!json.is_object()) {
    // Uses nlohmann's own type_error, so one handler catches this together with the mismatches
    // raised by get.
    throw nlohmann::json::type_error::create(302, "the data is not an object", &json);
  }
}
}  // namespace login_net_detail

// The login's reply; `id` must be present as a text: a login without one is no login.
struct LoginNetBackLogin {
  std::string id;
  std::string liveUserId;
};

template <class BasicJson>
void from_json(const BasicJson& json, LoginNetBackLogin& r) {
  login_net_detail::RequireObject(json);
  // A missing key and a null both throw here, but an empty text passes; isLogin() in
  // LoginNetManager is what counts that as not logged in.
  r.id = json.at("id").template get<std::string>();
  login_net_detail::ReadText(json, "liveUserId", r.liveUserId);
}

struct LoginNetBackVisitorLogin {
  std::string id;
  std::string token;
};

// As with the login, `id` is required; `token` may be missing or null and then stays "".
template <class BasicJson>
void from_json(const BasicJson& json, LoginNetBackVisitorLogin& r) {
  login_net_detail::RequireObject(json);
  r.id = json.at("id").template get<std::string>();
  login_net_detail::ReadText(json, "token", r.token);
}

// The inherited `basic` and `user_id` are not read from the reply and keep their defaults.
struct LoginNetBackRefreshToken : LoginNetRequestDataBase {
  int expireTime = 0;
  std::string token;
};

template <class BasicJson>
void from_json(const BasicJson& json, LoginNetBackRefreshToken& r) {
  login_net_detail::RequireObject(json);
  if (json.contains("expireTime") && !json.at("expireTime").is_null())
    r.expireTime = json.at("expireTime").template get<int>();
  login_net_detail::ReadText(json, "token", r.token);
}

// Replies without members to read: decoding checks that the data is an object and ignores what it
// holds.
struct LoginNetBackRegister {};
struct LoginNetBackResetPwd : LoginNetBackRegister {};
struct LoginEmpty {};

template <class BasicJson>
void from_json(const BasicJson& json, LoginNetBackRegister&) {
  login_net_detail::RequireObject(json);
}
template <class BasicJson>
void from_json(const BasicJson& json, LoginNetBackResetPwd&) {
  login_net_detail::RequireObject(json);
}
template <class BasicJson>
void from_json(const BasicJson& json, LoginEmpty&) {
  login_net_detail::RequireObject(json);
}

// Records that nothing uses.
struct LoginNetBackData {
  int goldCoin = 0;
  int userId = 0;
};
