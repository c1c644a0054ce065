// The login network manager against the account peer: the plain envelope, the one-request rule,
// the reply forms, the time-out and the account index.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "shell/account/RequestAddress.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "tests/shell/account/LoginTestSupport.h"

namespace {

using namespace login_testing;

// The same pair is registered at the peer and typed in by the tests, so a login fails only where a
// test has arranged for it to.
constexpr const char* kEmail = "player@example.com";
constexpr const char* kPassword = "secret1";

class LoginNetManagerTest : public LoginPeerTest {
 protected:
  // The base constructor has already started the peer and built the engine, which Boot needs to
  // create the login object. The account is added at the peer alone; the client learns its id from
  // a login reply.
  LoginNetManagerTest() {
    Boot();
    peer.AddAccount({.id = "1001", .email = kEmail, .password = kPassword});
  }
};

TEST_F(LoginNetManagerTest, TheLoginPostsThePlainEnvelopeAndRefusesASecondOneMeanwhile) {
  int calls = 0;
  int second = 0;
  LoginNetSendLogin data;
  data.email = kEmail;
  data.password = kPassword;
  auto count = [&calls](const LoginNetResponseData<LoginNetBackLogin>&) { ++calls; };
  ASSERT_TRUE(Net().SendLogin(data, count, true));
  EXPECT_TRUE(Net().isRequesting);
  EXPECT_FALSE(Net().loginId().has_value()) << "no id while a login runs";
  // No frame has been stepped since the first send, so that request is still in flight. The
  // refused call returns false and drops its callback instead of queueing it.
  EXPECT_FALSE(Net().SendLogin(
      data, [&second](const LoginNetResponseData<LoginNetBackLogin>&) { ++second; }, true));
  RunUntil([&calls] { return calls > 0; });
  // Playing on after the reply gives a doubled or late callback the chance to show in the two
  // counts below.
  Settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Net().loginId(), "1001");
  EXPECT_EQ(Net().liveUserId(), "live-1001");

  const auto logins = Requests(Peer::kLoginPath);
  ASSERT_EQ(logins.size(), 1u);
  // The whole text is compared, so the order of the fields counts too. The user_id is null because
  // nobody has logged in yet, and the password stands readable in the body, which is why the log
  // is searched for it below.
  EXPECT_EQ(logins[0].body,
            R"({"requestData":{"email":"player@example.com","password":"secret1","phone":"",)"
            R"("basic":{"product_id":21037},"user_id":null},"request_data":"","sign":"",)"
            R"("timestamp":0})");
  // Starts as false so that a request without the header fails the check as well.
  bool json = false;
  for (const auto& [name, value] : logins[0].headers)
    if (name == "Content-Type") json = value == "application/json";
  EXPECT_TRUE(json);
  EXPECT_FALSE(log->ContainsSubstring(kPassword)) << "no body reaches the log";

  // After a logout the id is "", and the next request carries it.
  ASSERT_TRUE(Net().SendLogout({}));
  // No frame runs between the two sends, so a logout just sent must not make the manager refuse a
  // login.
  EXPECT_EQ(Login(kEmail, kPassword), 200);
  EXPECT_EQ(RequestData(Requests(Peer::kLoginPath).back()).at("user_id"), "");
}

TEST_F(LoginNetManagerTest, TheRequestCarriesItsTimeOutAndEndsAtFifteenSecondsOfEngineTime) {
  Peer::Fault held;
  // The delay is real time, while the loop below steps frames without sleeping. Fifteen seconds of
  // engine time therefore pass long before the peer would answer.
  held.delay = 16s;  // released when the peer stops
  peer.SetFault(std::string(Peer::kLoginPath), held);
  std::optional<LoginNetResponseData<LoginNetBackLogin>> reply;
  // Both flags start as true, the value that fails, and are read inside the callback, because a
  // look after the loop could not tell whether the state was cleared before or after the call.
  bool tipsAtReply = true;
  bool busyAtReply = true;
  float endedAt = 0;
  LoginNetSendLogin data;
  data.email = kEmail;
  data.password = kPassword;
  const float start = engine::Time::unscaledTime();
  ASSERT_TRUE(Net().SendLogin(
      data,
      [&](const LoginNetResponseData<LoginNetBackLogin>& r) {
        reply = r;
        tipsAtReply = LoginUIManager::isRequestingTipsShown();
        busyAtReply = Net().isRequesting;
        endedAt = engine::Time::unscaledTime() - start;
      },
      true));
  EXPECT_TRUE(LoginUIManager::isRequestingTipsShown());
  // At 60 frames a second this is at most 20 s of engine time, 5 s more than the time-out needs,
  // so a time-out that never comes ends the loop and fails the next check.
  for (int frame = 0; frame < 20 * 60 && !reply; ++frame) driver().Step();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->code, -1);
  EXPECT_EQ(reply->message, "");
  // The tolerance of 0.05 s is three frames of 1/60 s.
  EXPECT_NEAR(endedAt, 15.0f, 0.05f);
  EXPECT_FALSE(tipsAtReply) << "hidden before the callback";
  EXPECT_FALSE(busyAtReply) << "cleared before the callback";
  EXPECT_FALSE(Net().isLogin());
}

// One form of reply and what must come of it. An empty id means that no login may result, and the
// test then also checks that nothing was stored or polled.
struct ReplyCase {
  const char* name;
  Peer::Fault fault;
  int code;
  std::optional<std::string> id;
};

class LoginReplyForms : public LoginNetManagerTest,
                        public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LoginReplyForms, DecodeToTheIdOrToNoReply) {
  // Set after the fixture's own start, so the fault meets the login sent below.
  peer.SetFault(std::string(Peer::kLoginPath), GetParam().fault);
  std::optional<LoginNetResponseData<LoginNetBackLogin>> reply;
  LoginNetSendLogin data;
  data.email = kEmail;
  data.password = kPassword;
  ASSERT_TRUE(Net().SendLogin(
      data, [&reply](const LoginNetResponseData<LoginNetBackLogin>& r) { reply = r; }, false));
  RunUntil([&reply] { return reply.has_value(); });
  // A poll would start only after the reply, so finding no poll request below means something only
  // once these extra frames have run.
  Settle();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->code, GetParam().code);
  if (GetParam().code != 200) EXPECT_EQ(reply->message, "");
  EXPECT_EQ(Net().isLogin(), GetParam().id.has_value());
  if (GetParam().id) EXPECT_EQ(*Net().loginId(), *GetParam().id);
  if (!GetParam().id) {
    EXPECT_FALSE(engine::Settings().HasKey("cur_login_id")) << "no index";
    EXPECT_TRUE(Requests(Peer::kRewardListPath).empty()) << "no poll";
  }
}

// Each of these builders changes one member of a default fault, so a case differs from the peer's
// normal reply in a single respect.
Peer::Fault Form(Peer::DataForm form) {
  Peer::Fault f;
  f.dataForm = form;
  return f;
}
Peer::Fault Status(int status) {
  Peer::Fault f;
  f.httpStatus = status;
  return f;
}
Peer::Fault NotJson() {
  Peer::Fault f;
  f.body = Peer::Body::NotJson;
  return f;
}
Peer::Fault Dropped() {
  Peer::Fault f;
  f.dropConnection = true;
  return f;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, LoginReplyForms, ::testing::Values(
    ReplyCase{"Object", Form(Peer::DataForm::Object), 200, "1001"},
    ReplyCase{"JsonText", Form(Peer::DataForm::JsonText), 200, "1001"},
    ReplyCase{"AesText", Form(Peer::DataForm::AesText), 200, "1001"},
    ReplyCase{"BooleanIsNoId", Form(Peer::DataForm::Boolean), -1, std::nullopt},
    ReplyCase{"Http500", Status(500), -1, std::nullopt},
    ReplyCase{"NotJson", NotJson(), -1, std::nullopt},
    ReplyCase{"Dropped", Dropped(), -1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LoginNetReplies, ABooleanPayloadIsTakenOnlyAsABoolean) {
  const std::string text = R"({"code":200,"message":"success","data":true})";
  const auto flag = LoginNetManager::ByteToResponseData<bool>(&text);
  EXPECT_EQ(flag.code, 200);
  ASSERT_TRUE(flag.dataObject.has_value());
  EXPECT_TRUE(*flag.dataObject);
  // The same text read as a record keeps code 200 but has no data, so a caller has to look at
  // both. In the BooleanIsNoId case above the login callback gets -1 for such a payload: the
  // decoder itself does not turn missing data into a failure.
  const auto record = LoginNetManager::ByteToResponseData<LoginNetBackLogin>(&text);
  EXPECT_EQ(record.code, 200) << "the envelope stands";
  EXPECT_FALSE(record.dataObject.has_value());
  // A null text stands for no reply at all and gives the same -1 as a failed request.
  EXPECT_EQ(LoginNetManager::ByteToResponseData<bool>(nullptr).code, -1);
}

TEST(LoginNetTimeZone, WholeHoursOfTheStandardOffset) {
  struct Case {
    std::chrono::seconds offset;
    const char* text;
  };
  // The part hour is cut towards zero: 5 h 30 min is 19800 s, which gives +5, and -12600 s gives
  // -3 where rounding down would give -4. Zero carries no sign.
  for (const Case& c : {Case{9h, "+9"}, Case{-3h, "-3"}, Case{5h + 30min, "+5"}, Case{0h, "0"},
                        Case{-(3h + 30min), "-3"}}) {
    engine::Clock::SetCurrent(
        std::make_unique<engine::ManualClock>(engine::Clock::TimePoint{}, c.offset));
    EXPECT_EQ(LoginNetManager::GetTimeZone(), c.text) << c.offset.count();
  }
  // The clock is shared by the whole process, so the manual one must not stay for later tests.
  engine::Clock::SetCurrent(nullptr);
}

TEST_F(LoginNetManagerTest, APasswordGoesOverPlainHttpOnlyToLoopbackUnderTheTestSetting) {
  envelope_testing::Values values = envelope_testing::TestValues(peer.publicKeyXml());
  configuration.Set(values);  // no "allow_loopback_http"
  // Login also expects SendLogin to return true, so the refusal arrives as a reply of -1 through
  // the callback and not as a refused call.
  EXPECT_EQ(Login(kEmail, kPassword), -1);
  EXPECT_TRUE(peer.log().empty()) << "nothing sent";
  EXPECT_TRUE(log->ContainsSubstring("only https addresses may carry the envelope"));
  // A flag left set here would block every later login.
  EXPECT_FALSE(Net().isRequesting);
}

TEST(RequestAddress, HttpsOnlyAndLoopbackHttpOnlyWhenAllowed) {
  struct Case {
    const char* url;
    bool allowed;
    bool withLoopback;
  };
  // clang-format off
  const Case cases[] = {
      {"https://pay.example.com/hpay/sys/login", true, true},
      {"HTTPS://pay.example.com/", true, true},
      {"http://pay.example.com/hpay/sys/login", false, false},
      {"http://127.0.0.1:8080/hpay/sys/login", false, true},
      {"http://127.0.0.1", false, true},
      {"http://127.0.0.1@evil.example.com/", false, false},
      {"http://127.0.0.1:80@evil.example.com/", false, false},
      {"http://127.0.0.10/", false, false},
      {"ftp://127.0.0.1/", false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The check returns the reason for a refusal, so an empty text means that the address is
    // accepted.
    EXPECT_EQ(CheckRequestAddress(c.url, false).empty(), c.allowed) << c.url;
    EXPECT_EQ(CheckRequestAddress(c.url, true).empty(), c.withLoopback) << c.url;
  }
}

TEST_F(LoginNetManagerTest, DeletionIsRefusedLoggedOutAndKeepsTheServersWords) {
  int calls = 0;
  // Without a login both calls return false at once and must never run their callback; the count
  // is read at the end, after many frames.
  EXPECT_FALSE(Net().SendDeleteAccount([&calls](const LoginNetResponseData<bool>&) { ++calls; }));
  EXPECT_FALSE(Net().SendLogout([&calls](const LoginNetResponseData<bool>&) { ++calls; }));
  ASSERT_EQ(Login(kEmail, kPassword), 200);
  Settle();
  // The client still holds its id while the peer no longer knows it, so the deletion is sent and
  // refused by the server.
  peer.Reset();  // the account is gone on the server
  std::optional<LoginNetResponseData<bool>> reply;
  ASSERT_TRUE(
      Net().SendDeleteAccount([&reply](const LoginNetResponseData<bool>& r) { reply = r; }));
  RunUntil([&reply] { return reply.has_value(); });
  ASSERT_TRUE(reply.has_value());
  // A refusal in a readable reply keeps the server's own code and message; -1 is left for requests
  // that brought no usable reply.
  EXPECT_EQ(reply->code, 1002004);
  EXPECT_EQ(reply->message, "Account not found");
  EXPECT_TRUE(Net().isLogin()) << "a refused deletion keeps the login";
  EXPECT_EQ(calls, 0);
}

}  // namespace
