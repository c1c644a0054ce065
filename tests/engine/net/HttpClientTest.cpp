/*
 * Checks the rules HttpClient adds on top of any transport, using a scripted fake so that no
 * network is involved. A test scripts a reply for an address, sends a request, and calls Poll,
 * which is the point where responses finish and callbacks run. Hold and Release on the fake decide
 * which Poll a request may finish in. The last part covers the process-wide client behind Http(),
 * which tests swap out and must put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/NetTesting.h"

namespace engine {
namespace {

const std::string kUrl = "https://example.test/data";

// A client over a fake that the test keeps a hand on.
struct FakeClient {
  // Does not own the fake: the client owns it as its transport, so the pointer is valid exactly as
  // long as the client.
  FakeHttpTransport* fake;
  HttpClient client;
  FakeClient() : FakeClient(std::make_unique<FakeHttpTransport>()) {}

 private:
  // Members are initialised in the order they are declared, so the pointer is read before the
  // transport is moved into the client. With client declared first, fake would be null.
  explicit FakeClient(std::unique_ptr<FakeHttpTransport> t) : fake(t.get()), client(std::move(t)) {}
};

TEST(HttpClient, FinishesOnlyInsidePoll) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text("rows"));
  int calls = 0;
  auto response = f.client.Get(kUrl, 0, [&](const HttpResponse& r) {
    ++calls;
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.text(), "rows");
  });
  EXPECT_FALSE(response->isDone());
  EXPECT_EQ(response->result(), HttpResult::InProgress);
  EXPECT_EQ(calls, 0);
  // The request counts as pending from the moment it is sent, even though the fake could already
  // answer it.
  EXPECT_EQ(f.client.pendingCount(), 1u);

  f.client.Poll();
  EXPECT_TRUE(response->isDone());
  EXPECT_TRUE(response->succeeded());
  EXPECT_EQ(response->status(), 200);
  EXPECT_EQ(response->text(), "rows");
  EXPECT_EQ(response->error(), "");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.client.pendingCount(), 0u);

  f.client.Poll();
  EXPECT_EQ(calls, 1) << "a callback runs once";
}

// The cap holds over any transport, the fake included.
TEST(HttpClient, BodyAboveTheRequestsLimitFailsAsTooLarge) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text(std::string(10, 'x')));
  struct Case {
    size_t limit;
    HttpResult result;
  };
  // The limit is inclusive: a body of 10 bytes passes a limit of 10 and fails one of 9.
  for (const Case& c : {Case{10, HttpResult::Success}, Case{9, HttpResult::TooLarge}}) {
    SCOPED_TRACE(c.limit);
    auto response = f.client.Send({.url = kUrl, .maxBodyBytes = c.limit});
    f.client.Poll();
    EXPECT_EQ(response->result(), c.result);
    if (c.result == HttpResult::TooLarge) {
      EXPECT_EQ(response->error(), "response too large");
      EXPECT_EQ(response->text(), "") << "no part of a cut-off body is handed on";
    }
  }
  // Fixes the default at 16 MiB, or 16777216 bytes, so that changing it has to be a deliberate
  // step.
  EXPECT_EQ(HttpRequest{}.maxBodyBytes, 16u * 1024 * 1024);
}

TEST(HttpClient, TurnsTransportResultsIntoOutcomes) {
  struct Case {
    const char* name;
    FakeHttpReply reply;
    HttpResult result;
    long status;
    std::string error;
  };
  // The rows sit on the edges of the success range: 200 and 299 succeed, 199 and 302 do not. A
  // status outside the range gives an error made from its number, while a transport failure keeps
  // the transport's own text, or "Connection failed" when it has none.
  const std::vector<Case> cases = {
      {"200", FakeHttpReply::Text("body"), HttpResult::Success, 200, ""},
      {"204", FakeHttpReply::Text("", 204), HttpResult::Success, 204, ""},
      {"299", FakeHttpReply::Text("", 299), HttpResult::Success, 299, ""},
      {"199", FakeHttpReply::Text("", 199), HttpResult::ProtocolError, 199, "HTTP 199"},
      {"302 left unfollowed", FakeHttpReply::Text("", 302), HttpResult::ProtocolError, 302,
       "HTTP 302"},
      {"404", FakeHttpReply::Text("missing page", 404), HttpResult::ProtocolError, 404, "HTTP 404"},
      {"500", FakeHttpReply::Text("", 500), HttpResult::ProtocolError, 500, "HTTP 500"},
      {"refused", FakeHttpReply::ConnectionFailure("Couldn't connect to server"),
       HttpResult::ConnectionError, 0, "Couldn't connect to server"},
      {"refused without text", FakeHttpReply::ConnectionFailure(""), HttpResult::ConnectionError, 0,
       "Connection failed"},
      {"timeout", FakeHttpReply::Timeout("Operation timed out after 1000 ms"), HttpResult::TimedOut,
       0, "Operation timed out after 1000 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClient f;
    f.fake->SetReply(kUrl, c.reply);
    auto response = f.client.Get(kUrl);
    f.client.Poll();
    ASSERT_TRUE(response->isDone());
    EXPECT_EQ(response->result(), c.result);
    EXPECT_EQ(response->succeeded(), c.result == HttpResult::Success);
    EXPECT_EQ(response->status(), c.status);
    EXPECT_EQ(response->error(), c.error);
    EXPECT_EQ(response->text(), c.reply.body) << "the body stays readable on an error status";
  }
}

TEST(HttpClient, HandsTheWholeRequestToTheTransport) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text("{}"));
  const std::vector<HttpHeader> headers = {
      {"Content-Type", "application/json"}, {"s-encode-v1", "i3866"}, {"REQ_POST_ID", "0"}};
  // The length of 12 counts 7 bytes of JSON, the NUL and 4 bytes of tail. Without it the string
  // would end at the NUL, and the test could not notice a body being cut there.
  const std::string body("{\"a\":1}\0tail", 12);
  f.client.Send({.url = kUrl,
                 .method = HttpMethod::Post,
                 .headers = headers,
                 .body = body,
                 .timeoutSeconds = 15});
  f.client.Get(kUrl, 5);

  // No Poll has run yet, so this also shows that requests are passed to the transport while
  // sending and that Poll only collects the results.
  ASSERT_EQ(f.fake->sent().size(), 2u);
  const HttpRequest& post = f.fake->sent()[0].request;
  EXPECT_EQ(post.url, kUrl);
  EXPECT_EQ(post.method, HttpMethod::Post);
  EXPECT_EQ(post.headers, headers) << "headers keep their order";
  EXPECT_EQ(post.body, body);
  EXPECT_EQ(post.timeoutSeconds, 15);
  const HttpRequest& get = f.fake->lastRequest();
  EXPECT_EQ(get.method, HttpMethod::Get);
  EXPECT_TRUE(get.headers.empty());
  EXPECT_EQ(get.timeoutSeconds, 5);
}

TEST(HttpClient, RefusesUnsafeRequestsWithoutSendingThem) {
  struct Case {
    const char* name;
    HttpRequest request;
    std::string reason;
  };
  // Line breaks matter because HTTP ends each header with one: the value "a\r\nX-Admin: 1" would
  // otherwise go out as two headers. The scheme rows hold for the caller's own address, before any
  // redirect comes into play.
  const std::vector<Case> cases = {
      {"empty address", {.url = ""}, "the address is empty"},
      {"file scheme", {.url = "file:///etc/passwd"}, "only http and https addresses are allowed"},
      {"ftp scheme", {.url = "ftp://example.test/x"}, "only http and https addresses are allowed"},
      {"no scheme", {.url = "example.test/x"}, "only http and https addresses are allowed"},
      {"space",
       {.url = "http://example.test/a b"},
       "the address holds a space or control character"},
      {"line break in address",
       {.url = "http://example.test/\r\nHost: evil"},
       "the address holds a space or control character"},
      {"line break in value",
       {.url = kUrl, .headers = {{"X-Token", "a\r\nX-Admin: 1"}}},
       "header 'X-Token' holds a line break or NUL"},
      {"NUL in value",
       {.url = kUrl, .headers = {{"X-Token", std::string("a\0b", 3)}}},
       "header 'X-Token' holds a line break or NUL"},
      {"colon in name",
       {.url = kUrl, .headers = {{"X:Y", "1"}}},
       "header name 'X:Y' is not a token"},
      {"empty name", {.url = kUrl, .headers = {{"", "1"}}}, "a header has no name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClient f;
    ScopedLogCapture log;
    int calls = 0;
    auto response = f.client.Send(c.request, [&](const HttpResponse&) { ++calls; });
    EXPECT_FALSE(response->isDone()) << "the refusal arrives on the next Poll, like any result";
    f.client.Poll();
    ASSERT_TRUE(response->isDone());
    // The address passes through Printable because the client escapes control characters in its
    // message; the raw address would not match in the line break row.
    const std::string expected =
        "Failed to send request '" + Printable(c.request.url) + "': " + c.reason;
    EXPECT_EQ(response->result(), HttpResult::RequestError);
    EXPECT_EQ(response->error(), expected);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.fake->sent().empty()) << "refused requests never reach the transport";
    EXPECT_TRUE(log->Contains(expected)) << "log has " << log->entries().size() << " lines";
  }
}

TEST(HttpClient, AcceptsUpperCaseSchemesAndHeaderWithEmptyValue) {
  FakeClient f;
  auto response = f.client.Send({.url = "HTTPS://example.test/", .headers = {{"X-Empty", ""}}});
  f.client.Poll();
  EXPECT_EQ(f.fake->sent().size(), 1u);
  // The fake has no reply for this address and so fails it as a connection error. A refusal would
  // have been RequestError, so this result shows that the request passed the checks.
  EXPECT_EQ(response->result(), HttpResult::ConnectionError) << "unscripted, but sent";
}

TEST(HttpClient, TreatsBadTimeOutAsNone) {
  // NaN is listed apart because every ordering comparison with it is false, so a plain test for
  // "less than zero" would let it through.
  const double bad[] = {-1.0, std::nan(""), std::numeric_limits<double>::infinity()};
  for (double t : bad) {
    SCOPED_TRACE(t);
    FakeClient f;
    ScopedLogCapture log;
    f.client.Get(kUrl, t);
    ASSERT_EQ(f.fake->sent().size(), 1u);
    // The bad value is replaced by 0, meaning no time-out, and the request is still sent; only a
    // log line tells of the change.
    EXPECT_EQ(f.fake->lastRequest().timeoutSeconds, 0);
    EXPECT_TRUE(log->ContainsSubstring("Failed to use time-out of request '" + kUrl + "'"));
  }
}

TEST(HttpClient, HeldRequestStaysPendingFrameByFrame) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text("late"));
  f.fake->Hold(kUrl);
  auto response = f.client.Get(kUrl);
  for (int frame = 0; frame < 5; ++frame) {
    f.client.Poll();
    ASSERT_FALSE(response->isDone()) << "frame " << frame;
  }
  EXPECT_EQ(f.client.pendingCount(), 1u);
  // Release only allows the request to finish. The result still arrives in the Poll that follows.
  f.fake->Release(kUrl);
  f.client.Poll();
  EXPECT_TRUE(response->succeeded());
  EXPECT_EQ(response->text(), "late");
}

TEST(HttpClient, CallbacksRunInSendOrder) {
  FakeClient f;
  const std::string a = "http://a.test/", b = "http://b.test/", c = "http://c.test/";
  // Each address replies with itself, so the recorded text tells which request a callback belongs
  // to.
  for (const auto& u : {a, b, c}) f.fake->SetReply(u, FakeHttpReply::Text(u));
  f.fake->Hold(b);
  std::vector<std::string> order;
  auto record = [&](const HttpResponse& r) { order.push_back(r.text()); };
  f.client.Get(a, 0, record);
  f.client.Get(b, 0, record);
  f.client.Get(c, 0, record);
  f.client.Poll();
  // Send order applies among the requests that finish in the same Poll. The held one does not
  // block those sent after it, and its callback runs in a later Poll.
  EXPECT_EQ(order, (std::vector<std::string>{a, c}));
  f.fake->Release(b);
  f.client.Poll();
  EXPECT_EQ(order, (std::vector<std::string>{a, c, b}));
}

TEST(HttpClient, CallbackMaySendTheNextRequest) {
  FakeClient f;
  const std::string next = "http://next.test/";
  f.fake->SetReply(kUrl, FakeHttpReply::Text("first"));
  f.fake->SetReply(next, FakeHttpReply::Text("second"));
  // Declared outside the callback so that the second response can still be checked after the
  // callback has returned.
  std::shared_ptr<HttpResponse> second;
  f.client.Get(kUrl, 0, [&](const HttpResponse&) {
    second = f.client.Get(next);
    f.client.Poll();  // ignored: no nested Poll
  });
  // This Poll finishes the first request and runs its callback, which sends the second. The fake
  // could answer that one at once, yet it waits for the next Poll, so a chain of requests cannot
  // keep a single Poll running.
  f.client.Poll();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isDone()) << "a request sent from a callback finishes on a later Poll";
  f.client.Poll();
  EXPECT_EQ(second->text(), "second");
}

TEST(HttpClient, DestructionAbortsPendingRequestsWithoutCallbacks) {
  std::shared_ptr<HttpResponse> response;
  int calls = 0;
  {
    // The inner scope destroys the client while the request is still held. The response is shared
    // with the caller and outlives it, so its final state can be read afterwards.
    FakeClient f;
    f.fake->Hold(kUrl);
    response = f.client.Get(kUrl, 0, [&](const HttpResponse&) { ++calls; });
    f.client.Poll();
  }
  ASSERT_TRUE(response->isDone()) << "a waiting routine must not hang";
  EXPECT_EQ(response->result(), HttpResult::Aborted);
  EXPECT_EQ(response->error(), "Request aborted");
  // Callbacks are skipped on destruction because what they captured may already be gone by then.
  EXPECT_EQ(calls, 0);
}

TEST(HttpResponse, FindsHeadersWithoutRegardToCase) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text("", 200,
                                             {{"Date", "Tue, 01 Oct 2024 10:00:00 GMT"},
                                              {"X-Twice", "first"},
                                              {"x-twice", "second"}}));
  auto response = f.client.Get(kUrl);
  f.client.Poll();
  EXPECT_EQ(response->header("date").value_or("<none>"), "Tue, 01 Oct 2024 10:00:00 GMT");
  // Two headers differ only in case; the lookup returns the first one received, while headers()
  // still holds all three entries.
  EXPECT_EQ(response->header("X-TWICE").value_or("<none>"), "first");
  // A shortened name must not match, so names are compared over their full length.
  EXPECT_FALSE(response->header("Dat").has_value());
  EXPECT_EQ(response->headers().size(), 3u);
}

TEST(FakeHttpTransport, QueuedRepliesGoBeforeTheStandingOne) {
  FakeClient f;
  f.fake->SetReply(kUrl, FakeHttpReply::Text("standing"));
  f.fake->QueueReply(kUrl, FakeHttpReply::Text("one"));
  f.fake->QueueReply(kUrl, FakeHttpReply::Text("", 500));
  std::vector<std::string> seen;
  // Four rounds use up the two queued replies in order and then get the standing one twice, which
  // shows that it is not consumed.
  for (int i = 0; i < 4; ++i) {
    auto r = f.client.Get(kUrl);
    f.client.Poll();
    seen.push_back(r->succeeded() ? r->text() : r->error());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "HTTP 500", "standing", "standing"}));
}

TEST(FakeHttpTransport, PicksTheReplyWhenTheRequestFinishes) {
  FakeClient f;
  f.fake->Hold(kUrl);
  auto response = f.client.Get(kUrl);
  f.client.Poll();
  // The reply is set after the request was sent and polled once, so a test can hold a request
  // first and decide its outcome later.
  f.fake->SetReply(kUrl, FakeHttpReply::Text("scripted late"));
  f.fake->Release(kUrl);
  f.client.Poll();
  EXPECT_EQ(response->text(), "scripted late");
}

TEST(FakeHttpTransport, FailsUnscriptedUrls) {
  FakeClient f;
  auto response = f.client.Get(kUrl);
  f.client.Poll();
  EXPECT_EQ(response->result(), HttpResult::ConnectionError);
  EXPECT_EQ(response->error(), "No reply scripted for '" + kUrl + "'");
  // The failed request is also removed from the fake, so it cannot finish a second time.
  EXPECT_EQ(f.fake->pendingCount(), 0u);
}

TEST(Http, ScopedFakeReplacesAndRestoresTheProcessClient) {
  auto own = std::make_unique<HttpClient>(std::make_unique<FakeHttpTransport>());
  // Ownership moves to the process on the next line; the plain pointer is kept only to compare
  // identities later.
  HttpClient* ownPtr = own.get();
  // Installs a known client first, so the test can tell that the scoped fake restores exactly what
  // it replaced. The client from before the test is kept and put back at the end, because other
  // tests in this process share it.
  auto before = SetHttp(std::move(own));
  {
    ScopedFakeHttp fake;
    EXPECT_NE(&Http(), ownPtr);
    fake->SetReply(kUrl, FakeHttpReply::Text("via Http()"));
    auto response = Http().Get(kUrl);
    Http().Poll();
    EXPECT_EQ(response->text(), "via Http()");
    EXPECT_EQ(fake->sent().size(), 1u);
  }
  EXPECT_EQ(&Http(), ownPtr);
  SetHttp(std::move(before));
}

TEST(Http, MakesACurlClientWhenNoneIsInstalled) {
  auto before = SetHttp(nullptr);
  HttpClient& made = Http();
  EXPECT_NE(dynamic_cast<CurlTransport*>(&made.transport()), nullptr);
  // The second call must return the same object: the client is made once and kept, not built anew
  // for each call.
  EXPECT_EQ(&Http(), &made);
  // Putting the earlier client back destroys the one made here, so the reference to it must not be
  // used after this line.
  SetHttp(std::move(before));
}

TEST(HttpClient, ARefusedAddressCannotForgeLogLines) {
  FakeClient f;
  ScopedLogCapture log;
  auto response =
      f.client.Send({.url = "http://example.test/\r\nerror: forged", .timeoutSeconds = -1});
  f.client.Poll();
  ASSERT_EQ(response->result(), HttpResult::RequestError);
  ASSERT_GE(log->entries().size(), 2u) << "the time-out and the refusal are both logged";
  for (const auto& e : log->entries())
    EXPECT_EQ(e.text.find_first_of("\r\n"), std::string::npos) << e.text;
  // The doubled backslashes stand for visible text: the carriage return appears in the log as the
  // four characters \x0d, and the line feed as \x0a.
  EXPECT_TRUE(log->ContainsSubstring("'http://example.test/\\x0d\\x0aerror: forged'"));
}

}  // namespace
}  // namespace engine
