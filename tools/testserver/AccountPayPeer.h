#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/testserver/TestServer.h"

namespace testserver {

// The account and payment server's side of the shell's requests, for tests, on a TestServer of
// its own (127.0.0.1 only). It speaks the server's protocol byte for byte: replies are plain JSON
// in HTTP 200, {"code","message","description","data","timestamp","goldCoin":0}, with a
// non-empty message on failures. Encrypted requests are checked ("s-encode-v1" "i3866", the IV
// by RSA, the upper-hex MD5 signature, the AES form field) and answered with code 401 when
// anything is off; their reply `data` is AES under the reply IV. A product id other than 21037
// gets code 400.
//
// Encrypted paths: the wallet's load and upload. Plain paths (a JSON body whose "requestData"
// holds the record; a body without one gets code 400): register (a taken e-mail: 1002002
// "Email already registered"), login (by e-mail, else phone; data {"id","liveUserId"}; else
// 1002001 "Incorrect email or password"), the security code (read by tests with securityCode)
// and the password reset (1002201 "Wrong security code"), deletion (the live `user_id`, data
// true; else 1002004 "Account not found"), the reward list (the user's paid, unclaimed orders, in
// AES text) and the claim (atomic: each order is handed out once; a repeat lists none). All state
// (accounts, wallets, orders, the clock, the log, the faults) sits under one mutex, so tests may
// read and change it while requests run.
class AccountPayPeer final {
 public:
  // The envelope's shared values as the test chooses them; the RSA pair is the peer's own.
  struct Keys {
    std::string requestAesKey;  // 16 bytes
    std::string replyAesIv;     // 16 bytes
    std::string signKey;        // the signing salt
  };
  struct Account {
    std::string id;  // decimal; empty asks for the next free one
    std::string email;
    std::string phone;
    std::string password;
  };
  // A paid reward waiting for its claim.
  struct Order {
    std::string orderId;
    std::string userId;
    int itemType = 1;  // 1: rubies
    int itemCount = 0;
    double amount = 0;
    int64_t createTime = 0;  // ms since 1970 UTC
    bool claimed = false;
    std::string customize = "diamonds";
  };
  // A good the pay link sells: the amount text the link must carry for its item type and count.
  struct PayGood {
    int itemType = 1;
    int itemCount = 0;
    std::string amount;
  };
  // An order the pay link opened; paid once its page reports so.
  struct PayOrder {
    std::string orderId;  // "ORD" + n, n from 1
    std::string userId;
    std::string channel;
    std::string amount;
    int itemType = 1;
    int itemCount = 0;
    bool paid = false;
    bool failed = false;
  };
  // One request as it arrived; `params` is the decrypted parameter JSON (empty when it did not
  // decrypt).
  struct LogEntry {
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string params;
  };
  // How a reply carries `data`. AsPath: the path's own form (AES text for encrypted paths).
  enum class DataForm { AsPath, Object, JsonText, AesText, Boolean };
  enum class Body { Reply, Empty, NotJson };
  // A changed answer for the next requests on a path. The request is logged and checked as ever.
  struct Fault {
    std::optional<int64_t> code;  // answered with this code and message, not carried out
    std::string message = "injected failure";
    std::string description;
    int httpStatus = 200;
    Body body = Body::Reply;
    bool badData = false;                // `data` that is not Base64 AES text
    std::chrono::milliseconds delay{0};  // held this long first (or until the peer stops)
    bool dropConnection = false;         // the connection closes in the middle of the reply
    DataForm dataForm = DataForm::AsPath;
  };

  static constexpr int64_t kProductId = 21037;
  static constexpr std::string_view kFirstAccountId = "100001";
  static constexpr std::string_view kLoadPath = "/hpay/sys/sync/data/load";
  static constexpr std::string_view kUploadPath = "/hpay/sys/sync/data/upload";
  static constexpr std::string_view kRegisterPath = "/hpay/sys/register";
  static constexpr std::string_view kLoginPath = "/hpay/sys/login";
  static constexpr std::string_view kFindPasswordPath = "/hpay/sys/password/find";
  static constexpr std::string_view kResetPasswordPath = "/hpay/sys/password/reset";
  static constexpr std::string_view kDeletePath = "/hpay/sys/del";
  static constexpr std::string_view kRewardListPath = "/hpay/reward/list";
  static constexpr std::string_view kClaimPath = "/hpay/reward/claim";
  // Web pay: the pay configuration and the pay link are encrypted; the history is plain; the pay
  // page (GET "/pay/" + order id, "?result=fail" to fail it) turns an order into a paid reward.
  static constexpr std::string_view kPayConfigPath = "/hpay/config";
  static constexpr std::string_view kPayLinkPath = "/hpay/link";
  static constexpr std::string_view kListHistoryPath = "/hpay/reward/list_history";
  static constexpr std::string_view kPayPagePath = "/pay/";
  static constexpr int64_t kAmountMismatch = 1002005;
  static constexpr int64_t kChannelNotOffered = 1002006;

  // Makes the peer's RSA-512 pair (the size the server uses) and its routes; throws
  // std::runtime_error when no key can be made.
  explicit AccountPayPeer(Keys keys);
  ~AccountPayPeer();  // stops
  AccountPayPeer(const AccountPayPeer&) = delete;
  AccountPayPeer& operator=(const AccountPayPeer&) = delete;

  void Start() { server_.Start(); }
  void Stop() { server_.Stop(); }
  std::string url(std::string_view path) const { return server_.url(path); }
  TestServer& server() { return server_; }
  // The public half, for the client's PUBLIC_KEY_RSA_XML.
  const std::string& publicKeyXml() const;

  // Back to no accounts, wallets, orders, faults or log lines, the clock at 0 and the next
  // account id 100001.
  void Reset();
  // Adds an account and returns its id.
  std::string AddAccount(Account account);
  std::vector<Account> accounts() const;
  // The account's stored client data becomes {"wallet":{"gem":gem}}.
  void SetWallet(const std::string& userId, int64_t gem);
  // The gem of the stored client data; none without one.
  std::optional<int64_t> wallet(const std::string& userId) const;
  void AddOrder(Order order);
  // The last security code sent to the e-mail; none before one.
  std::optional<std::string> securityCode(const std::string& email) const;
  std::vector<Order> orders() const;
  // The server time written into replies ("timestamp").
  void SetClock(int64_t unixMs);
  int64_t clock() const;
  // The next `requests` requests on `path` get `fault`.
  void SetFault(std::string path, Fault fault, int requests = 1);
  std::vector<LogEntry> log() const;

  // The pay configuration's data (a PayConfigResp JSON text) for every live user; "{}" at first.
  void SetPayConfig(std::string json);
  // The goods the pay link sells (none at first: every link is an amount mismatch).
  void SetPayGoods(std::vector<PayGood> goods);
  std::vector<PayOrder> payOrders() const;

 private:
  struct State;
  void AddWebPayRoutes();
  std::unique_ptr<State> state_;
  TestServer server_;  // after the state: its threads stop before the state goes
};

}  // namespace testserver
