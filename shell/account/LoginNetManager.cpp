/*
 * Sends the account requests and keeps the login state that follows from the replies. A Send
 * method builds its body and hands it to StartRequest; DoSendRequest posts it and passes the raw
 * bytes to a callback, which parses them, updates the state and then answers the caller.
 * isRequesting is the shared gate: while it is up, the Send methods return false and never call
 * back. Init has to fill the URL table before a request can find its address. Logging in stores
 * the id and the index keys in PlayerPrefs, while logging out and deleting the account both end in
 * ResetAccount and StepLogoutIndex.
 */
#include "shell/account/LoginNetManager.h"

#include <chrono>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginDialog.h"
#include "shell/account/LoginUIManager.h"
#include "shell/account/WebPayManager.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/Util.h"
#include "shell/sdk/Sdk.h"

namespace {

// Written by UpdateLoginIndex and deleted by ResetAccount.
constexpr const char* kCurLoginIdKey = "cur_login_id";
// The index the next unknown account will get: 1 at first, one higher after each logout or
// deletion.
constexpr const char* kUserIndexKey = "user_index";
// The index in use now; it reads as 0 until the first login or logout stores one.
constexpr const char* kCurLoginIndexKey = "cur_login_index";

// Calling an empty std::function throws, so this test is what lets callers pass no callback.
template <class T>
void Answer(const LoginNetManager::Callback<T>& callback, const LoginNetResponseData<T>& reply) {
  if (callback) callback(reply);
}

}  // namespace

// The first use without a live instance adds the component to WebPayManager's object, so callers
// need no setup step and no null test.
LoginNetManager& LoginNetManager::Instance() {
  if (LoginNetManager* live = instance()) return *live;
  return *WebPayManager::Instance().gameObject().AddComponent<LoginNetManager>();
}

void LoginNetManager::Init() {
  const sdk::ParamConfigs* configs = WebPayManager::GetParamConfigs();
  // Without a configured address the base is empty, and the coin and pay entries below become bare
  // paths.
  _base = configs && configs->h5_tss_url ? *configs->h5_tss_url : std::string();
  const std::string main = MAIN_URL();
  const std::string reward = Reward_URL();
  // clang-format off
  _urls = {
      {LoginNetType::Register, main + "register"},
      {LoginNetType::Login, main + "login"},
      {LoginNetType::Logout, main + "logout"},
      {LoginNetType::RefreshToken, main + "token/refresh"},
      {LoginNetType::ResetPwd, main + "password/reset"},
      {LoginNetType::GetSecureCode, main + "password/find"},
      {LoginNetType::VistorLogin, main + "vistorLogin"},
      {LoginNetType::GetCoin, _base + "/ss-apis/acct/v1.0/extra_user/get_coin"},
      {LoginNetType::AddCoin, _base + "/ss-apis/acct/v1.0/extra_user/add_coin"},
      {LoginNetType::GetPayConfig, _base + "/hpay/config"},
      {LoginNetType::GetPayLink, _base + "/hpay/link"},
      {LoginNetType::RewardList, reward + "list"},
      {LoginNetType::Claim, reward + "claim"},
      {LoginNetType::DeleteAccount, main + "del"},
      {LoginNetType::UpLoadData, main + "sync/data/upload"},
      {LoginNetType::LoadData, main + "sync/data/load"},
      {LoginNetType::List_History, main + "hpay/web/reward/list_history"},
  };
  // clang-format on
}

// An unknown type gives an empty string instead of an exception.
std::string LoginNetManager::GetURL(LoginNetType type) const {
  const auto it = _urls.find(type);
  return it == _urls.end() ? std::string() : it->second;
}

bool LoginNetManager::IsLog() { return Util::IsLog(); }

// Whole seconds, with the rest cut off: 1999 ms gives 1.
int64_t LoginNetManager::localTimeStamp() { return localTimeStampMill() / 1000; }

// Counted from the UTC clock's epoch, so the device's time zone does not shift it. It reads
// engine::Clock, so a replaced clock takes effect here too.
int64_t LoginNetManager::localTimeStampMill() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             engine::Clock::Current().UtcNow().time_since_epoch())
      .count();
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first suspension.
engine::Routine LoginNetManager::DoSendRequest(LoginNetType type, EncryptionData prepared,
                                               std::function<void(const std::string*)> callback,
                                               bool requestingTips) {
  isRequesting = true;
  if (requestingTips) LoginUIManager::ShowRequestingTips();
  const std::string url = GetURL(type);
  if (IsLog()) engine::Log::Info("zqx LoginNetManager:, url:" + engine::Printable(url));
  // Shared, since Post fills it in while this routine is suspended.
  auto outcome = std::make_shared<plain_envelope::PostOutcome>();
  co_await plain_envelope::Post(url, std::move(prepared), outcome);
  if (requestingTips) LoginUIManager::HideRequestingTips();
  // Lowered before the callback runs, so a callback may send the next request without being
  // refused.
  isRequesting = false;
  if (outcome->bytes) {
    if (IsLog()) engine::Log::Info("LoginNetManager->OK:" + engine::Printable(url));
  } else {
    if (IsLog()) {
      engine::Log::Info("LoginNetManager->Failed:" + engine::Printable(url) +
                        ", code:" + std::to_string(outcome->status) +
                        ", error:" + engine::Printable(outcome->error));
    }
    // Written on failure only, so a later success leaves the last failed status in place.
    _errorResponseCode = outcome->status;
  }
  // Null tells the callback that no bytes came. The pointer leads into outcome, so it must not be
  // kept after the call.
  if (callback) callback(outcome->bytes ? &*outcome->bytes : nullptr);
  co_await engine::NextFrame();
}

// Does not test the flag itself; refusing is up to the senders, which is how AddGoldHttp can start
// while another request runs.
void LoginNetManager::StartRequest(LoginNetType type, EncryptionData prepared, bool tips,
                                   std::function<void(const std::string*)> onBytes) {
  // Set here as well, so a sender called right after this one is refused whatever the
  // routine's first step does.
  isRequesting = true;
  StartCoroutine(DoSendRequest(type, std::move(prepared), std::move(onBytes), tips));
}

// False means refused, with no callback to follow. With requestTips false the request runs without
// the waiting display.
bool LoginNetManager::SendLogin(LoginNetSendLogin data, Callback<LoginNetBackLogin> callback,
                                bool requestTips) {
  if (isRequesting) return false;
  // Built while the previous id is held: after a logout the request carries "".
  EncryptionData prepared = RequestDataToJson(data);
  // Account and phone are held from here on, but the id only after a good reply. A failed login
  // therefore leaves the tried account in place and no id.
  _account = data.email;
  _phono = data.phone;
  _loginId.reset();
  StartRequest(LoginNetType::Login, std::move(prepared), requestTips,
               [this, callback = std::move(callback)](const std::string* bytes) {
                 auto reply = ByteToResponseData<LoginNetBackLogin>(bytes);
                 if (reply.isSuccess()) {
                   if (!reply.dataObject || reply.dataObject->id.empty()) {
                     // No id to hold: no login, reported as a missing answer.
                     engine::Log::Warning("Failed to log in: the reply of '" +
                                          engine::Printable(GetURL(LoginNetType::Login)) +
                                          "' holds no account id");
                     // Turns the reply into a failure, so the caller takes its error branch. With
                     // the message cleared, OnLoginError returns early and marks no field.
                     reply.code = -1;
                     reply.message.clear();
                     reply.description.clear();
                   } else {
                     // Must be set before the two calls below: UpdateLoginIndex dereferences it,
                     // and OnLoginChanged announces the new login.
                     _loginId = reply.dataObject->id;
                     _liveUserId = reply.dataObject->liveUserId;
                     WebPayManager::Instance().OnLoginChanged();
                     UpdateLoginIndex();
                   }
                 }
                 // Comes last, so the caller finds the id and the index keys already stored.
                 Answer(callback, reply);
               });
  return true;
}

// Gives each account id a lasting index; _loginId must hold a value. With user_index 3, an unknown
// id gets 3, which also becomes the current index. A logout then moves user_index and the current
// index to 4. If the same id logs in again, its stored 3 differs from 4, so 3 becomes current
// again, while another new id would get 4.
void LoginNetManager::UpdateLoginIndex() {
  const std::string id = *_loginId;
  const int u = PlayerPrefsMgr::GetInt(kUserIndexKey, 1);
  const int a = PlayerPrefsMgr::GetInt(id, 0);
  const int c = PlayerPrefsMgr::GetInt(kCurLoginIndexKey, 0);
  PlayerPrefsMgr::SetString(kCurLoginIdKey, id);
  if (a >= 1 && a != c) {
    // A known account other than the current one: its rewards wait on the server.
    PlayerPrefsMgr::SetInt(id, a);
    PlayerPrefsMgr::SetInt(kCurLoginIndexKey, a);
    PlayerPrefsMgr::Save();
    return;
  }
  // The account is known and already current, so its index stays; otherwise it is new and takes
  // the free one.
  if (a >= 1) {
    PlayerPrefsMgr::SetInt(id, a);
  } else {
    PlayerPrefsMgr::SetInt(id, u);
    PlayerPrefsMgr::SetInt(kCurLoginIndexKey, u);
  }
  PlayerPrefsMgr::Save();
  // Reached by a new account or the one already current; a switch to another known account has
  // returned above.
  WebPayManager::Instance().StartCheckWebRecharge(true);
}

// With user_index 3, both keys become 4. No account has that index yet, so the next login is
// either a new account that takes it or a known one that counts as a switch.
void LoginNetManager::StepLogoutIndex() {
  const int u = PlayerPrefsMgr::GetInt(kUserIndexKey, 1);
  PlayerPrefsMgr::SetInt(kUserIndexKey, u + 1);
  PlayerPrefsMgr::SetInt(kCurLoginIndexKey, u + 1);
  PlayerPrefsMgr::Save();
}

bool LoginNetManager::SendRegisterAccount(LoginNetSendRegister data,
                                          Callback<nlohmann::ordered_json> callback) {
  if (isRequesting) return false;
  StartRequest(LoginNetType::Register, RequestDataToJson(data), true,
               [this, data, callback = std::move(callback)](const std::string* bytes) {
                 auto reply = ByteToResponseData<nlohmann::ordered_json>(bytes);
                 if (reply.isSuccess()) {
                   // Only a success stores these, and no id is set: registering does not log the
                   // player in here.
                   _account = data.email;
                   _phono = data.phone;
                   PlayerPrefsMgr::SignInSuccessUpdateKey();
                 }
                 Answer(callback, reply);
               });
  return true;
}

// Changes no login state; the parsed reply goes to the caller as it is.
bool LoginNetManager::SendGetSecureCode(LoginNetSendGetSecureCode data,
                                        Callback<LoginEmpty> callback) {
  if (isRequesting) return false;
  StartRequest(LoginNetType::GetSecureCode, RequestDataToJson(data), true,
               [callback = std::move(callback)](const std::string* bytes) {
                 Answer(callback, ByteToResponseData<LoginEmpty>(bytes));
               });
  return true;
}

// Like the secure code request, it needs no login and leaves the held account alone.
bool LoginNetManager::SendResetPwd(LoginNetSendResetPwd data,
                                   Callback<LoginNetBackResetPwd> callback) {
  if (isRequesting) return false;
  StartRequest(LoginNetType::ResetPwd, RequestDataToJson(data), true,
               [callback = std::move(callback)](const std::string* bytes) {
                 Answer(callback, ByteToResponseData<LoginNetBackResetPwd>(bytes));
               });
  return true;
}

// Needs a login as well as a free gate. The local data goes only after the server has confirmed,
// so a failed deletion leaves the player logged in.
bool LoginNetManager::SendDeleteAccount(Callback<bool> callback) {
  if (isRequesting || !isLogin()) return false;
  StartRequest(LoginNetType::DeleteAccount, RequestDataToJson(DeleteAccount{}), true,
               [this, callback = std::move(callback)](const std::string* bytes) {
                 const auto reply = ByteToResponseData<bool>(bytes);
                 // Carries over the code and the texts but not dataObject, so the caller has to
                 // judge by the code.
                 LoginNetResponseData<bool> answer;
                 answer.code = reply.code;
                 answer.message = reply.message;
                 answer.description = reply.description;
                 if (reply.isSuccess()) {
                   // The id is thus already unset when ResetAccount calls LoginQuit; on a plain
                   // logout the old id is still held at that point.
                   _loginId.reset();
                   ResetAccount();
                   StepLogoutIndex();
                 }
                 Answer(callback, answer);
               });
  return true;
}

// Purely local: no request is sent, and the answer with code 200 is made up here. The callback
// therefore runs before this method returns.
void LoginNetManager::Logout(const Callback<bool>& callback) {
  ResetAccount();
  StepLogoutIndex();
  LoginNetResponseData<bool> answer;
  answer.code = 200;
  Answer(callback, answer);
}

// On success the callback has already run by the time the caller sees true.
bool LoginNetManager::SendLogout(Callback<bool> callback) {
  if (isRequesting || !isLogin()) return false;
  Logout(callback);
  return true;
}

bool LoginNetManager::SendAccountDeletion(Callback<bool> callback) {
  if (isRequesting || !isLogin()) return false;
  Logout(callback);
  return true;
}

bool LoginNetManager::SendVisitorLogin(Callback<LoginNetBackVisitorLogin> callback) {
  if (isRequesting) return false;
  LoginNetSendVistorLogin record;
  record.uuid = sdk::Sdk::GetGaId();
  record.userId = LoginUIManager::GetLastVistorUserId();
  record.timeZone = GetTimeZone();
  // Built before the id is dropped, in the same order as in SendLogin.
  EncryptionData prepared = RequestDataToJson(record);
  _loginId.reset();
  StartRequest(LoginNetType::VistorLogin, std::move(prepared), true,
               [this, callback = std::move(callback)](const std::string* bytes) {
                 auto reply = ByteToResponseData<LoginNetBackVisitorLogin>(bytes);
                 // As in SendLogin, success without an id is no login: the branch below turns it
                 // into code -1. A reply that failed by itself passes through unchanged.
                 if (reply.isSuccess() && reply.dataObject && !reply.dataObject->id.empty()) {
                   _loginId = reply.dataObject->id;
                   WebPayManager::Instance().OnLoginChanged();
                   // The next visitor login sends this id as its userId.
                   LoginUIManager::SetLastVistorUserId(*_loginId);
                   PlayerPrefsMgr::Save();
                   OnLoginSuccessful();
                 } else if (reply.isSuccess()) {
                   reply.code = -1;
                   reply.message.clear();
                   reply.description.clear();
                 }
                 Answer(callback, reply);
               });
  return true;
}

// Runs without the waiting display. Nothing from the reply is stored here, so using the new token
// is up to the callback.
bool LoginNetManager::SendRefreshToken(Callback<LoginNetBackRefreshToken> callback) {
  if (isRequesting || !isLogin()) return false;
  StartRequest(LoginNetType::RefreshToken, RequestDataToJson(LoginNetRequestDataBase{}), false,
               [callback = std::move(callback)](const std::string* bytes) {
                 Answer(callback, ByteToResponseData<LoginNetBackRefreshToken>(bytes));
               });
  return true;
}

void LoginNetManager::AddGoldHttp(int64_t gold) {
  // Has to come before _loginId is dereferenced below, which is undefined for an unset optional.
  if (!isLogin()) return;
  LoginNetGetGetCoin record;
  record.goldCoin = gold;
  record.userId = *_loginId;
  // Does not wait for the busy flag; the flag still follows this request.
  StartRequest(
      LoginNetType::AddCoin, RequestDataToJson(record), true,
      [](const std::string* bytes) { (void)ByteToResponseData<LoginNetBackLogin>(bytes); });
}

// Ends the login locally, in a fixed order: LoginQuit runs while account and phone are still held,
// LoginQuitAfter once they are cleared. The keys are saved before WebPayManager hears of the
// change.
void LoginNetManager::ResetAccount() {
  PlayerPrefsMgr::LoginQuit();
  // Assigned, not reset: the optional still holds a value, which bodies built later can carry.
  _loginId = std::string();
  _account.clear();
  _phono.clear();
  PlayerPrefsMgr::LoginQuitAfter();
  PlayerPrefsMgr::DeleteKey(kCurLoginIdKey);
  PlayerPrefsMgr::DeleteKey(LoginUIManager::kLastAccountKey);
  PlayerPrefsMgr::DeleteKey(LoginUIManager::kLastPhoneKey);
  LoginUIManager::SetLastUserAccount("");
  LoginUIManager::SetLastUserPwd("");
  LoginUIManager::SetLastUserPhone("");
  PlayerPrefsMgr::Save();
  WebPayManager& pay = WebPayManager::Instance();
  // Told only now, so that it finds the cleared state; then the gem count is set to 0 and the
  // recharge check stops.
  pay.OnLoginChanged();
  pay.SetGemsRequested.Raise(0);
  pay.StopCheckWebRecharge();
}

// Logs in with the remembered account and without the waiting display. A password plus either an
// e-mail or a phone is enough; with less, the gem count is set to 0 and nothing is sent.
void LoginNetManager::QuiteLoginLastUser() {
  LoginNetSendLogin data;
  data.email = LoginUIManager::GetLastUserAccount();
  data.password = LoginUIManager::GetLastUserPwd();
  data.phone = LoginUIManager::GetLastUserPhone();
  if ((data.email.empty() && data.phone.empty()) || data.password.empty()) {
    WebPayManager::Instance().SetGemsRequested.Raise(0);
    return;
  }
  SendLogin(
      std::move(data),
      [](const LoginNetResponseData<LoginNetBackLogin>& reply) {
        WebPayManager& pay = WebPayManager::Instance();
        if (!reply.isSuccess()) {
          pay.SetGemsRequested.Raise(0);
          return;
        }
        // The wallet is asked for only after the login has succeeded, as a second step. A reply
        // without client data counts as 0 gems.
        pay.GetGemNum([](const LoadGameData& wallet) {
          WebPayManager::Instance().SetGemsRequested.Raise(
              wallet.clientData ? wallet.clientData->wallet.gem : 0);
        });
      },
      false);
}

void LoginNetManager::OnLoginSuccessful() { LoginBigTips::ShowTips("Login Successful"); }

// Stays silent for a rejected or forced login and for a reply without a message, which covers the
// missing id in SendLogin. Other failures bring up the login dialog with its fields marked. The
// first parameter is not read, so callers may pass null.
void LoginNetManager::OnLoginError(const LoginNetSendLogin* /*sendData*/,
                                   const LoginNetResponseData<LoginNetBackLogin>& reply) {
  if (reply.isRejectLogin() || reply.isForceLogin() || reply.message.empty()) return;
  LoginDialog::OpenDialog()->ShowTagErrorState();
}

nlohmann::ordered_json LoginNetManager::GetBasicData() {
  // Parsing with exceptions off gives a discarded value for bad JSON. That is no object, so the
  // caller gets an empty object it can add keys to.
  const nlohmann::ordered_json header =
      nlohmann::ordered_json::parse(sdk::Sdk::GetHeader(), nullptr, false);
  return header.is_object() ? header : nlohmann::ordered_json::object();
}

// Whole hours, cut towards zero: an offset of 5:30 gives "+5". A negative number brings its own
// sign, and zero stays "0" without one.
std::string LoginNetManager::GetTimeZone() {
  const auto hours =
      std::chrono::duration_cast<std::chrono::hours>(engine::Clock::Current().StandardOffset())
          .count();
  return hours > 0 ? "+" + std::to_string(hours) : std::to_string(hours);
}
