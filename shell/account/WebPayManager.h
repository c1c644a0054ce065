#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "shell/account/LoginNetRecords.h"
#include "shell/account/PlainEnvelope.h"
#include "shell/framework/SSingleton.h"
#include "shell/framework/shop/ShopGoodItem.h"
#include "shell/sdk/ParamConfigs.h"

enum class PayNetType { RewardList = 0, Claim = 1, List_History = 2 };

// A paid reward as the server lists and claims it.
struct PayNetReward {
  double amount = 0;
  int itemType = 0;  // 1: rubies
  int itemCount = 0;
  std::string orderId;
  std::string createTime;  // ms since 1970 UTC, as text
  std::string customize = "diamonds";
  std::string iconUrl;
};

struct PayNetPostRewardList : LoginNetRequestDataBase {
  std::string uuid;
  int32_t userId = 0;
};

struct PayNetPostClaim : LoginNetRequestDataBase {
  std::vector<std::string> rewardOrderIds;
  int32_t userId = 0;
};

struct PayNetGetRewardList {
  std::vector<PayNetReward> rewards;
};

struct PayNetGetClaim {
  std::vector<PayNetReward> claim_rewards;
  float rewardTotal = 0;
};

struct Wallet {
  int32_t gem = 0;
};
struct ClientData {
  Wallet wallet;
};
// The wallet load's reply; no client data when the server holds none.
struct LoadGameData {
  std::optional<ClientData> clientData;
};

void to_json(nlohmann::ordered_json& json, const PayNetPostRewardList& r);
void to_json(nlohmann::ordered_json& json, const PayNetPostClaim& r);
void from_json(const nlohmann::ordered_json& json, PayNetReward& r);
void from_json(const nlohmann::ordered_json& json, PayNetGetRewardList& r);
void from_json(const nlohmann::ordered_json& json, PayNetGetClaim& r);
void from_json(const nlohmann::ordered_json& json, LoadGameData& r);
void from_json(const nlohmann::ordered_json& json, ClientData& r);
void from_json(const nlohmann::ordered_json& json, Wallet& r);
// The same readings from a value read once, its texts moved out.
void TakeFrom(nlohmann::ordered_json& json, PayNetReward& r);
void TakeFrom(nlohmann::ordered_json& json, PayNetGetRewardList& r);
void TakeFrom(nlohmann::ordered_json& json, PayNetGetClaim& r);

// The shell's web-pay component on the object "WebPayObject": from a login on it polls the
// server every 5 s for paid rewards, claims them and credits the rubies once each; it keeps the
// player's ruby total in the server wallet. The game hears SetGemsRequested (the server's total)
// and ChangeGemsRequested (a top-up) and pushes every change back through SaveGemNum.
//
// No double credit: a timer tick is skipped while a list or claim is in flight, an order credited
// this run is not credited again, and only rubies (item type 1) with a positive count count. A
// reward claimed before the wallet is loaded is added once the wallet's total is in.
// The wallet is saved only while logged in and after a load since that login succeeded; until
// then a change asks for the load, whose total replaces the local one. One save is in flight at a
// time; changes made meanwhile send only the newest total after it.
class WebPayManager final : public SSingleton<WebPayManager> {
 public:
  static constexpr const char* kObjectName = "WebPayObject";
  static constexpr std::string_view Tag = "WebPayManager";
  static constexpr const char* kTimerKey = "WebRechargeTimer";
  static constexpr float kPollSeconds = 5;
  static constexpr std::string_view kRewardIcon = "ui://UserLogin/内购商品_g_1";
  template <class T>
  using NetResponseData = LoginNetResponseData<T>;
  using EncryptionData = plain_envelope::EncryptionData;

  WebPayManager();

  // The shell settings, parsed once per run; none while the configuration is empty.
  static const sdk::ParamConfigs* GetParamConfigs();

  engine::Event<int> SetGemsRequested;
  engine::Event<int> ChangeGemsRequested;

  bool isRequesting = false;
  const std::map<PayNetType, std::string>& urls() const { return _urls; }

  void StartCheckWebRecharge(bool atOnce);
  void StopCheckWebRecharge();
  void RequestRewardList();
  void RequestClaim(std::vector<std::string> ids);

  // The wallet: the callback runs only on success.
  void GetGemNum(std::function<void(const LoadGameData&)> callback);
  void SaveGemNum(int num);

  // --- web pay ---
  // Buying a good: the login guard, the good, the pay configuration under NetLoadingDialog, then
  // the pay dialog. onPayOk is not called on this path.
  void RequestPay(int goodsId, std::function<void(int, int)> onPayOk = {});
  static const std::vector<ShopGoodItem>& goodItems();
  static const ShopGoodItem* GetGoodsItem(int goodsId);
  // The price rounded to 2 decimals (halves to even) in its shortest plain decimal form.
  static std::string GetPrice(double price);
  // "+∞" reads -1; other counts have thousands separators.
  static std::string CountToStr(int count);
  // Opens an http or https address in the system browser; any other is refused with a warning.
  static bool OpenUrl(const std::string& url);
  static std::string Refund_url();
  static void Jump2Refund();

  // The reward history of the logged-in account; the callback runs only on a success.
  void GetMailHistory(std::function<void(const std::vector<PayNetReward>&)> callback);

  // The login network manager reports every change of login (a login's success, a logout).
  void OnLoginChanged();

  int lastGemTotal() const { return _lastGemTotal; }
  int gemPushes() const { return _gemPushes; }
  int uploadsSent() const { return _uploadsSent; }
  bool walletLoaded() const { return _walletLoaded; }

  template <class T>
  static EncryptionData RequestDataToJson(T record) {
    record.basic = nlohmann::ordered_json{{"product_id", plain_envelope::kProductId}};
    return EncryptionData{plain_envelope::Wrap(nlohmann::ordered_json(record)), "", "", ""};
  }
  template <class T>
  static NetResponseData<T> ByteToResponseData(const std::string* bytes) {
    return plain_envelope::Decode<T>(bytes, plain_envelope::TextData::CipherOnly, Tag);
  }
  template <class T>
  static std::optional<T> DecryptData(const nlohmann::ordered_json& data) {
    return plain_envelope::DecryptData<T>(data, plain_envelope::TextData::CipherOnly, Tag);
  }
  engine::Routine DoSendRequest(PayNetType netType, EncryptionData data,
                                std::function<void(const std::string*)> onResponse);

 private:
  // The login id as a decimal 32-bit integer; none (with a warning) otherwise.
  static std::optional<int32_t> RewardUserId();
  void OnTimer();
  void SendList();
  void OnListReply(const std::string* bytes);
  void OnClaimReply(const std::string* bytes);
  void Credit(const PayNetReward& reward);
  void ShowReward(const PayNetReward& reward);
  void LoadWallet(std::function<void(bool success, const LoadGameData&)> done);
  void LoadWalletForChange();
  void FlushPendingCredits();
  void SendSave(int num);

  std::map<PayNetType, std::string> _urls;
  int _rewardCallsInFlight = 0;
  std::set<std::string> _creditedOrders;  // this run
  std::vector<int> _pendingCredits;       // claimed before the wallet was loaded

  // Wallet state of the current login; a change of login starts a new generation.
  int _loginGeneration = 0;
  bool _walletLoaded = false;
  bool _walletLoadInFlight = false;
  bool _saveInFlight = false;
  std::optional<int> _pendingSave;
  int _uploadsSent = 0;

  int _lastGemTotal = 0;
  int _gemPushes = 0;
};
