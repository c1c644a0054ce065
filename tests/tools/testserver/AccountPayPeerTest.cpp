/*
 * Checks the AccountPayPeer test server over real HTTP on the loopback address: that it opens
 * sealed wallet requests, answers with encrypted data, refuses damaged envelopes and plays out
 * injected faults. WalletLoad or WalletUpload builds the parameters, Seal turns them into headers
 * and a form body, Post sends them, and Reply and Data unwrap the answer. Fixed keys, IV and time
 * stamp make the cipher text and signature reproducible, so some expectations are literal strings.
 * The fixture starts the peer before each test, since Post needs its port.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/RsaPublicKey.h"
#include "engine/net/FormUrlEncoding.h"
#include "tools/testserver/AccountPayPeer.h"

namespace testserver {
namespace {

using Json = nlohmann::ordered_json;
using Peer = AccountPayPeer;

// This test's own keys; the peer makes its RSA pair.
const Peer::Keys kKeys{"0123456789abcdef", "ReplyIV123456789", "abcdefghijklmno"};
constexpr const char* kIv = "fedcba9876543210";
constexpr const char* kTs = "1700000000123";

// An encrypted request as the client seals it, built here from the engine's primitives so the
// peer is checked against the protocol, not against the client's code.
struct Sealed {
  httplib::Headers headers;
  std::string body;
  std::string contentType = "application/x-www-form-urlencoded";
};

// The IV is used twice: it encrypts the parameters with AES, and it travels in the s-encode-rsa
// header under the peer's public key, so the peer can recover it.
Sealed Seal(const Peer& peer, const Json& params, const std::string& iv = kIv) {
  const std::string cipher = engine::Base64::Encode(
      engine::Aes128Cbc::Encrypt(kKeys.requestAesKey, iv, params.dump()).value());
  // Read from the peer each time, because the key pair belongs to that peer object and is not
  // among kKeys.
  const auto key = engine::RsaPublicKey::FromXml(peer.publicKeyXml());
  const std::string rsa = engine::Base64::Encode(key.value().EncryptPkcs1v15(iv).value());
  const std::string& salt = kKeys.signKey;
  // The signature covers the Base64 text before form encoding, with the sign key before, between
  // and after the two parts. Changing the cipher text or the time stamp alone therefore breaks it.
  const std::string sign =
      engine::Md5::Hex(salt + cipher + salt + kTs + salt, engine::Md5::HexCase::Upper).value();
  return {{{"s-encode-v1", "i3866"},
           {"s-encode-rsa", rsa},
           {"s-encode-sign", sign},
           {"s-encode-timestamp", kTs},
           {"REQ_POST_ID", "0"}},
          engine::FormUrlEncode({{"request_data", cipher}})};
}

// The order of members matters: ordered_json dumps them as inserted, and the byte-for-byte test
// compares the resulting cipher text and signature. Another productId makes a request that is
// sealed properly but asks for the wrong product.
Json WalletLoad(const std::string& userId, int64_t productId = Peer::kProductId) {
  return Json{{"userId", userId}, {"basic", {{"product_id", productId}}}};
}

Json WalletUpload(const std::string& userId, int64_t gem) {
  return Json{{"userId", userId},
              {"data", {{"wallet", {{"gem", gem}}}}},
              {"basic", {{"product_id", Peer::kProductId}}}};
}

class AccountPayPeerTest : public ::testing::Test {
 protected:
  void SetUp() override { peer.Start(); }

  httplib::Result Post(std::string_view path, const Sealed& sealed) {
    // A new client for each call, so no connection is carried over from an earlier request, such
    // as one that was dropped.
    httplib::Client client("127.0.0.1", peer.server().port());
    client.set_read_timeout(10, 0);
    return client.Post(std::string(path).c_str(), sealed.headers, sealed.body,
                       sealed.contentType.c_str());
  }
  // The reply JSON of a request that got HTTP 200.
  Json Reply(std::string_view path, const Sealed& sealed) {
    httplib::Result result = Post(path, sealed);
    if (!result) {
      ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
      return {};
    }
    EXPECT_EQ(result->status, 200);
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing.
    return Json::parse(result->body, nullptr, false);
  }
  // The decrypted `data` of a reply.
  Json Data(const Json& reply) {
    const auto cipher = engine::Base64::Decode(reply.value("data", std::string()));
    if (!cipher) return "<not Base64>";
    // Replies share the AES key with requests but use the fixed replyAesIv, not the IV the request
    // carried.
    const auto plain =
        engine::Aes128Cbc::Decrypt(kKeys.requestAesKey, kKeys.replyAesIv, cipher.value());
    return plain ? Json::parse(plain.value(), nullptr, false) : Json("<does not decrypt>");
  }

  // A new peer for each test, so accounts, wallets, faults and the log start out empty.
  Peer peer{kKeys};
};

TEST_F(AccountPayPeerTest, AnswersTheWalletLoadByteForByte) {
  ASSERT_EQ(peer.AddAccount({.id = "1001"}), "1001");
  peer.SetWallet("1001", 1234);
  // Pins the time stamp of the reply, which would otherwise keep the whole text from being
  // compared.
  peer.SetClock(1700000000999);
  const Json reply = Reply(Peer::kLoadPath, Seal(peer, WalletLoad("1001")));
  // Members in the server's order. The data is the openssl tool's
  //   printf '{"clientData":{"wallet":{"gem":1234}}}' | openssl enc -aes-128-cbc \
  //     -K $(printf 0123456789abcdef | xxd -p) -iv $(printf ReplyIV123456789 | xxd -p) -base64 -A
  EXPECT_EQ(reply.dump(),
            R"({"code":200,"message":"success","description":"",)"
            R"("data":"vXM3bzOts3vvgW3QWwgUXHQ4Oria1846yYunqwDlz5azLJUmmO0Hx6YoFuqTVNd7",)"
            R"("timestamp":1700000000999,"goldCoin":0})");

  const std::vector<Peer::LogEntry> log = peer.log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].path, Peer::kLoadPath);
  // The cipher text of `{"userId":"1001","basic":{"product_id":21037}}` under the test key and
  // IV (openssl enc as above with -iv of fedcba9876543210), form-encoded.
  EXPECT_EQ(log[0].body,
            "request_data=RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k%2B8yZQg9LW32L35nylXI5H");
  EXPECT_EQ(log[0].params, R"({"userId":"1001","basic":{"product_id":21037}})");
  auto header = [&](const std::string& name) {
    for (const auto& [n, v] : log[0].headers)
      if (n == name) return v;
    // Stands for a header that was not logged, which lets the REMOTE_ADDR check below tell absence
    // from an empty value.
    return std::string("<none>");
  };
  EXPECT_EQ(header("s-encode-timestamp"), kTs);
  // Reproducible because the sign key, cipher text and time stamp are all constants. The RSA
  // header has no such check, as its key pair is the peer's own and PKCS #1 v1.5 encryption pads
  // with random bytes.
  EXPECT_EQ(header("s-encode-sign"), "85958D3205C43F3838422DB28CFE0C4E");
  EXPECT_EQ(header("REMOTE_ADDR"), "<none>") << "the server's own entries are left out";
}

TEST_F(AccountPayPeerTest, UploadThenLoadReturnsTheGem) {
  const std::string id = peer.AddAccount({.email = "a@b.c"});
  // An account added without an id gets the next number, starting at 100001.
  EXPECT_EQ(id, "100001");
  EXPECT_EQ(peer.AddAccount({}), "100002");

  Json reply = Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id)));
  EXPECT_EQ(reply["code"], 200);
  // An account without a wallet still loads with code 200; only its clientData is null.
  EXPECT_EQ(Data(reply), Json::parse(R"({"clientData":null})"));

  reply = Reply(Peer::kUploadPath, Seal(peer, WalletUpload(id, 77)));
  EXPECT_EQ(reply["code"], 200);
  EXPECT_EQ(peer.wallet(id), 77);
  EXPECT_EQ(peer.wallet("100002"), std::nullopt);

  reply = Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id)));
  EXPECT_EQ(Data(reply), Json::parse(R"({"clientData":{"wallet":{"gem":77}}})"));

  peer.Reset();
  EXPECT_TRUE(peer.log().empty());
  EXPECT_EQ(peer.wallet(id), std::nullopt);
  // Reset also restarts the numbering, so the first id is handed out again.
  EXPECT_EQ(peer.AddAccount({}), "100001");
}

// Each case seals a good request, spoils one thing and expects the refusal in the JSON code, while
// Reply still expects HTTP status 200. The untouched first case shows that the envelope is
// accepted before anything is spoiled.
TEST_F(AccountPayPeerTest, RefusesEveryBrokenEnvelopeWith401) {
  const std::string id = peer.AddAccount({});
  struct Case {
    const char* what;
    std::function<void(Sealed&)> spoil;
    int64_t code;
  };
  auto setHeader = [](const char* name, std::string value) {
    return [=](Sealed& s) {
      // Headers is a multimap, so emplace alone would add a second entry beside the old one. An
      // empty value means the header is left out altogether.
      s.headers.erase(name);
      if (!value.empty()) s.headers.emplace(name, value);
    };
  };
  const Case cases[] = {
      {"as sealed", [](Sealed&) {}, 200},
      {"no s-encode-v1", setHeader("s-encode-v1", ""), 401},
      {"another version", setHeader("s-encode-v1", "i3867"), 401},
      {"no signature", setHeader("s-encode-sign", ""), 401},
      {"signature in lower case",
       [](Sealed& s) {
         // Copied before the erase below, which would destroy the string in the map.
         std::string sign = s.headers.find("s-encode-sign")->second;
         for (char& c : sign) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         s.headers.erase("s-encode-sign");
         s.headers.emplace("s-encode-sign", sign);
       },
       401},
      {"another time stamp than signed", setHeader("s-encode-timestamp", "1700000000124"), 401},
      {"IV not under the peer's key", setHeader("s-encode-rsa", engine::Base64::Encode("x")), 401},
      {"not a form", [](Sealed& s) { s.contentType = "application/json"; }, 401},
      {"no request_data", [](Sealed& s) { s.body = "other=1"; }, 401},
      {"request_data twice", [](Sealed& s) { s.body += "&" + s.body; }, 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sealed sealed = Seal(peer, WalletLoad(id));
    c.spoil(sealed);
    const Json reply = Reply(Peer::kLoadPath, sealed);
    EXPECT_EQ(reply["code"], c.code);
    if (c.code != 200) {
      EXPECT_NE(reply["message"], "");
      EXPECT_TRUE(reply["data"].is_null());
    }
  }
  // Any IV of 16 letters or digits will do, as long as the RSA header carries it.
  EXPECT_EQ(Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id), "0000000000000000"))["code"], 200);
  EXPECT_EQ(Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id, 21038)))["code"], 400);
  EXPECT_EQ(Reply(Peer::kLoadPath, Seal(peer, Json{{"userId", id}}))["code"], 400);
  EXPECT_EQ(Reply(Peer::kLoadPath, Seal(peer, WalletLoad("999")))["code"], 404);
  EXPECT_EQ(Reply(Peer::kUploadPath, Seal(peer, WalletLoad(id)))["code"], 400) << "no data";
  // The refused upload has not created a wallet.
  EXPECT_EQ(peer.wallet(id), std::nullopt);
}

TEST_F(AccountPayPeerTest, FaultsChangeTheNextRequestsOnThatPathOnly) {
  const std::string id = peer.AddAccount({});
  peer.SetWallet(id, 5);
  const Json walletData = Json::parse(R"({"clientData":{"wallet":{"gem":5}}})");

  // Code and message for two requests; the upload path is untouched, and nothing is carried out.
  peer.SetFault(std::string(Peer::kUploadPath), {.code = 500, .message = "busy"}, 2);
  // The loads in between succeed and do not use up the upload fault, which is set for two
  // requests.
  for (int i = 0; i < 2; ++i) {
    const Json reply = Reply(Peer::kUploadPath, Seal(peer, WalletUpload(id, 9)));
    EXPECT_EQ(reply["code"], 500);
    EXPECT_EQ(reply["message"], "busy");
    EXPECT_EQ(Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id)))["code"], 200);
  }
  // Still 5: the two faulty uploads carried 9 but were not stored. The third finds the fault spent
  // and sets 9.
  EXPECT_EQ(peer.wallet(id), 5);
  EXPECT_EQ(Reply(Peer::kUploadPath, Seal(peer, WalletUpload(id, 9)))["code"], 200);
  EXPECT_EQ(peer.wallet(id), 9);
  // Back to the value in walletData, which the cases below compare with.
  peer.SetWallet(id, 5);

  using Form = Peer::DataForm;
  struct Case {
    const char* what;
    Peer::Fault fault;
    std::function<void(const httplib::Result&)> check;
  };
  auto replyOf = [](const httplib::Result& r) { return Json::parse(r->body, nullptr, false); };
  const Case cases[] = {
      {"data as object",
       {.dataForm = Form::Object},
       [&](const httplib::Result& r) { EXPECT_EQ(replyOf(r)["data"], walletData); }},
      {"data as JSON text",
       {.dataForm = Form::JsonText},
       [&](const httplib::Result& r) { EXPECT_EQ(replyOf(r)["data"], walletData.dump()); }},
      {"data as AES text",
       {.dataForm = Form::AesText},
       [&](const httplib::Result& r) { EXPECT_EQ(Data(replyOf(r)), walletData); }},
      {"data as boolean",
       {.dataForm = Form::Boolean},
       [&](const httplib::Result& r) { EXPECT_EQ(replyOf(r)["data"], true); }},
      {"bad data",
       {.badData = true},
       [&](const httplib::Result& r) {
         EXPECT_EQ(replyOf(r)["code"], 200);
         // The reply claims success, yet its data is not even valid Base64, so a client has to
         // fail at decoding.
         EXPECT_FALSE(engine::Base64::Decode(replyOf(r)["data"].get<std::string>()));
       }},
      {"HTTP status",
       {.httpStatus = 503},
       [&](const httplib::Result& r) {
         EXPECT_EQ(r->status, 503);
         EXPECT_EQ(Data(replyOf(r)), walletData) << "the body is the reply as ever";
       }},
      {"empty body",
       {.body = Peer::Body::Empty},
       [&](const httplib::Result& r) { EXPECT_EQ(r->body, ""); }},
      {"not JSON",
       {.body = Peer::Body::NotJson},
       [&](const httplib::Result& r) {
         // Parsing yields a discarded value here, where the other cases get an object.
         EXPECT_TRUE(replyOf(r).is_discarded());
         EXPECT_EQ(r->get_header_value("Content-Type"), "text/html");
       }},
      {"dropped connection",
       {.dropConnection = true},
       [&](const httplib::Result& r) { EXPECT_FALSE(r) << "a reply came: " << r->body; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a count the fault applies to a single request, as the plain load at the end of the
    // loop confirms.
    peer.SetFault(std::string(Peer::kLoadPath), c.fault);
    const httplib::Result faulty = Post(Peer::kLoadPath, Seal(peer, WalletLoad(id)));
    // A dropped connection leaves no response to look at, so this case must skip the assertion
    // that one arrived. The other checks dereference the result and need it.
    if (c.fault.dropConnection) {
      c.check(faulty);
    } else {
      ASSERT_TRUE(faulty) << httplib::to_string(faulty.error());
      c.check(faulty);
    }
    // The next one is plain again.
    EXPECT_EQ(Data(Reply(Peer::kLoadPath, Seal(peer, WalletLoad(id)))), walletData);
  }
}

TEST_F(AccountPayPeerTest, StoppingWakesAHeldRequestWhichThenGetsNoReply) {
  const std::string id = peer.AddAccount({});
  // Far longer than the test should take, so the request is still being held when Stop is called.
  peer.SetFault(std::string(Peer::kLoadPath), {.delay = std::chrono::seconds(60)});
  const Sealed sealed = Seal(peer, WalletLoad(id));
  // Sent from another thread because Post blocks until a reply or an error. The future turns true
  // only if some HTTP response came back.
  std::future<bool> replied = std::async(
      std::launch::async, [&] { return static_cast<bool>(Post(Peer::kLoadPath, sealed)); });
  // Held once it is logged.
  for (int i = 0; i < 2000 && peer.log().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(peer.log().size(), 1u);
  // The request is logged but unanswered after another 50 ms, which shows that it is held and not
  // merely slow to arrive.
  EXPECT_EQ(replied.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  peer.Stop();
  EXPECT_FALSE(replied.get());
}

TEST_F(AccountPayPeerTest, ListensOn127001Only) {
  httplib::Client loopback("127.0.0.1", peer.server().port());
  // A result is true for any HTTP response, whatever its status, so this only asks whether
  // something is listening.
  ASSERT_TRUE(loopback.Get("/hello"));
  // Another loopback address of this machine reaches a socket bound to any address, not one
  // bound to 127.0.0.1.
  httplib::Client other("127.0.0.2", peer.server().port());
  // Limits the wait to 2 seconds where the connection attempt is not refused at once.
  other.set_connection_timeout(2, 0);
  EXPECT_FALSE(other.Get("/hello"));
  EXPECT_EQ(peer.url("/x"), "http://127.0.0.1:" + std::to_string(peer.server().port()) + "/x");
}

}  // namespace
}  // namespace testserver
