/*
 * Posts through NetClient over a fake transport and then plays the server: the helpers take the
 * captured request apart with the private half of the key pair and build encrypted replies under
 * the reply IV. The IV comes out of the RSA header, the IV opens the cipher text in the body, and
 * the cipher text goes into the signature, so the helpers build on one another. A post hands over
 * its result in a later frame, so a test first looks at the request, then steps the driver and
 * reads the Outcome. The settings, the clock and the log capture are shared through the fixture,
 * and tests that loop over cases reset what they change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/crypto/Aes128Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/FormUrlEncoding.h"
#include "engine/net/HttpClient.h"
#include "shell/account/NetClient.h"
#include "tests/shell/account/EnvelopeTestSupport.h"
#include "tests/shell/account/NetClientTestSupport.h"
#include "tests/support/ScriptedSecureRandom.h"

namespace {

using namespace envelope_testing;
using engine::FakeHttpReply;
using Json = nlohmann::ordered_json;

const std::string kUrl = "https://pay.example.test/hpay/sys/sync/data/load";
// The values 1001 and 21037 are also listed in ExpectNoSecretLogged. If they change here alone,
// that check looks for text that no request contains and passes for nothing.
const Json kWalletLoad = {{"userId", "1001"}, {"basic", {{"product_id", 21037}}}};

// Generated on the first call and kept, because the fixture's public key and the decryption in
// IvOf must come from the same pair. A 512-bit key gives a 64-byte block, which is 88 Base64
// characters: the length the tests expect of s-encode-rsa.
const engine::RsaPrivateKey& Pair() {
  static const engine::RsaPrivateKey pair = engine::RsaPrivateKey::Generate(512).value();
  return pair;
}

engine::Clock::TimePoint AtUnixMs(int64_t ms) {
  return engine::Clock::TimePoint(std::chrono::milliseconds(ms));
}

// Keeps the order and any repeats, so comparing the result also checks the order in which the
// headers were added.
std::vector<std::string> HeaderNames(const engine::HttpRequest& request) {
  std::vector<std::string> names;
  for (const engine::HttpHeader& h : request.headers) names.push_back(h.name);
  return names;
}

// The name must match in case, and the first match wins. A missing header comes back as a marker
// text, so the comparison fails with a readable message.
std::string Header(const engine::HttpRequest& request, const std::string& name) {
  for (const engine::HttpHeader& h : request.headers)
    if (h.name == name) return h.value;
  return "<none>";
}

// The form field as it went out (Base64, before the form encoding).
std::string CipherOf(const engine::HttpRequest& request) {
  // Exactly one field is accepted; an extra field next to request_data gives the marker instead of
  // being ignored.
  const auto fields = engine::FormUrlDecode(request.body);
  if (!fields || fields->size() != 1 || (*fields)[0].name != "request_data") return "<no field>";
  return (*fields)[0].value;
}

// The IV out of the RSA header, as the server reads it.
std::string IvOf(const engine::HttpRequest& request) {
  const auto block = engine::Base64::Decode(Header(request, "s-encode-rsa"));
  if (!block) return "<not Base64>";
  // PKCS#1 v1.5 encryption pads with random bytes, so the header text differs between runs even
  // for one IV. That is why tests compare the decrypted IV and just the length of the header.
  const auto iv = Pair().DecryptPkcs1v15(block.value());
  return iv ? iv.value() : "<does not decrypt>";
}

// The parameters as the server reads them.
std::string ParamsOf(const engine::HttpRequest& request) {
  const auto cipher = engine::Base64::Decode(CipherOf(request));
  if (!cipher) return "<not Base64>";
  // The IV is taken from the same request, so a match ties the header to the body: in CBC a wrong
  // IV garbles the first 16 bytes of the text.
  const auto plain = engine::Aes128Cbc::Decrypt(kRequestAesKey, IvOf(request), cipher.value());
  return plain ? plain.value() : "<does not decrypt>";
}

// `plain` as the server's reply data: AES under the request key and the reply IV.
std::string ReplyData(const std::string& plain) {
  return engine::Base64::Encode(
      engine::Aes128Cbc::Encrypt(kRequestAesKey, kReplyAesIv, plain).value());
}

std::string ReplyBody(int64_t code, const std::string& data, const std::string& message = "",
                      const std::string& description = "") {
  // The code goes out as a number and the data as a string that holds Base64, not nested JSON. A
  // reply that breaks this shape has to be written out by hand, as some cases below do.
  return Json{{"code", code}, {"message", message},         {"description", description},
              {"data", data}, {"timestamp", 1700000000000}, {"goldCoin", 0}}
      .dump();
}

class NetClientTest : public ::testing::Test {
 protected:
  NetClientTest() {
    engine::AttachHttpToFrameLoop(engine);
    // The signature literal and the timestamp header both depend on this instant. Its 123 ms would
    // be lost if the client rounded to seconds.
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(AtUnixMs(1700000000123)));
  }

  template <class T>
  void Post(const std::string& url, const Json& params, Outcome<T>& outcome) {
    // The callback keeps a reference to the outcome, so the outcome must still exist when a later
    // frame delivers the result. Calls are counted rather than flagged, so a second delivery
    // shows.
    NetClient::PostWithUrl<T>(url, params, [&outcome](bool success, const T& record) {
      ++outcome.calls;
      outcome.success = success;
      outcome.record = record;
    });
  }

  // No log line may carry a key, the salt, the IV or what was encrypted.
  void ExpectNoSecretLogged(const std::vector<std::string>& more = {}) {
    // Searches whole entries for these texts, in log lines of whatever level were captured. Tests
    // add pieces of their own cipher texts and replies through the parameter.
    std::vector<std::string> secrets = {kRequestAesKey, kReplyAesIv, kSignKey, kIv,
                                        "1001",         "21037"};
    secrets.insert(secrets.end(), more.begin(), more.end());
    for (const auto& entry : log->entries()) {
      for (const std::string& secret : secrets) {
        EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
      }
    }
  }

  // Members are constructed in this order before the constructor body runs, so the engine, the
  // fake transport and the log capture exist when the body attaches HTTP to the frame loop.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::ScopedFakeHttp http;
  engine::ScopedLogCapture log;
  // The client encrypts the IV under this public key; IvOf can read it because Pair() holds the
  // matching private key.
  ScopedEnvelopeConfiguration configuration{TestValues(Pair().PublicXml())};
};

TEST_F(NetClientTest, SendsTheEnvelopeByteForByteAndReadsTheReplyUnderTheReplyIv) {
  // Fixes the random bytes that become the IV. Without it the cipher text, and with it the
  // signature, would change from run to run and could not be compared with literals.
  engine::testing_support::ScopedSecureRandom ivBytes(kIvBytes);
  // The reply data is the openssl tool's
  //   printf '{"clientData":{"wallet":{"gem":1234}}}' | openssl enc -aes-128-cbc \
  //     -K $(printf 0123456789abcdef | xxd -p) -iv $(printf ReplyIV123456789 | xxd -p) -base64 -A
  http->SetReply(kUrl, FakeHttpReply::Text(ReplyBody(
                           200, "vXM3bzOts3vvgW3QWwgUXHQ4Oria1846yYunqwDlz5azLJUmmO0Hx6YoFuqTVNd7",
                           "success")));
  Outcome<WalletReply> outcome;
  Post(kUrl, kWalletLoad, outcome);

  ASSERT_EQ(http->sent().size(), 1u);
  const engine::HttpRequest& sent = http->sent()[0].request;
  EXPECT_EQ(sent.url, kUrl);
  EXPECT_EQ(sent.method, engine::HttpMethod::Post);
  EXPECT_EQ(sent.timeoutSeconds, 30);
  // The same text under the test key and IV fedcba9876543210 (openssl enc as above), with its
  // "+" form-encoded.
  EXPECT_EQ(sent.body,
            "request_data=RLzdWaaf9iEREJIt5cbMnInzHeblfFzJ1yghNFRtO0k%2B8yZQg9LW32L35nylXI5H");
  EXPECT_EQ(HeaderNames(sent),
            (std::vector<std::string>{"Content-Type", "s-encode-v1", "s-encode-rsa",
                                      "s-encode-sign", "s-encode-timestamp", "REQ_POST_ID"}));
  EXPECT_EQ(Header(sent, "Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(Header(sent, "s-encode-v1"), "i3866");
  EXPECT_EQ(Header(sent, "s-encode-rsa").size(), 88u);
  EXPECT_EQ(IvOf(sent), kIv);
  // printf 'abcdefghijklmno<cipher>abcdefghijklmno1700000000123abcdefghijklmno' | openssl dgst -md5
  EXPECT_EQ(Header(sent, "s-encode-sign"), "85958D3205C43F3838422DB28CFE0C4E");
  EXPECT_EQ(Header(sent, "s-encode-timestamp"), "1700000000123");
  EXPECT_EQ(Header(sent, "REQ_POST_ID"), "0");

  EXPECT_EQ(outcome.calls, 0) << "the callback never runs inside the post";
  driver.Step();
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.success);
  EXPECT_TRUE(outcome.record.hasClientData);
  EXPECT_EQ(outcome.record.gem, 1234);
  // Three more frames show that the result is not delivered a second time.
  driver.Step(3);
  EXPECT_EQ(outcome.calls, 1);

  EXPECT_TRUE(log->Contains("NetClient--- 请求接口:" + kUrl));
  EXPECT_TRUE(log->Contains("NetClient--- 收到接口:" + kUrl));
  // An exact count: one line for the request and one for the reply, so an additional line fails
  // the test too.
  EXPECT_EQ(log->entries().size(), 2u);
  // Adds the starts of both cipher texts and a key of the decrypted reply, so neither the
  // encrypted nor the plain form may turn up in the log.
  ExpectNoSecretLogged({"gem", "RLzdWaaf", "vXM3bzOt"});
}

TEST_F(NetClientTest, AnEmptyMapIsSentAsAnEmptyObjectWithAllHeaders) {
  // The callbacks hold references to earlier elements while new ones are appended. A deque leaves
  // those references valid on emplace_back; a vector could move its elements and break them.
  std::deque<Outcome<NoRecord>> outcomes;  // alive until the client goes
  // Json() is null and would dump as "null", so the client has to turn it into "{}" itself.
  for (const Json& empty : {Json::object(), Json()}) {
    SCOPED_TRACE(empty.dump());
    Post(kUrl, empty, outcomes.emplace_back());
    const engine::HttpRequest& sent = http->sent().back().request;
    EXPECT_EQ(ParamsOf(sent), "{}");
    EXPECT_EQ(HeaderNames(sent).size(), 6u);
    EXPECT_EQ(Header(sent, "s-encode-v1"), "i3866");
    EXPECT_EQ(Header(sent, "s-encode-rsa").size(), 88u);
    EXPECT_EQ(Header(sent, "s-encode-sign").size(), 32u);
  }
}

// Parameters and timestamp are equal, so a fresh IV is what makes the two differ: it changes the
// cipher text, and the signature covers the cipher text.
TEST_F(NetClientTest, TwoRequestsInOneMillisecondDifferInCipherAndSign) {
  // The engine's real secure source; the clock does not move between the two.
  Outcome<NoRecord> first, second;
  Post(kUrl, kWalletLoad, first);
  Post(kUrl, kWalletLoad, second);
  ASSERT_EQ(http->sent().size(), 2u);
  const engine::HttpRequest& a = http->sent()[0].request;
  const engine::HttpRequest& b = http->sent()[1].request;
  EXPECT_EQ(Header(a, "s-encode-timestamp"), "1700000000123");
  EXPECT_EQ(Header(b, "s-encode-timestamp"), "1700000000123");
  EXPECT_NE(IvOf(a), IvOf(b));
  EXPECT_NE(CipherOf(a), CipherOf(b));
  EXPECT_NE(Header(a, "s-encode-sign"), Header(b, "s-encode-sign"));
  for (const engine::HttpRequest* r : {&a, &b}) {
    // The text can be compared with dump() because ordered_json keeps the keys in the order they
    // were inserted.
    EXPECT_EQ(ParamsOf(*r), kWalletLoad.dump());
    const std::string salt = kSignKey;
    // The salt stands before, between and after the two signed parts: salt, cipher, salt,
    // timestamp, salt. The cipher is the Base64 text before form encoding, so a "+" is signed as
    // "+" and not as "%2B".
    EXPECT_EQ(Header(*r, "s-encode-sign"),
              engine::Md5::Hex(salt + CipherOf(*r) + salt + "1700000000123" + salt,
                               engine::Md5::HexCase::Upper)
                  .value());
  }
}

TEST_F(NetClientTest, OnlyACode200ReplyWhoseDataDecryptsAndReadsSucceeds) {
  const std::string wallet = R"({"clientData":{"wallet":{"gem":7}}})";
  const std::string received = "NetClient--- 收到接口:" + kUrl;
  // The cases stop at different stages: reading the outer reply, its code, decrypting the data,
  // reading the record. In the request IV case "{}" is padded with 14 bytes to a single block, so
  // the wrong IV spoils the padding as well; in a longer text it would garble just the first block
  // and leave the padding intact. "not json" fails at byte 2 because a literal starting with "n"
  // must go on as "null".
  struct Case {
    const char* what;
    FakeHttpReply reply;
    bool success;
    std::string line;
  };
  // clang-format off
  const Case cases[] = {
      {"wallet", FakeHttpReply::Text(ReplyBody(200, ReplyData(wallet))), true, received},
      {"no wallet", FakeHttpReply::Text(ReplyBody(200, ReplyData(R"({"clientData":null})"))), true, received},
      {"data under the request IV", FakeHttpReply::Text(ReplyBody(200, engine::Base64::Encode(engine::Aes128Cbc::Encrypt(kRequestAesKey, kIv, "{}").value()))), false, "Failed to decrypt reply data of '" + kUrl + "': bad padding"},
      {"no data", FakeHttpReply::Text(R"({"code":200})"), false, "Failed to decrypt reply data of '" + kUrl + "': the cipher text is not a whole number of blocks"},
      {"data not JSON", FakeHttpReply::Text(ReplyBody(200, ReplyData("not json"))), false, "Failed to read reply of '" + kUrl + "' as envelope_testing::WalletReply: parse_error 101 at byte 2"},
      {"data of another shape", FakeHttpReply::Text(ReplyBody(200, ReplyData(R"({"clientData":{"wallet":{"gem":"many"}}})"))), false, "Failed to read reply of '" + kUrl + "' as envelope_testing::WalletReply: type_error 302"},
      {"code as text", FakeHttpReply::Text(R"({"code":"200","data":")" + ReplyData(wallet) + "\"}"), false, "Failed to read reply of '" + kUrl + "' as ApiResp: type_error 302"},
      {"reply not an object", FakeHttpReply::Text("[200]"), false, "Failed to read reply of '" + kUrl + "' as ApiResp: type_error 302"},
      {"line break in the server's text", FakeHttpReply::Text(ReplyBody(500, "", "m", "line\nbreak")), false, received + " \n 错误码:500, 错误信息:line\\x0abreak, m"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is shared by the cases, so the log is emptied to make the last line and the
    // warning count belong to this one.
    log->Clear();
    http->SetReply(kUrl, c.reply);
    Outcome<WalletReply> outcome;
    Post(kUrl, kWalletLoad, outcome);
    driver.Step(3);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.success, c.success);
    if (!c.success) EXPECT_EQ(outcome.record.gem, 0) << "a failure hands over a new record";
    // The last line says how it ended (after the received line when the data decrypted).
    ASSERT_FALSE(log->entries().empty());
    EXPECT_EQ(log->entries().back().text, c.line);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), c.success ? 0u : 1u);
    // These are pieces of decrypted replies. A JSON error is therefore logged by its kind, number
    // and position, without the text that caused it.
    ExpectNoSecretLogged({"many", "not json", "clientData"});
  }
}

TEST_F(NetClientTest, ARefusedPostSendsNothingAndAnswersFalseInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(Values&)> configure;
    std::string url;
    Json params;
    std::string line;
  };
  auto allowLoopback = [](Values& v) { v["allow_loopback_http"] = "true"; };
  auto keep = [](Values&) {};
  // The refusal names what is permitted under the current setting, so its wording changes with
  // allow_loopback_http.
  const std::string httpsOnly = "only https addresses may carry the envelope";
  const std::string loopbackToo =
      "only https addresses, or http to 127.0.0.1, may carry the envelope";
  // clang-format off
  const Case cases[] = {
      {"no settings", [](Values& v) { v.clear(); }, kUrl, kWalletLoad, "Failed to read envelope settings 'REQUEST_AES_KEY': not set"},
      {"a broken salt", [](Values& v) { v["SIGN_KEY"] = "short"; }, kUrl, kWalletLoad, "Failed to read envelope settings 'SIGN_KEY': must be 15 printable ASCII characters"},
      {"plain http", keep, "http://pay.example.test/x", kWalletLoad, "Failed to post 'http://pay.example.test/x': " + httpsOnly},
      {"loopback, not allowed", keep, "http://127.0.0.1:8080/x", kWalletLoad, "Failed to post 'http://127.0.0.1:8080/x': " + httpsOnly},
      {"another host behind the port", allowLoopback, "http://127.0.0.1:80@pay.example.test/x", kWalletLoad, "Failed to post 'http://127.0.0.1:80@pay.example.test/x': " + loopbackToo},
      {"another host behind the address", allowLoopback, "http://127.0.0.1@pay.example.test/x", kWalletLoad, "Failed to post 'http://127.0.0.1@pay.example.test/x': " + loopbackToo},
      {"another address", allowLoopback, "http://127.0.0.10/x", kWalletLoad, "Failed to post 'http://127.0.0.10/x': " + loopbackToo},
      {"another scheme", allowLoopback, "ftp://127.0.0.1/x", kWalletLoad, "Failed to post 'ftp://127.0.0.1/x': " + loopbackToo},
      {"text that is not UTF-8", keep, kUrl, Json{{"userId", "\xff"}}, "Failed to post '" + kUrl + "': a parameter text is not UTF-8"},
      {"not a map", keep, kUrl, Json::array({1}), "Failed to post '" + kUrl + "': the parameters are not an object"},
      {"a line break in the address", keep, "https://pay.example.test/a\nb", kWalletLoad, "Failed to post 'https://pay.example.test/a\\x0ab': RequestError, Failed to send request 'https://pay.example.test/a\\x0ab': the address holds a space or control character"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a full set of values for each case, so that a setting removed or broken by one
    // case does not reach the next.
    Values values = TestValues(Pair().PublicXml());
    c.configure(values);
    configuration.Set(values);
    log->Clear();
    Outcome<WalletReply> outcome;
    Post(c.url, c.params, outcome);
    EXPECT_EQ(outcome.calls, 0);
    // The list of sent requests is not cleared between cases, so this also confirms that no
    // earlier case sent something late.
    EXPECT_TRUE(http->sent().empty());
    driver.Step();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    driver.Step(2);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(log->Contains(c.line)) << log->entries().back().text;
    // The request line is written even for a refused post. Printable turns the line break of the
    // last case into \x0a, which keeps the entry on one line.
    EXPECT_EQ(log->entries().front().text, "NetClient--- 请求接口:" + engine::Printable(c.url));
    for (const auto& entry : log->entries()) EXPECT_EQ(entry.text.find('\n'), std::string::npos);
  }
  // What the switch lets through.
  Values values = TestValues(Pair().PublicXml());
  allowLoopback(values);
  configuration.Set(values);
  std::deque<Outcome<NoRecord>> outcomes;  // alive until the client goes
  // Covers a port, a query, an address without a path and an upper-case scheme. The scheme is
  // matched without regard to case, yet the address is sent as it was given.
  for (const char* url : {"http://127.0.0.1:8080/x", "http://127.0.0.1/x?y=1", "http://127.0.0.1",
                          "HTTPS://pay.example.test/x"}) {
    Post(url, kWalletLoad, outcomes.emplace_back());
    ASSERT_FALSE(http->sent().empty()) << url;
    EXPECT_EQ(http->sent().back().request.url, url);
  }
}

TEST(NetClientTime, LocalTimeSpanCountsMillisecondsTowardsZero) {
  engine::Engine engine;
  struct Case {
    engine::Clock::TimePoint at;
    int64_t ms;
  };
  using std::chrono::microseconds;
  using std::chrono::nanoseconds;
  // The part below a millisecond is dropped, not rounded: 999 microseconds past ...123 still gives
  // ...123, and 50 nanoseconds before 1970 gives 0 rather than -1.
  const Case cases[] = {
      {AtUnixMs(1700000000123), 1700000000123},
      {AtUnixMs(1700000000123) + microseconds(999), 1700000000123},
      {AtUnixMs(0), 0},
      // 1.5 ms before 1970: C#-style integer division gives -1, not the floor -2.
      {AtUnixMs(0) - microseconds(1500), -1},
      {AtUnixMs(0) - nanoseconds(50), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    engine::Clock::SetCurrent(std::make_unique<engine::ManualClock>(c.at));
    EXPECT_EQ(NetClient::LocalTimeSpan(), c.ms);
  }
}

}  // namespace
