/*
 * Plays an account and web-pay server over HTTP, with all its data in memory, for clients under
 * test. The constructor registers a POST route for each call; they share one path that opens the
 * request, logs it, takes an armed fault, checks the product id, runs the call's handler and
 * shapes the reply. Handlers and the test-side accessors meet in one State behind one mutex, so a
 * test can change or read data while requests are served. Buying runs through several calls: a pay
 * link stores a pay order, opening its page turns that into a reward order, and a claim hands the
 * reward out once.
 */
#include "tools/testserver/AccountPayPeer.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/net/FormUrlEncoding.h"

namespace testserver {

using Json = nlohmann::ordered_json;

// Everything the routes and the accessors share. A method ending in "Locked" expects its caller to
// hold `mutex` and must not take it, since std::mutex is not recursive. `keys` and `rsa` are set
// at construction and not changed after, so they are read without the lock.
struct AccountPayPeer::State {
  Keys keys;
  engine::RsaPrivateKey rsa;

  mutable std::mutex mutex;
  std::vector<Account> accounts;
  uint64_t nextAccountId = 0;
  std::map<std::string, Json> clientData;    // by user id
  std::map<std::string, std::string> codes;  // security codes by e-mail
  uint64_t nextCode = 1;
  std::vector<Order> orders;
  int64_t clock = 0;
  struct ArmedFault {
    Fault fault;
    // Requests that still get the fault; TakeFaultLocked erases the entry when this reaches zero.
    int remaining = 0;
  };
  std::map<std::string, ArmedFault> faults;  // by path
  std::vector<LogEntry> log;
  // While this is an empty object, OffersChannel finds nothing in it and no pay link can be made.
  Json payConfig = Json::object();
  std::vector<PayGood> payGoods;
  std::vector<PayOrder> payOrders;

  State(Keys k, engine::RsaPrivateKey key) : keys(std::move(k)), rsa(std::move(key)) {
    ResetLocked();
  }

  // Back to the state of a new peer, except for the keys and the RSA pair: a client that already
  // has the public key can go on using it. Pay order ids start again at ORD1, because they are
  // counted from the size of `payOrders`.
  void ResetLocked() {
    accounts.clear();
    nextAccountId = std::stoull(std::string(kFirstAccountId));
    clientData.clear();
    codes.clear();
    nextCode = 1;
    orders.clear();
    clock = 0;
    faults.clear();
    log.clear();
    payConfig = Json::object();
    payGoods.clear();
    payOrders.clear();
  }

  // Returns the id the account ends up with. An empty id is replaced by a number, so no stored
  // account has an empty one.
  std::string AddAccountLocked(Account account) {
    if (account.id.empty()) {
      // Skip ids a test gave by hand.
      do {
        // With the counter at 5 and an account "5" given by hand, the first pass yields the taken
        // "5", the second "6"; the counter is left at 7.
        account.id = std::to_string(nextAccountId++);
      } while (IsLiveLocked(account.id));
    }
    accounts.push_back(account);
    return account.id;
  }

  // A deleted account is gone from the list, so it reads the same as one that never existed. The
  // empty id is never live, which lets callers pass on the "" they read from a missing field.
  bool IsLiveLocked(const std::string& userId) const {
    for (const Account& a : accounts) {
      if (a.id == userId) return true;
    }
    return false;
  }

  // Uses up one request of the path's fault. Armed for 2 requests, the first call leaves 1, the
  // second leaves 0 and erases the entry, and the third finds nothing.
  std::optional<Fault> TakeFaultLocked(const std::string& path) {
    auto it = faults.find(path);
    if (it == faults.end()) return std::nullopt;
    // Copied before the erase below, which would destroy the original.
    Fault fault = it->second.fault;
    if (--it->second.remaining <= 0) faults.erase(it);
    return fault;
  }
};

namespace {

engine::RsaPrivateKey MakeKey() {
  // RSA-512 because that is what the real server's key is; the envelope only hides the
  // per-request IV with it.
  engine::CryptoResult<engine::RsaPrivateKey> key = engine::RsaPrivateKey::Generate(512);
  // Thrown out of the peer's constructor, so no peer exists without a key.
  if (!key) throw std::runtime_error("Failed to make the peer's RSA key: " + key.error());
  return std::move(key).value();
}

// What a path's handler answers, before the reply is shaped.
struct Reply {
  // The code inside the JSON body, not the HTTP status, which stays 200 unless a fault changes it.
  int64_t code = 200;
  std::string message = "success";
  std::string description;
  Json data;  // null for none
};

// Leaves `data` null, and the route then sends a null "data" whatever the path's form is.
Reply Failure(int64_t code, std::string message, std::string description = {}) {
  return Reply{code, std::move(message), std::move(description), nullptr};
}

// False for an empty string, so a missing header fails as well.
bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Sixteen characters because AES-CBC takes an IV of one 16-byte block; only ASCII letters and
// digits pass.
bool IsIv(std::string_view s) {
  if (s.size() != 16) return false;
  for (char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// Checks an encrypted request and reads its parameters; on failure `why` says what was off.
std::optional<Json> OpenEnvelope(const AccountPayPeer::Keys& keys, const engine::RsaPrivateKey& rsa,
                                 const httplib::Request& req, std::string& why) {
  if (req.get_header_value("s-encode-v1") != "i3866") {
    why = "no s-encode-v1 i3866";
    return std::nullopt;
  }
  // A failed decode is carried on as a failed decryption, so the one test below covers bad Base64,
  // a bad RSA block and a malformed IV.
  const auto rsaBlock = engine::Base64::Decode(req.get_header_value("s-encode-rsa"));
  const auto iv = rsaBlock ? rsa.DecryptPkcs1v15(rsaBlock.value())
                           : engine::CryptoResult<std::string>::Failure(rsaBlock.error());
  if (!iv || !IsIv(iv.value())) {
    why = "s-encode-rsa is not an RSA-encrypted IV";
    return std::nullopt;
  }
  // Kept as text because the signature is computed over the digits exactly as they were sent.
  const std::string ts = req.get_header_value("s-encode-timestamp");
  if (!IsDigits(ts)) {
    why = "s-encode-timestamp is not a number";
    return std::nullopt;
  }
  if (req.get_header_value("Content-Type") != "application/x-www-form-urlencoded") {
    why = "the body is not a form";
    return std::nullopt;
  }
  const auto fields = engine::FormUrlDecode(req.body);
  // Points into `fields`, which has to outlive it.
  const engine::FormField* data = nullptr;
  if (fields) {
    for (const engine::FormField& f : *fields) {
      if (f.name == "request_data") data = data == nullptr ? &f : nullptr;
    }
  }
  if (data == nullptr) {
    why = "the form has no single request_data";
    return std::nullopt;
  }
  // The signature covers the Base64 text after form decoding, not the decrypted JSON, with the key
  // before, between and after the two parts: for key K, data V and timestamp 5 it is the MD5 of
  // "KVK5K". The hex is upper case and compared exactly, so a lower-case signature fails.
  const auto sign = engine::Md5::Hex(keys.signKey + data->value + keys.signKey + ts + keys.signKey,
                                     engine::Md5::HexCase::Upper);
  if (!sign || req.get_header_value("s-encode-sign") != sign.value()) {
    why = "s-encode-sign does not match";
    return std::nullopt;
  }
  const auto cipher = engine::Base64::Decode(data->value);
  // Requests are decrypted with the IV from their own header; replies go out under the same key
  // but with the fixed `replyAesIv`.
  const auto plain =
      cipher ? engine::Aes128Cbc::Decrypt(keys.requestAesKey, iv.value(), cipher.value())
             : engine::CryptoResult<std::string>::Failure(cipher.error());
  if (!plain) {
    why = "request_data does not decrypt";
    return std::nullopt;
  }
  // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so it
  // takes the same exit as valid JSON of another type.
  Json params = Json::parse(plain.value(), nullptr, false);
  if (!params.is_object()) {
    why = "request_data is not a JSON object";
    return std::nullopt;
  }
  return params;
}

// In "basic", or at the top as the pay calls send it.
bool HasProductId(const Json& params) {
  // The type counts too: the right number sent as a string does not pass.
  const auto is = [](const Json& holder) {
    const auto id = holder.find("product_id");
    return id != holder.end() && id->is_number_integer() &&
           id->get<int64_t>() == AccountPayPeer::kProductId;
  };
  // When "basic" is an object it decides alone; a product_id at the top is then not looked at.
  const auto basic = params.find("basic");
  if (basic != params.end() && basic->is_object()) return is(*basic);
  return is(params);
}

// Reads a plain request: a JSON body whose "requestData" is an object.
std::optional<Json> OpenPlain(const httplib::Request& req, std::string& why) {
  // An exact comparison: a header with a charset added, such as "application/json; charset=utf-8",
  // is refused.
  if (req.get_header_value("Content-Type") != "application/json") {
    why = "the body is not JSON";
    return std::nullopt;
  }
  const Json body = Json::parse(req.body, nullptr, false);
  // `contains` has to come before `at`, which throws on a missing key.
  if (!body.is_object() || !body.contains("requestData") || !body.at("requestData").is_object()) {
    why = "the body has no requestData object";
    return std::nullopt;
  }
  return body.at("requestData");
}

// A missing field and one of another type both read as "", so handlers need only one test for "not
// given".
std::string TextOf(const Json& params, const char* name) {
  const auto it = params.find(name);
  return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A user id sent as a number, as the reward calls send it, in its decimal text.
std::string NumberTextOf(const Json& params, const char* name) {
  // Order user ids are kept as text, so the number 42 becomes "42" to compare with them. The
  // string "42" gives "" here.
  const auto it = params.find(name);
  return it != params.end() && it->is_number_integer() ? std::to_string(it->get<int64_t>())
                                                       : std::string();
}

// The one shape of an order for the reward list, the claim and the history. The creation time goes
// out as decimal text, the amount as a number.
Json OrderJson(const AccountPayPeer::Order& o) {
  return {{"amount", o.amount},
          {"itemType", o.itemType},
          {"itemCount", o.itemCount},
          {"orderId", o.orderId},
          {"createTime", std::to_string(o.createTime)},
          {"customize", o.customize},
          {"iconUrl", "https://pay.example.com/icon.png"}};
}

// For the calls that send the id as a string; a number gives "", which is never live.
std::string UserIdOf(const Json& params) {
  const auto id = params.find("userId");
  return id != params.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// --- web pay ---

// The channel codes the configuration offers.
bool OffersChannel(const Json& config, const std::string& channel) {
  // SetPayConfig takes any valid JSON, so the shape is checked at each level, and entries that do
  // not fit are skipped instead of throwing. An empty channel is refused first, as it would
  // otherwise match a channel without a code, which TextOf also reads as "".
  const auto attributions = config.find("attributions");
  if (channel.empty() || attributions == config.end() || !attributions->is_array()) return false;
  for (const Json& a : *attributions) {
    const auto channels = a.find("channel_infos");
    if (channels == a.end() || !channels->is_array()) continue;
    for (const Json& c : *channels) {
      if (c.is_object() && TextOf(c, "channel_code") == channel) return true;
    }
  }
  return false;
}

// A value with a fraction part, even 2.0, is not a JSON integer and gives the fallback.
int IntOf(const Json& params, const char* name, int fallback) {
  const auto it = params.find(name);
  return it != params.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// The pay configuration, the pay link and the history, on the peer's routes. `s` is the state,
// `encrypted` and `plain` the constructor's route makers.
template <class S, class Encrypted, class Plain>
void AddWebPayPosts(S& /*state*/, const Encrypted& encrypted, const Plain& plain,
                    const std::function<std::string(std::string_view)>& url) {
  // The handlers take the state as `auto&`, so this free function need not name its type. They run
  // with the state's mutex held by the route and must not lock it again.
  encrypted(std::string(AccountPayPeer::kPayConfigPath), [](auto& s, const Json& params) {
    if (!s.IsLiveLocked(TextOf(params, "user_id"))) return Failure(404, "user not found");
    Reply reply;
    reply.data = s.payConfig;
    return reply;
  });
  // `url` is captured by copy because the handler is called long after this function's reference
  // parameter is gone.
  encrypted(std::string(AccountPayPeer::kPayLinkPath), [url](auto& s, const Json& params) {
    const auto account = params.find("account_info");
    const std::string userId =
        account != params.end() && account->is_object() ? TextOf(*account, "user_id") : "";
    if (!s.IsLiveLocked(userId)) return Failure(404, "user not found");
    const std::string channel = TextOf(params, "channel");
    if (!OffersChannel(s.payConfig, channel)) {
      return Failure(AccountPayPeer::kChannelNotOffered, "Channel not offered");
    }
    const int itemType = IntOf(params, "item_type", -1);
    const int itemCount = IntOf(params, "item_count", -1);
    // Amounts are compared as text, so "1.0" does not match a good priced "1.00".
    const std::string amount = TextOf(params, "amount");
    const auto extend = params.find("extend_param");
    const std::string balance =
        extend != params.end() && extend->is_object() ? TextOf(*extend, "balance_money") : "";
    bool sold = false;
    // One good has to match in type, count and amount together; values taken from different goods
    // do not add up to a sale.
    for (const AccountPayPeer::PayGood& g : s.payGoods) {
      sold = sold || (g.itemType == itemType && g.itemCount == itemCount && g.amount == amount);
    }
    // The balance in "extend_param" has to repeat the amount in the same text; a missing one reads
    // as "" and fails against a priced good.
    if (!sold || balance != amount)
      return Failure(AccountPayPeer::kAmountMismatch, "Amount mismatch");
    AccountPayPeer::PayOrder order;
    // Unique between resets, since pay orders are added but not removed: the first is ORD1, the
    // next ORD2. The id is also the last part of the link and must fit the `\w+` of the page's
    // route.
    order.orderId = "ORD" + std::to_string(s.payOrders.size() + 1);
    order.userId = userId;
    order.channel = channel;
    order.amount = amount;
    order.itemType = itemType;
    order.itemCount = itemCount;
    s.payOrders.push_back(order);
    Reply reply;
    reply.data = {{"ks", "k-" + order.orderId},
                  {"link", url(std::string(AccountPayPeer::kPayPagePath) + order.orderId)}};
    return reply;
  });
  plain(std::string(AccountPayPeer::kListHistoryPath), AccountPayPeer::DataForm::AesText,
        [](auto& s, const Json& params) {
          // The history lists claimed orders too, unlike the reward list.
          const std::string userId = NumberTextOf(params, "userId");
          Json rewards = Json::array();
          for (const AccountPayPeer::Order& o : s.orders) {
            if (o.userId == userId) rewards.push_back(OrderJson(o));
          }
          Reply reply;
          reply.data = {{"rewards", rewards}};
          return reply;
        });
}

}  // namespace

// The pay page: a GET that pays the order once (or fails it with "?result=fail"); a paid order
// becomes a reward that the reward list offers until it is claimed.
void AccountPayPeer::AddWebPayRoutes() {
  // Registered directly and not through the constructor's `route`, so armed faults and the product
  // check do not apply here.
  server_.Get(std::string(kPayPagePath) + R"((\w+))",
              [this](const httplib::Request& req, httplib::Response& res) {
                State& s = *state_;
                const std::string id = req.matches[1];
                std::lock_guard lock(s.mutex);
                // Logged under the path with its id, before the lookup, so a visit to an unknown
                // order shows up as well.
                s.log.push_back({std::string(kPayPagePath) + id, {}, "", ""});
                for (PayOrder& o : s.payOrders) {
                  if (o.orderId != id) continue;
                  // The first outcome stays. Once paid, "?result=fail" changes nothing and the
                  // page still says "paid"; once failed, a plain visit does not pay it. The test
                  // on `paid` also keeps a reloaded page from adding a second reward.
                  if (req.get_param_value("result") == "fail") {
                    if (!o.paid) o.failed = true;
                  } else if (!o.paid && !o.failed) {
                    o.paid = true;
                    // Keeps the pay order's id, so a claim can name the reward by it.
                    Order paid;
                    paid.orderId = o.orderId;
                    paid.userId = o.userId;
                    paid.itemType = o.itemType;
                    paid.itemCount = o.itemCount;
                    // The amount was text for the exact match with the goods; rewards are summed,
                    // so it becomes a number here.
                    paid.amount = std::stod(o.amount);
                    paid.createTime = s.clock;
                    s.orders.push_back(paid);
                  }
                  res.set_content(o.paid ? "paid" : "failed", "text/plain");
                  return;
                }
                res.status = 404;
                res.set_content("no such order", "text/plain");
              });
}

void AccountPayPeer::SetPayConfig(std::string json) {
  std::lock_guard lock(state_->mutex);
  // Throws on invalid JSON, before the assignment, so the earlier configuration stays in place.
  state_->payConfig = Json::parse(json);
}

void AccountPayPeer::SetPayGoods(std::vector<PayGood> goods) {
  std::lock_guard lock(state_->mutex);
  state_->payGoods = std::move(goods);
}

// Returns a copy, which stays valid after the lock is released.
std::vector<AccountPayPeer::PayOrder> AccountPayPeer::payOrders() const {
  std::lock_guard lock(state_->mutex);
  return state_->payOrders;
}

AccountPayPeer::AccountPayPeer(Keys keys)
    : state_(std::make_unique<State>(std::move(keys), MakeKey())) {
  // One route for every path: log, fault, check, answer, shape. Encrypted paths open the
  // envelope and answer in AES text; plain ones read "requestData" and answer as `plainForm`.
  auto route = [this](std::string path, bool isEncrypted, DataForm plainForm,
                      std::function<Reply(State&, const Json&)> answer) {
    // The handler holds its own copies of the path and the answer, since the route makers are
    // locals of the constructor. It also holds `this`, so the peer must stay at its address while
    // it serves.
    server_.Post(path, [this, path, isEncrypted, plainForm, answer](const httplib::Request& req,
                                                                    httplib::Response& res) {
      State& s = *state_;
      std::string why;
      // Needs no lock, as it reads only the request and the unchanging keys.
      const std::optional<Json> params =
          isEncrypted ? OpenEnvelope(s.keys, s.rsa, req, why) : OpenPlain(req, why);
      std::optional<Fault> fault;
      {
        std::lock_guard lock(s.mutex);
        // Requests that could not be opened are logged too, with empty parameters. The entry is
        // made before any delay, so a test can see a request that is still waiting for its answer.
        LogEntry entry{path, {}, req.body, params ? params->dump() : std::string()};
        for (const auto& [name, value] : req.headers) {
          if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
              name == "LOCAL_PORT") {
            continue;  // cpp-httplib's own, not sent by the client
          }
          entry.headers.emplace_back(name, value);
        }
        s.log.push_back(std::move(entry));
        // Taken before the request is judged, so a malformed request uses up a fault as well.
        fault = s.TakeFaultLocked(path);
      }
      // Waits without the mutex, so a delayed reply does not hold up other requests or the test's
      // accessors.
      if (fault && fault->delay.count() > 0 && server_.WaitForStop(fault->delay)) {
        fault->dropConnection = true;  // stopping: the reply never comes
      }
      Reply reply;
      // The order decides what the client hears: an unreadable request comes before a fault's
      // code, and that before the product check. A fault with a code skips the handler and leaves
      // the data unchanged. A fault without one lets it run and spoils only the reply, so a claim
      // whose connection is dropped has still marked its orders as claimed.
      if (!params) {
        reply =
            isEncrypted ? Failure(401, "invalid envelope", why) : Failure(400, "bad request", why);
      } else if (fault && fault->code) {
        reply = Failure(*fault->code, fault->message, fault->description);
      } else if (!HasProductId(*params)) {
        reply = Failure(400, "unknown product", "basic.product_id is not 21037");
      } else {
        std::lock_guard lock(s.mutex);
        reply = answer(s, *params);
      }
      int64_t clock = 0;
      {
        // A lock of its own, after the handler's has been released; nesting the two would
        // deadlock.
        std::lock_guard lock(s.mutex);
        clock = s.clock;
      }
      const DataForm pathForm = isEncrypted ? DataForm::AesText : plainForm;
      // AsPath in a fault means "leave the path's form alone"; any other value replaces it for
      // this reply.
      const DataForm form =
          fault && fault->dataForm != DataForm::AsPath ? fault->dataForm : pathForm;
      Json data;  // null when the reply carries none
      // Replaces the data even of a failure reply. The text cannot decode, as "%" is not in the
      // Base64 alphabet.
      if (fault && fault->badData) {
        data = "%%not Base64 AES%%";
      } else if (!reply.data.is_null()) {
        switch (form) {
          case DataForm::Object:
            data = reply.data;
            break;
          case DataForm::JsonText:
            // JSON inside a JSON string: the client has to parse it a second time.
            data = reply.data.dump();
            break;
          case DataForm::Boolean:
            // The handler's value is dropped; being non-null is enough to answer true.
            data = true;
            break;
          // No route is registered with AsPath, so this label only completes the switch.
          case DataForm::AsPath:
          case DataForm::AesText:
            data = engine::Base64::Encode(engine::Aes128Cbc::Encrypt(s.keys.requestAesKey,
                                                                     s.keys.replyAesIv,
                                                                     reply.data.dump())
                                              .value());
            break;
        }
      }
      const Json body = {
          {"code", reply.code}, {"message", reply.message}, {"description", reply.description},
          {"data", data},       {"timestamp", clock},       {"goldCoin", 0}};
      std::string text = body.dump();
      const char* type = "application/json";
      if (fault && fault->body == Body::Empty) text.clear();
      if (fault && fault->body == Body::NotJson) {
        text = "<html><body>502 Bad Gateway</body></html>";
        type = "text/html";
      }
      res.status = fault ? fault->httpStatus : 200;
      // The 64 extra bytes keep the promised length above zero even when the fault has also
      // emptied the body: a 100-byte text announces 164, an empty one 64.
      if (fault && fault->dropConnection) {
        // Headers promise a body that never comes: the connection closes mid-reply.
        res.set_content_provider(text.size() + 64, type,
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      }
      res.set_content(text, type);
    });
  };

  auto encrypted = [route](std::string path, std::function<Reply(State&, const Json&)> answer) {
    route(std::move(path), true, DataForm::AesText, std::move(answer));
  };
  auto plain = [route](std::string path, DataForm form,
                       std::function<Reply(State&, const Json&)> answer) {
    route(std::move(path), false, form, std::move(answer));
  };
  plain(std::string(kRegisterPath), DataForm::Object, [](State& s, const Json& params) {
    const std::string email = TextOf(params, "email");
    for (const Account& a : s.accounts) {
      // Only a given e-mail can be a duplicate, so several accounts with just a phone can
      // register.
      if (!email.empty() && a.email == email) return Failure(1002002, "Email already registered");
    }
    // The empty id makes AddAccountLocked choose one. The reply does not carry it; the client
    // learns it by logging in.
    s.AddAccountLocked({{}, email, TextOf(params, "phone"), TextOf(params, "password")});
    Reply reply;
    reply.data = Json::object();
    return reply;
  });
  plain(std::string(kLoginPath), DataForm::Object, [](State& s, const Json& params) {
    const std::string email = TextOf(params, "email");
    const std::string phone = TextOf(params, "phone");
    const std::string password = TextOf(params, "password");
    for (const Account& a : s.accounts) {
      // A given e-mail decides alone, and the phone counts only without one. With neither, nothing
      // matches, so accounts with empty fields cannot be entered that way.
      const bool same = !email.empty() ? a.email == email : !phone.empty() && a.phone == phone;
      if (same && a.password == password) {
        Reply reply;
        reply.data = {{"id", a.id}, {"liveUserId", "live-" + a.id}};
        return reply;
      }
    }
    return Failure(1002001, "Incorrect email or password");
  });
  plain(std::string(kFindPasswordPath), DataForm::Object, [](State& s, const Json& params) {
    const std::string email = TextOf(params, "email");
    for (const Account& a : s.accounts) {
      if (!email.empty() && a.email == email) {
        // Four digits each time, from 1000 to 9999, and the same sequence after each reset:
        // counter 1 gives 1000 + 7919 = 8919, counter 2 gives 1000 + 15838 % 9000 = 7838. As 7919
        // and 9000 share no factor, codes repeat only after 9000 requests. A new code replaces the
        // e-mail's earlier one.
        s.codes[email] = std::to_string(1000 + (s.nextCode++ * 7919) % 9000);
        Reply reply;
        reply.data = Json::object();
        return reply;
      }
    }
    return Failure(1002004, "Account not found");
  });
  plain(std::string(kResetPasswordPath), DataForm::Object, [](State& s, const Json& params) {
    const std::string email = TextOf(params, "email");
    const auto code = s.codes.find(email);
    // A wrong code leaves the stored one in force, so the client can try again; a right one is
    // erased below and works once.
    if (code == s.codes.end() || code->second != TextOf(params, "captcha")) {
      return Failure(1002201, "Wrong security code");
    }
    for (Account& a : s.accounts) {
      if (a.email == email) a.password = TextOf(params, "newPassword");
    }
    s.codes.erase(code);
    Reply reply;
    reply.data = Json::object();
    return reply;
  });
  plain(std::string(kDeletePath), DataForm::Boolean, [](State& s, const Json& params) {
    const std::string userId = TextOf(params, "user_id");
    const auto gone = std::erase_if(s.accounts, [&](const Account& a) { return a.id == userId; });
    if (gone == 0) return Failure(1002004, "Account not found");
    // Dropped with the account, so a new account given the same id does not inherit the data.
    // Orders are kept.
    s.clientData.erase(userId);
    Reply reply;
    reply.data = true;
    return reply;
  });
  // Listing changes nothing, and the user is not checked: an unknown one gets an empty list, not a
  // failure.
  plain(std::string(kRewardListPath), DataForm::AesText, [](State& s, const Json& params) {
    const std::string userId = NumberTextOf(params, "userId");
    Json rewards = Json::array();
    for (const Order& o : s.orders) {
      if (o.userId == userId && !o.claimed) rewards.push_back(OrderJson(o));
    }
    Reply reply;
    reply.data = {{"rewards", rewards}};
    return reply;
  });
  plain(std::string(kClaimPath), DataForm::AesText, [](State& s, const Json& params) {
    const std::string userId = NumberTextOf(params, "userId");
    std::vector<std::string> ids;
    // Entries that are not strings are ignored; without an array nothing is claimed.
    if (const auto it = params.find("rewardOrderIds"); it != params.end() && it->is_array()) {
      for (const Json& id : *it) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
      }
    }
    // Atomic under the state's mutex: an order is handed out by one claim only.
    Json claimed = Json::array();
    double total = 0;
    // Goes over the orders, not the ids, so an id sent twice counts once. Ids that are unknown,
    // another user's or already claimed are passed over: repeating a claim succeeds with an empty
    // list and a total of 0. Two new orders of 1.5 and 2 give 3.5.
    for (Order& o : s.orders) {
      if (o.userId != userId || o.claimed) continue;
      if (std::find(ids.begin(), ids.end(), o.orderId) == ids.end()) continue;
      o.claimed = true;
      claimed.push_back(OrderJson(o));
      total += o.amount;
    }
    Reply reply;
    reply.data = {{"claim_rewards", claimed}, {"rewardTotal", total}};
    return reply;
  });

  // The lambda calls `url` for each pay link made, not now while the routes are being registered.
  AddWebPayPosts(*state_, encrypted, plain, [this](std::string_view path) { return url(path); });
  AddWebPayRoutes();

  encrypted(std::string(kLoadPath), [](State& s, const Json& params) {
    const std::string userId = UserIdOf(params);
    if (!s.IsLiveLocked(userId)) return Failure(404, "user not found");
    const auto stored = s.clientData.find(userId);
    Reply reply;
    // A live user with nothing stored gets a null "clientData", which is a success, unlike the 404
    // for an unknown user.
    reply.data = {{"clientData", stored == s.clientData.end() ? Json(nullptr) : stored->second}};
    return reply;
  });
  encrypted(std::string(kUploadPath), [](State& s, const Json& params) {
    const std::string userId = UserIdOf(params);
    if (!s.IsLiveLocked(userId)) return Failure(404, "user not found");
    const auto data = params.find("data");
    if (data == params.end() || !data->is_object()) {
      return Failure(400, "bad data", "data is not an object");
    }
    // Replaces the whole document without merging, including a wallet that SetWallet put there.
    s.clientData[userId] = *data;
    Reply reply;
    reply.data = Json::object();
    return reply;
  });
}

// Stops serving while `state_` still exists, because the routes use it.
AccountPayPeer::~AccountPayPeer() { Stop(); }

// Needs no lock, as Reset keeps the key; the reference is good for as long as the peer lives.
const std::string& AccountPayPeer::publicKeyXml() const { return state_->rsa.PublicXml(); }

void AccountPayPeer::Reset() {
  std::lock_guard lock(state_->mutex);
  state_->ResetLocked();
}

std::string AccountPayPeer::AddAccount(Account account) {
  std::lock_guard lock(state_->mutex);
  return state_->AddAccountLocked(std::move(account));
}

std::vector<AccountPayPeer::Account> AccountPayPeer::accounts() const {
  std::lock_guard lock(state_->mutex);
  return state_->accounts;
}

// Replaces all of the user's client data with {"wallet": {"gem": n}}, so other uploaded fields are
// lost. The account need not exist, but the load call answers only for a live one.
void AccountPayPeer::SetWallet(const std::string& userId, int64_t gem) {
  std::lock_guard lock(state_->mutex);
  state_->clientData[userId] = Json{{"wallet", {{"gem", gem}}}};
}

// Reads what the client last uploaded or SetWallet stored; nullopt when there is no data, a level
// is missing or the value is not an integer.
std::optional<int64_t> AccountPayPeer::wallet(const std::string& userId) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->clientData.find(userId);
  if (it == state_->clientData.end()) return std::nullopt;
  const Json* gem = &it->second;
  // Goes down one level per name: from the document to its "wallet", then to the "gem" in it. The
  // checks come first because `at` throws on a missing key.
  for (const char* name : {"wallet", "gem"}) {
    if (!gem->is_object() || !gem->contains(name)) return std::nullopt;
    gem = &gem->at(name);
  }
  if (!gem->is_number_integer()) return std::nullopt;
  return gem->get<int64_t>();
}

// Adds a reward directly, without a pay order or a visit to the pay page.
void AccountPayPeer::AddOrder(Order order) {
  std::lock_guard lock(state_->mutex);
  state_->orders.push_back(std::move(order));
}

std::vector<AccountPayPeer::Order> AccountPayPeer::orders() const {
  std::lock_guard lock(state_->mutex);
  return state_->orders;
}

// Gives a test the code that the find-password reply does not carry; nullopt once it has been
// used.
std::optional<std::string> AccountPayPeer::securityCode(const std::string& email) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->codes.find(email);
  if (it == state_->codes.end()) return std::nullopt;
  return it->second;
}

// The clock stands still between calls. It stamps the replies to the POST calls and the orders
// paid on the pay page.
void AccountPayPeer::SetClock(int64_t unixMs) {
  std::lock_guard lock(state_->mutex);
  state_->clock = unixMs;
}

int64_t AccountPayPeer::clock() const {
  std::lock_guard lock(state_->mutex);
  return state_->clock;
}

// Arms the fault for the next `requests` requests to exactly this path, replacing one already
// armed there; zero or less disarms it.
void AccountPayPeer::SetFault(std::string path, Fault fault, int requests) {
  std::lock_guard lock(state_->mutex);
  if (requests <= 0) {
    state_->faults.erase(path);
    return;
  }
  state_->faults[std::move(path)] = State::ArmedFault{std::move(fault), requests};
}

std::vector<AccountPayPeer::LogEntry> AccountPayPeer::log() const {
  std::lock_guard lock(state_->mutex);
  return state_->log;
}

}  // namespace testserver
