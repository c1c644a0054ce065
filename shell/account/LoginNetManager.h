#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "shell/account/LoginNetRecords.h"
#include "shell/account/PlainEnvelope.h"
#include "shell/framework/SEventDispatch.h"
#include "shell/framework/SSingleton.h"

enum class LoginNetType {
  Register = 0,
  Login = 1,
  Logout = 2,
  RefreshToken = 3,
  ResetPwd = 4,
  GetSecureCode = 5,
  VistorLogin = 6,
  GetCoin = 7,
  AddCoin = 8,
  GetPayConfig = 9,
  GetPayLink = 10,
  RewardList = 11,
  Claim = 12,
  DeleteAccount = 13,
  UpLoadData = 14,
  LoadData = 15,
  List_History = 16,
};

// The account shell's one door to its server for plain JSON requests: the endpoint table, the
// current login, the plain envelope and one sender per account operation. Only one account
// request runs at a time: a sender called while one runs returns false and never calls back.
// A sender's callback runs on the main thread in a later frame, after isRequesting is cleared,
// so it may start the next request at once.
//
// Passwords travel in these bodies, so they go only to https addresses (http to 127.0.0.1 only
// under the test setting "allow_loopback_http"), with TLS verified; a refused address answers
// like a missing network. Bodies and replies never reach the log, only addresses and outcomes.
class LoginNetManager final : public SSingleton<LoginNetManager> {
 public:
  enum class EventType { OnLogin = 0 };
  // Nothing raises OnLogin; it is there for callers that want to listen.
  class Listener final : public SEventDispatch<EventType> {
   public:
    void OnLogin(const void* objKey, Callback callback) {
      Add(objKey, EventType::OnLogin, std::move(callback));
    }
  };
  using EncryptionData = plain_envelope::EncryptionData;
  struct AccountUserId {
    std::string account;
    std::string userId;
  };
  template <class T>
  using Callback = std::function<void(const LoginNetResponseData<T>&)>;

  static constexpr std::string_view Tag = "LoginNetManager";

  // The one manager, on the web-pay component's object "WebPayObject" (made on first use).
  static LoginNetManager& Instance();

  Listener& listener() { return _listener; }
  const std::map<LoginNetType, std::string>& urls() const { return _urls; }
  // The URL of a kind; "" for one the table lacks.
  std::string GetURL(LoginNetType type) const;
  // The bare server base, base + "/hpay/sys/" and base + "/hpay/reward/".
  std::string URL() const { return _base; }
  std::string GetURL() const { return _base; }
  std::string MAIN_URL() const { return _base + "/hpay/sys/"; }
  std::string Reward_URL() const { return _base + "/hpay/reward/"; }

  // None before any login and while a login runs; "" after a logout.
  const std::optional<std::string>& loginId() const { return _loginId; }
  const std::string& account() const { return _account; }
  const std::string& phono() const { return _phono; }
  const std::string& liveUserId() const { return _liveUserId; }
  int64_t errorResponseCode() const { return _errorResponseCode; }
  bool isLogin() const { return _loginId && !_loginId->empty(); }
  bool isSignUpOK() const { return !_account.empty(); }
  static bool IsLog();
  static int64_t localTimeStamp();
  static int64_t localTimeStampMill();

  bool isRequesting = false;

  // A login records the account and clears the login id at once; its success (code 200 with a
  // decodable id) sets the id, updates the account index and may start the reward poll. A 200
  // without an id is handed on as code -1 with no message.
  bool SendLogin(LoginNetSendLogin data, Callback<LoginNetBackLogin> callback, bool requestTips);
  bool SendRegisterAccount(LoginNetSendRegister data, Callback<nlohmann::ordered_json> callback);
  bool SendGetSecureCode(LoginNetSendGetSecureCode data, Callback<LoginEmpty> callback);
  bool SendResetPwd(LoginNetSendResetPwd data, Callback<LoginNetBackResetPwd> callback);
  // Refused when nobody is logged in. The callback gets the reply's code, message and
  // description; a success logs out as SendLogout does.
  bool SendDeleteAccount(Callback<bool> callback);
  // Local: refused while busy or logged out; else forgets the login and reports code 200.
  bool SendLogout(Callback<bool> callback);
  bool SendAccountDeletion(Callback<bool> callback);
  bool SendVisitorLogin(Callback<LoginNetBackVisitorLogin> callback);
  bool SendRefreshToken(Callback<LoginNetBackRefreshToken> callback);
  void AddGoldHttp(int64_t gold);

  // Forgets the login and the stored credentials, sets the rubies to 0, stops the reward poll.
  void ResetAccount();
  // The quiet re-login with the stored credentials; the rubies follow the server wallet, or 0.
  void QuiteLoginLastUser();
  void OnLoginSuccessful();
  // The login dialog's answer to a failed login: a refusal with a message (not a rejection nor
  // a forced login) marks the e-mail and the password of the login dialog, opened if need be.
  void OnLoginError(const LoginNetSendLogin* sendData,
                    const LoginNetResponseData<LoginNetBackLogin>& reply);

  // The request routine: one POST of the prepared body with a 15-second time-out (on the
  // engine's clock as well as the transport's); `callback` gets the reply bytes or null.
  engine::Routine DoSendRequest(LoginNetType type, EncryptionData prepared,
                                std::function<void(const std::string*)> callback,
                                bool requestingTips);

  // The envelope around a record: "basic" replaced by the product id, "user_id" the login id
  // while one is held.
  template <class T>
  EncryptionData RequestDataToJson(T record) const {
    record.basic = nlohmann::ordered_json{{"product_id", plain_envelope::kProductId}};
    if (_loginId) record.user_id = *_loginId;
    return EncryptionData{plain_envelope::Wrap(nlohmann::ordered_json(record)), "", "", ""};
  }
  template <class T>
  static LoginNetResponseData<T> ByteToResponseData(const std::string* bytes) {
    return plain_envelope::Decode<T>(bytes, plain_envelope::TextData::JsonThenCipher, Tag);
  }
  template <class T>
  static std::optional<T> DecryptData(const nlohmann::ordered_json& data) {
    return plain_envelope::DecryptData<T>(data, plain_envelope::TextData::JsonThenCipher, Tag);
  }
  // The SDK's device header as a map; an empty object when it does not read.
  static nlohmann::ordered_json GetBasicData();
  // Whole hours of the standard offset from UTC: "+8", "0", "-5".
  static std::string GetTimeZone();

 private:
  void Init() override;
  // Starts the routine; `onBytes` turns the bytes into the caller's reply.
  void StartRequest(LoginNetType type, EncryptionData prepared, bool tips,
                    std::function<void(const std::string*)> onBytes);
  // After a successful login: records the account's index and says whether to start the poll.
  void UpdateLoginIndex();
  // "user_index" + 1 under "user_index" and "cur_login_index".
  static void StepLogoutIndex();
  void Logout(const Callback<bool>& callback);

  Listener _listener;
  std::string _base;
  std::map<LoginNetType, std::string> _urls;
  std::optional<std::string> _loginId;
  std::string _account;
  std::string _phono;
  int64_t _errorResponseCode = 0;
  std::string _liveUserId;
};
