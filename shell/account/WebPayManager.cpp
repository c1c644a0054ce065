/*
 * Collects paid web rewards and keeps the server's ruby wallet in step with the game. A timer asks
 * for the reward list, the listed order ids are claimed, and claimed rubies are credited through
 * ChangeGemsRequested. Totals go up through SaveGemNum, but not before the wallet has been loaded
 * in the current login; until then credits wait in _pendingCredits. OnLoginChanged raises
 * _loginGeneration, by which late wallet replies of an earlier login are recognised.
 */
#include "shell/account/WebPayManager.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "shell/account/LoginNetManager.h"
#include "shell/account/NetClient.h"
#include "shell/account/RewardView.h"
#include "shell/framework/SDialogManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/Util.h"
#include "shell/framework/shop/WebPaySettings.h"
#include "shell/sdk/Sdk.h"
#include "shell/sdk/SdkConst.h"

using Json = nlohmann::ordered_json;

void to_json(Json& json, const PayNetPostRewardList& r) {
  json = {{"uuid", r.uuid}, {"userId", r.userId}};
  // Must follow the assignment above, which replaces the whole value and would wipe out anything
  // written before it.
  WriteBase(json, r);
}

void to_json(Json& json, const PayNetPostClaim& r) {
  json = {{"rewardOrderIds", r.rewardOrderIds}, {"userId", r.userId}};
  WriteBase(json, r);
}

namespace {

// A member that is absent or null leaves the default in place; one of the wrong type throws, and
// the reply does not decode.
template <class T>
void ReadMember(const Json& json, const char* name, T& out) {
  if (json.contains(name) && !json.at(name).is_null()) out = json.at(name).get<T>();
}

// Needed because contains and find simply report nothing on a value that is no object: an array
// would otherwise pass for an empty reply.
void RequireObject(const Json& json) {
  if (!json.is_object()) throw Json::type_error::create(302, "not an object", &json);
}

}  // namespace

namespace {

// One pass over the members: a list holds hundreds of these. Texts are copied from a kept
// value and moved from one read once.
template <class J>
void ReadReward(J& json, PayNetReward& r) {
  RequireObject(json);
  auto text = [](J& value, std::string& out) {
    if constexpr (std::is_const_v<J>)
      out = value.template get_ref<const std::string&>();
    else
      out = std::move(value.template get_ref<std::string&>());
  };
  for (auto it = json.begin(); it != json.end(); ++it) {
    J& value = it.value();
    // A null member keeps the field's default, just like an absent one. Names not listed below are
    // passed over.
    if (value.is_null()) continue;
    const std::string& name = it.key();
    if (name == "amount") {
      r.amount = value.template get<double>();
    } else if (name == "itemType") {
      r.itemType = value.template get<int>();
    } else if (name == "itemCount") {
      r.itemCount = value.template get<int>();
    } else if (name == "orderId") {
      text(value, r.orderId);
    } else if (name == "createTime") {
      text(value, r.createTime);
    } else if (name == "customize") {
      text(value, r.customize);
    } else if (name == "iconUrl") {
      text(value, r.iconUrl);
    }
  }
}

template <class J>
std::vector<PayNetReward> ReadRewards(J& array) {
  // Tested first because an object has a size too, but its members cannot be reached by position.
  if (!array.is_array()) throw Json::type_error::create(302, "not an array", &array);
  std::vector<PayNetReward> out(array.size());
  for (size_t i = 0; i < out.size(); ++i) ReadReward(array[i], out[i]);
  return out;
}

}  // namespace

void from_json(const Json& json, PayNetReward& r) { ReadReward(json, r); }
// The non-const Json selects the moving branch of ReadReward, so the texts are taken out and json
// must not be read for them again. The const overload above copies.
void TakeFrom(Json& json, PayNetReward& r) { ReadReward(json, r); }

void from_json(const Json& json, PayNetGetRewardList& r) {
  RequireObject(json);
  // A reply without the list is valid and leaves the rewards empty, so that OnListReply claims
  // nothing.
  if (const auto it = json.find("rewards"); it != json.end() && !it->is_null())
    r.rewards = ReadRewards(*it);
}

void TakeFrom(Json& json, PayNetGetRewardList& r) {
  RequireObject(json);
  if (const auto it = json.find("rewards"); it != json.end() && !it->is_null())
    r.rewards = ReadRewards(*it);
}

void from_json(const Json& json, PayNetGetClaim& r) {
  RequireObject(json);
  // Without the array there is nothing to credit: the reply does not decode.
  r.claim_rewards = ReadRewards(json.at("claim_rewards"));
  ReadMember(json, "rewardTotal", r.rewardTotal);
}

void TakeFrom(Json& json, PayNetGetClaim& r) {
  RequireObject(json);
  r.claim_rewards = ReadRewards(json.at("claim_rewards"));
  ReadMember(json, "rewardTotal", r.rewardTotal);
}

void from_json(const Json& json, Wallet& r) {
  RequireObject(json);
  ReadMember(json, "gem", r.gem);
}

void from_json(const Json& json, ClientData& r) {
  RequireObject(json);
  ReadMember(json, "wallet", r.wallet);
}

void from_json(const Json& json, LoadGameData& r) {
  RequireObject(json);
  // Left unset when the server has no data; LoadWalletForChange then takes the total as 0.
  if (json.contains("clientData") && !json.at("clientData").is_null())
    r.clientData = json.at("clientData").get<ClientData>();
}

namespace {

// The wallet save's reply is not read.
struct IgnoredReply {};
// Accepts whatever JSON arrives, so the shape of the reply cannot make the decoding fail.
void from_json(const Json&, IgnoredReply&) {}

std::string WalletUrl(const char* path) { return LoginNetManager::Instance().MAIN_URL() + path; }

// A missing login id is sent as null, not as an empty string.
Json LoginIdJson() {
  const std::optional<std::string>& id = LoginNetManager::Instance().loginId();
  return id ? Json(*id) : Json(nullptr);
}

}  // namespace

// The addresses are put together once, here, so a base that changes later does not reach them.
// Without a base they are bare paths such as "/hpay/reward/list".
WebPayManager::WebPayManager() {
  const sdk::ParamConfigs* configs = GetParamConfigs();
  const std::string base = configs && configs->h5_tss_url ? *configs->h5_tss_url : std::string();
  const std::string reward = base + "/hpay/reward/";
  _urls = {{PayNetType::RewardList, reward + "list"},
           {PayNetType::Claim, reward + "claim"},
           {PayNetType::List_History, reward + "list_history"}};
}

const sdk::ParamConfigs* WebPayManager::GetParamConfigs() {
  const std::optional<sdk::ParamConfigs>& configs = WebPaySettings::GetParamConfigs();
  return configs ? &*configs : nullptr;
}

// The data and the callback are taken by value because the coroutine goes on after its caller has
// returned. onResponse gets null on a failure; otherwise the bytes belong to the outcome and may
// be used only during the call.
engine::Routine WebPayManager::DoSendRequest(PayNetType netType, EncryptionData data,
                                             std::function<void(const std::string*)> onResponse) {
  isRequesting = true;
  const auto it = _urls.find(netType);
  const std::string url = it == _urls.end() ? std::string() : it->second;
  if (Util::IsLog()) engine::Log::Info("WebPayManager:" + engine::Printable(url));
  auto outcome = std::make_shared<plain_envelope::PostOutcome>();
  co_await plain_envelope::Post(url, std::move(data), outcome);
  // Cleared before the callback runs: a list reply may start the claim request, whose own flag a
  // later reset could wipe out.
  isRequesting = false;
  if (outcome->bytes) {
    if (Util::IsLog()) engine::Log::Info("WebPayManager->OK:" + engine::Printable(url));
  } else if (Util::IsLog()) {
    engine::Log::Info("WebPayManager->Failed:" + engine::Printable(url) +
                      ", code:" + std::to_string(outcome->status) +
                      ", error:" + engine::Printable(outcome->error));
  }
  if (onResponse) onResponse(outcome->bytes ? &*outcome->bytes : nullptr);
}

// The whole id must be decimal digits that fit into 32 bits: "123" gives 123, while "", "12a" and
// "2147483648" give nothing, and no request is sent.
std::optional<int32_t> WebPayManager::RewardUserId() {
  const std::optional<std::string>& id = LoginNetManager::Instance().loginId();
  int32_t value = 0;
  // from_chars would accept a leading minus, so signs are ruled out beforehand.
  if (id && !id->empty() && (*id)[0] != '-' && (*id)[0] != '+') {
    const char* end = id->data() + id->size();
    const auto [ptr, ec] = std::from_chars(id->data(), end, value);
    // The end test refuses ids with a valid start only: for "12a" the parser stops at "a" without
    // an error.
    if (ec == std::errc() && ptr == end) return value;
  }
  engine::Log::Warning("Failed to ask for rewards: the login id is no decimal 32-bit integer");
  return std::nullopt;
}

void WebPayManager::StartCheckWebRecharge(bool atOnce) {
  if (!LoginNetManager::Instance().isLogin()) return;
  if (atOnce) RequestRewardList();
  STimer& timer = SPlayer::timer();
  // A running timer is kept, so repeated calls neither double the polling nor restart its
  // interval.
  if (!timer.HasTimer(kTimerKey)) {
    timer.SetTimer(
        kPollSeconds, [] { WebPayManager::Instance().OnTimer(); }, kTimerKey, -1);
  }
}

void WebPayManager::StopCheckWebRecharge() { SPlayer::timer().RemoveTimer(kTimerKey); }

void WebPayManager::OnTimer() {
  // A slow server must not have the same orders claimed twice.
  if (_rewardCallsInFlight > 0) return;
  RequestRewardList();
}

void WebPayManager::RequestRewardList() {
  const std::optional<int32_t> userId = RewardUserId();
  if (!userId) return;
  PayNetPostRewardList record;
  record.uuid = sdk::Sdk::GetGaId();
  record.userId = *userId;
  ++_rewardCallsInFlight;
  StartCoroutine(DoSendRequest(PayNetType::RewardList, RequestDataToJson(record),
                               [this](const std::string* bytes) {
                                 // Lowered before the reply is handled. If OnListReply starts a
                                 // claim, that raises the count again and the timer keeps waiting
                                 // until the claim is answered too.
                                 --_rewardCallsInFlight;
                                 OnListReply(bytes);
                               }));
}

void WebPayManager::OnListReply(const std::string* bytes) {
  const auto reply = ByteToResponseData<PayNetGetRewardList>(bytes);
  if (!reply.isSuccess() || !reply.dataObject) return;
  std::vector<std::string> ids;
  // All listed orders go into a single claim request; an empty list sends none.
  for (const PayNetReward& reward : reply.dataObject->rewards) ids.push_back(reward.orderId);
  if (!ids.empty()) RequestClaim(std::move(ids));
}

void WebPayManager::RequestClaim(std::vector<std::string> ids) {
  const std::optional<int32_t> userId = RewardUserId();
  if (!userId) return;
  PayNetPostClaim record;
  record.rewardOrderIds = std::move(ids);
  record.userId = *userId;
  ++_rewardCallsInFlight;
  StartCoroutine(
      DoSendRequest(PayNetType::Claim, RequestDataToJson(record), [this](const std::string* bytes) {
        --_rewardCallsInFlight;
        OnClaimReply(bytes);
      }));
}

void WebPayManager::OnClaimReply(const std::string* bytes) {
  const auto reply = ByteToResponseData<PayNetGetClaim>(bytes);
  if (!reply.isSuccess() || reply.data.is_null() || !reply.dataObject) return;
  // Each reward is a copy, because the icon is replaced by the fixed one before it is shown.
  for (PayNetReward reward : reply.dataObject->claim_rewards) {
    if (!reward.orderId.empty() && _creditedOrders.count(reward.orderId) != 0) {
      // Claimed again by a late reply: shown and credited already.
      continue;
    }
    reward.iconUrl = std::string(kRewardIcon);
    ShowReward(reward);
    Credit(reward);
  }
}

void WebPayManager::Credit(const PayNetReward& reward) {
  // Only item type 1 with a positive count changes the rubies; other rewards have been shown by
  // the caller and end here.
  if (reward.itemType != 1 || reward.itemCount <= 0) return;
  if (reward.orderId.empty()) {
    engine::Log::Warning(
        "Skipped a ruby reward without an order id: it could not be told apart "
        "from a repeat");
    return;
  }
  // Recorded even when the credit has to wait below, so a repeat arriving before the wallet is
  // loaded is not queued a second time.
  _creditedOrders.insert(reward.orderId);
  if (!_walletLoaded) {
    // Claimed on the server already: held until the wallet's total is in, then added to it.
    _pendingCredits.push_back(reward.itemCount);
    LoadWalletForChange();
    return;
  }
  ChangeGemsRequested.Raise(reward.itemCount);
}

void WebPayManager::FlushPendingCredits() {
  if (!_walletLoaded) return;
  // Moved to a local list first, so a listener that leads back to Credit cannot alter the list
  // being walked. Held credits of 50 and 20 are raised as two changes, not as one of 70.
  const std::vector<int> credits = std::move(_pendingCredits);
  _pendingCredits.clear();
  for (int count : credits) ChangeGemsRequested.Raise(count);
}

void WebPayManager::ShowReward(const PayNetReward& reward) {
  PayNetReward shown;
  shown.itemCount = reward.itemCount;
  shown.iconUrl = reward.iconUrl;
  if (RewardView* view = SDialogManager::instance().OpenDialog<RewardView>()) view->SetData(shown);
}

void WebPayManager::OnLoginChanged() {
  if (!_pendingCredits.empty()) {
    engine::Log::Warning("Dropped " + std::to_string(_pendingCredits.size()) +
                         " claimed rewards of the previous login: its wallet never loaded");
    _pendingCredits.clear();
  }
  // Wallet requests remember the number they started with; after this step their replies no longer
  // match and cannot unlock or set the new login's wallet.
  ++_loginGeneration;
  _walletLoaded = false;
  _walletLoadInFlight = false;
  _pendingSave.reset();
}

// The callback hears of a success only. As this goes through LoadWallet, a success also marks the
// wallet as loaded and so opens it for saving.
void WebPayManager::GetGemNum(std::function<void(const LoadGameData&)> callback) {
  LoadWallet([callback = std::move(callback)](bool success, const LoadGameData& record) {
    if (success && callback) callback(record);
  });
}

void WebPayManager::LoadWallet(std::function<void(bool, const LoadGameData&)> done) {
  const Json params = {{"userId", LoginIdJson()},
                       {"basic", {{"product_id", plain_envelope::kProductId}}}};
  const int generation = _loginGeneration;
  NetClient::PostWithUrl<LoadGameData>(
      WalletUrl("sync/data/load"), params,
      [generation, done = std::move(done)](bool success, const LoadGameData& record) {
        // Looked up at reply time instead of being captured, since the component may be gone by
        // then; in that case done is not called.
        WebPayManager* self = WebPayManager::instance();
        if (self == nullptr) return;
        // A reply from an earlier login still reaches done, but neither unlocks the wallet nor
        // releases held credits. LoadWalletForChange therefore compares the generation again in
        // its own callback.
        const bool current = generation == self->_loginGeneration;
        if (success && current && LoginNetManager::Instance().isLogin()) {
          // Set before done runs, so a save made from within it finds the wallet loaded and is not
          // discarded.
          self->_walletLoaded = true;
        }
        done(success, record);
        // After the caller has set the total: what was claimed meanwhile goes on top.
        if (current) self->FlushPendingCredits();
      });
}

// Takes the new total, not the difference. The total and the push count are recorded even when
// nothing can be uploaded.
void WebPayManager::SaveGemNum(int num) {
  _lastGemTotal = num;
  ++_gemPushes;
  if (!LoginNetManager::Instance().isLogin()) return;
  if (!_walletLoaded) {
    engine::Log::Warning(
        "Discarded a local ruby change: the server wallet is not loaded yet, "
        "its total replaces the local one");
    LoadWalletForChange();
    return;
  }
  if (_saveInFlight) {
    // Only the newest total waits: if 130 and 140 arrive while 120 is being uploaded, 140 is the
    // next one sent and 130 is dropped.
    _pendingSave = num;
    return;
  }
  SendSave(num);
}

void WebPayManager::LoadWalletForChange() {
  // One load serves every change that arrives while it runs.
  if (_walletLoadInFlight) return;
  _walletLoadInFlight = true;
  const int generation = _loginGeneration;
  LoadWallet([generation](bool success, const LoadGameData& wallet) {
    WebPayManager& self = WebPayManager::Instance();
    if (generation != self._loginGeneration) return;
    // Lowered after a failure too, so the next ruby change can try the load again.
    self._walletLoadInFlight = false;
    // Sets the total before LoadWallet releases the held credits: a wallet of 100 and a held
    // credit of 50 raise a set to 100, then a change of 50.
    if (success) self.SetGemsRequested.Raise(wallet.clientData ? wallet.clientData->wallet.gem : 0);
  });
}

// One upload runs at a time, so an older total cannot overtake a newer one. The success flag is
// not looked at; each upload carries the whole total and does not build on the one before.
void WebPayManager::SendSave(int num) {
  _saveInFlight = true;
  ++_uploadsSent;
  const Json params = {{"userId", LoginIdJson()},
                       {"data", {{"wallet", {{"gem", num}}}}},
                       {"basic", {{"product_id", plain_envelope::kProductId}}}};
  const int generation = _loginGeneration;
  NetClient::PostWithUrl<IgnoredReply>(
      WalletUrl("sync/data/upload"), params, [generation](bool, const IgnoredReply&) {
        WebPayManager* self = WebPayManager::instance();
        if (self == nullptr) return;
        self->_saveInFlight = false;
        if (generation != self->_loginGeneration || !self->_pendingSave) return;
        const int next = *self->_pendingSave;
        // Emptied before the next upload starts, so that a total arriving during it can wait in
        // turn.
        self->_pendingSave.reset();
        self->SendSave(next);
      });
}
