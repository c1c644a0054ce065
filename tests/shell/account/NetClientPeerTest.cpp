/*
 * Sends encrypted requests through the client over real HTTP to a peer in the same process, and
 * checks both what arrives there and what the callback gets back. The fixture starts the peer and
 * configures the client with its public key; Post then sends one request and steps frames until
 * the outcome is filled in. Fixed random bytes and a fixed clock make one request comparable byte
 * for byte. The other tests cover a round trip, a table of failing replies judged by their log
 * line, and the time-out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "shell/account/NetClient.h"
#include "tests/shell/account/EnvelopeTestSupport.h"
#include "tests/shell/account/NetClientTestSupport.h"
#include "tests/support/ScriptedSecureRandom.h"
#include "tools/testserver/AccountPayPeer.h"

namespace {

using namespace envelope_testing;
using Json = nlohmann::ordered_json;
using Peer = testserver::AccountPayPeer;
using namespace std::chrono_literals;

// The client over real curl against the peer on 127.0.0.1.
class NetClientPeerTest : public ::testing::Test {
 protected:
  // The peer is started before the tests ask it for addresses. Those are plain http, which the
  // client accepts only with the loopback setting, so it is added to the common values.
  NetClientPeerTest() {
    engine::AttachHttpToFrameLoop(engine);
    peer.Start();
    Values values = TestValues(peer.publicKeyXml());
    values["allow_loopback_http"] = "true";
    configuration.Set(values);
  }

  // Posts and plays frames until the callback has run (and a few more, in which a second call
  // would show), or the limit has passed.
  template <class T>
  std::shared_ptr<Outcome<T>> Post(std::string_view path, const Json& params,
                                   std::chrono::seconds limit = 10s) {
    // Shared with the callback, which may still run after Post has given up at its limit; its copy
    // keeps the outcome alive.
    auto outcome = std::make_shared<Outcome<T>>();
    NetClient::PostWithUrl<T>(peer.url(path), params, [outcome](bool success, const T& record) {
      ++outcome->calls;
      outcome->success = success;
      outcome->record = record;
    });
    // The limit is real time because the peer answers in real time. When it passes, calls is still
    // 0 and the caller's check on the count or on success fails.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (outcome->calls == 0 && std::chrono::steady_clock::now() < end) {
      driver.Step();
      std::this_thread::sleep_for(1ms);
    }
    driver.Step(3);
    return outcome;
  }

  // The order of the fields is kept, which the comparisons of the encrypted body and of the dumped
  // parameters rely on.
  static Json Load(const std::string& userId) {
    return Json{{"userId", userId}, {"basic", {{"product_id", 21037}}}};
  }

  // The driver holds a reference to the engine, so the engine has to be declared first and is
  // destroyed after it.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  Peer peer{{kRequestAesKey, kReplyAesIv, kSignKey}};
  ScopedEnvelopeConfiguration configuration{{}};
  engine::ScopedLogCapture log;
};

TEST_F(NetClientPeerTest, LoadsTheWalletFromThePeer) {
  // With the random bytes and the time both fixed, the body, the sign and the timestamp come out
  // the same in every run.
  engine::testing_support::ScopedSecureRandom ivBytes(kIvBytes);
  engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(
      engine::Clock::TimePoint(std::chrono::milliseconds(1700000000123))));
  peer.AddAccount({.id = "1001"});
  peer.SetWallet("1001", 1234);

  const auto outcome = Post<WalletReply>(Peer::kLoadPath, Load("1001"));
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_TRUE(outcome->success);
  EXPECT_EQ(outcome->record.gem, 1234);

  // What arrived over the wire (openssl known answers: see NetClientTest).
  const auto received = peer.log();
  ASSERT_EQ(received.size(), 1u);
  // The %2B are plus signs of the Base64 text; unescaped, a form decoder would read them as
  // blanks.
  EXPECT_EQ(received[0].body,
            "request_data=RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k%2B8yZQg9LW32L35nylXI5H");
  // The peer's decrypted view must equal the text that went in, which shows that both sides agree
  // on key and IV.
  EXPECT_EQ(received[0].params, Load("1001").dump());
  // Returns a marker for an absent header, so that it can be told from one that is present but
  // empty. Names are compared with their exact case.
  auto header = [&](const std::string& name) {
    for (const auto& [n, v] : received[0].headers)
      if (n == name) return v;
    return std::string("<none>");
  };
  EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(header("s-encode-v1"), "i3866");
  EXPECT_EQ(header("s-encode-rsa").size(), 88u);
  EXPECT_EQ(header("s-encode-sign"), "85958D3205C43F3838422DB28CFE0C4E");
  EXPECT_EQ(header("s-encode-timestamp"), "1700000000123");
  EXPECT_EQ(header("REQ_POST_ID"), "0");
}

TEST_F(NetClientPeerTest, UploadThenLoadReturnsTheGem) {
  const std::string id = peer.AddAccount({});
  // An account without a wallet is a success whose record has no client data, so success alone
  // does not mean that a gem count was read.
  const auto none = Post<WalletReply>(Peer::kLoadPath, Load(id));
  EXPECT_TRUE(none->success);
  EXPECT_FALSE(none->record.hasClientData);

  const Json upload = {
      {"userId", id}, {"data", {{"wallet", {{"gem", 321}}}}}, {"basic", {{"product_id", 21037}}}};
  EXPECT_TRUE(Post<NoRecord>(Peer::kUploadPath, upload)->success);
  // Looking at the peer's own store first separates a failed upload from a failed load.
  EXPECT_EQ(peer.wallet(id), 321);

  const auto loaded = Post<WalletReply>(Peer::kLoadPath, Load(id));
  EXPECT_TRUE(loaded->success);
  EXPECT_EQ(loaded->record.gem, 321);
}

TEST_F(NetClientPeerTest, EveryFailureEndsInOneFalseCallback) {
  const std::string id = peer.AddAccount({});
  // The stored value is not 0, so a gem of 0 in the cases below shows that the callback got an
  // empty record and nothing from the reply.
  peer.SetWallet(id, 5);
  const std::string url = peer.url(Peer::kLoadPath);
  const std::string received = "NetClient--- 收到接口:" + url;
  const std::string failedPost = "Failed to post '" + url + "': ";
  const std::string notReply = "Failed to read reply of '" + url + "' as ApiResp: ";
  const std::string notData = "Failed to decrypt reply data of '" + url + "': ";
  using Form = Peer::DataForm;
  // The rows follow a reply through its stages: transport, parsing, code, then decryption. Data
  // must be text here, so an object or a boolean already fails while the reply is read, whereas
  // JSON text passes that step and fails as Base64. Code 201 is a failure like 0 and 500, and the
  // log puts the description before the message.
  struct Case {
    const char* what;
    Peer::Fault fault;
    std::string line;  // the log line, or its start when `whole` is false
    bool whole = true;
  };
  // clang-format off
  const Case cases[] = {
      {"code 0", {.code = 0, .message = "m0", .description = "d0"}, received + " \n 错误码:0, 错误信息:d0, m0"},
      {"code 201", {.code = 201, .message = "m201", .description = "d201"}, received + " \n 错误码:201, 错误信息:d201, m201"},
      {"code 500", {.code = 500, .message = "服务器繁忙", .description = "busy"}, received + " \n 错误码:500, 错误信息:busy, 服务器繁忙"},
      {"empty body", {.body = Peer::Body::Empty}, received + " \n 返回数据为空"},
      {"HTTP 500 around a good reply", {.httpStatus = 500}, failedPost + "ProtocolError, HTTP 500"},
      {"not JSON", {.body = Peer::Body::NotJson}, notReply + "parse_error 101 at byte 1"},
      {"bad data", {.badData = true}, notData + "not Base64: the length is not a multiple of 4"},
      {"data as object", {.dataForm = Form::Object}, notReply + "type_error 302"},
      {"data as boolean", {.dataForm = Form::Boolean}, notReply + "type_error 302"},
      {"data as JSON text", {.dataForm = Form::JsonText}, notData + "not Base64: ", false},
      {"dropped connection", {.dropConnection = true}, failedPost + "ConnectionError, ", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the last entry cannot be left over from the one before.
    log->Clear();
    // A fault is used up by one request, so each case sets its own and the request after the loop
    // gets a normal reply.
    peer.SetFault(std::string(Peer::kLoadPath), c.fault);
    const auto outcome = Post<WalletReply>(Peer::kLoadPath, Load(id));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(outcome->record.gem, 0);
    // Stops here when nothing was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(log->entries().empty());
    const std::string& last = log->entries().back().text;
    if (c.whole) {
      EXPECT_EQ(last, c.line);
    } else {
      EXPECT_TRUE(last.starts_with(c.line)) << last;
    }
  }
  // And with the fault spent, the same request works.
  EXPECT_EQ(Post<WalletReply>(Peer::kLoadPath, Load(id))->record.gem, 5);

  // Nobody listens any more.
  peer.Stop();
  log->Clear();
  // The peer must still name its old address after stopping, since the expected line was built
  // from it earlier.
  const auto outcome = Post<WalletReply>(Peer::kLoadPath, Load(id));
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_FALSE(outcome->success);
  EXPECT_TRUE(log->entries().back().text.starts_with(failedPost + "ConnectionError, "))
      << log->entries().back().text;
}

// The one slow test: the client gives up after its 30 seconds, before the peer's 31.
TEST_F(NetClientPeerTest, ADelayedReplyFailsAtThirtySeconds) {
  const std::string id = peer.AddAccount({});
  peer.SetFault(std::string(Peer::kLoadPath), {.delay = 31s});
  const auto start = std::chrono::steady_clock::now();
  // The limit of 40 s leaves the client room to reach its own time-out first.
  const auto outcome = Post<WalletReply>(Peer::kLoadPath, Load(id), 40s);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_FALSE(outcome->success);
  // Post sleeps about 1 ms for each frame of 1/60 s, so 30 s of engine time would be over in a few
  // real seconds. The lower bound thus shows that this time-out counts real time, unlike the login
  // manager's 15 s.
  EXPECT_GE(waited, 30s);
  EXPECT_LT(waited, 31s) << "the reply came first";
  EXPECT_TRUE(log->entries().back().text.starts_with("Failed to post '" +
                                                     peer.url(Peer::kLoadPath) + "': TimedOut, "))
      << log->entries().back().text;
}

}  // namespace
