// The web-time request against the local test server: a refused certificate, replies without a
// usable "Date", then one with a date.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "shell/framework/SDateManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/SPlayerComponent.h"
#include "tests/shell/framework/ShellFixture.h"
#include "tests/shell/framework/ShellTestSupport.h"
#include "tools/testserver/TestServer.h"

// Covers how the shell learns the time from the web: first the reading of a single HTTP date, then
// a whole request that works through a list of addresses. In the second test local servers answer
// over real connections while the test steps the frames itself. The outcome is read from the log
// lines, the reordered address list and the times handed to a callback.
TEST(WebTime, HttpDatesAreReadStrictly) {
  struct Case {
    const char* text;
    bool ok;
    int64_t seconds;
  } cases[] = {
      {"Tue, 14 Nov 2023 22:13:20 GMT", true, 1700000000},
      {"Thu, 01 Jan 1970 00:00:00 GMT", true, 0},
      {"Thu, 29 Feb 2024 12:00:00 GMT", true, 1709208000},
      {"Fri, 30 Feb 2024 12:00:00 GMT", false, 0},
      {"Tue, 14 Nov 2023 22:13:20 UTC", false, 0},
      {"Tue, 14 Nqv 2023 22:13:20 GMT", false, 0},
      {"Tue, 14 Nov 2023 24:13:20 GMT", false, 0},
      {"Tue 14 Nov 2023 22:13:20 GMT", false, 0},
      {"garbage", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    // Compared only when the text was accepted; what it holds after a refusal is left open.
    int64_t seconds = 0;
    EXPECT_EQ(c.ok, SPlayerComponent::ParseHttpDate(c.text, seconds)) << c.text;
    if (c.ok) EXPECT_EQ(c.seconds, seconds) << c.text;
  }
}

// The addresses are arranged so that the first three fail in different ways, by connection, by
// absent header and by unreadable header, before the last succeeds. One run thus passes through
// each failure branch in a known order.
TEST(WebTime, TriesEachAddressUntilOneAnswersWithADate) {
  ShellWorld w;
  engine::AttachHttpToFrameLoop(w.engine);
  AnswerBridge::Install().hasNetworkTime = false;  // only the web can set the clock
  testserver::TestServer tls(testserver::TestServer::Scheme::Tls);
  tls.Start();
  testserver::TestServer http;
  // This route works only as long as the server adds no Date header of its own.
  http.Get("/nodate", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("no date", "text/plain");
  });
  http.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "garbage");
    res.set_content("bad date", "text/plain");
  });
  http.Get("/date", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Tue, 14 Nov 2023 22:13:20 GMT");
    res.set_content("dated", "text/plain");
  });
  http.Start();

  SPlayer::instance().CheckInit();
  ShellWorld::LogOn();
  std::vector<int64_t> times;
  // The callback writes into times by reference, so the vector has to outlive its use.
  const SDateManager::TimeUpdateCallback onTime([&times](int64_t t) { times.push_back(t); });
  SDateManager::instance().AddTimeUpdateCallback(onTime);
  SPlayerComponent& component = *SPlayer::instance().component();
  EXPECT_EQ(8u, component.timeUrlList().size()) << "the setting's eight addresses";
  const std::vector<std::string> urls = {tls.url("/hello"), http.url("/nodate"),
                                         http.url("/garbage"), http.url("/date")};
  component.SetTimeUrlList(urls);
  component.StartSendTimeRequest();
  // The second start comes while the first is still running, so it logs its refusal and opens no
  // second request; the counts of one below show both.
  component.StartSendTimeRequest();
  EXPECT_EQ(1u, w.LinesWith("RequestWebTime->Web Time Is Requesting Return!!! ").size());
  EXPECT_EQ(1u, w.LinesWith("RequestWebTime->Web Time Start Request").size());

  // Real replies take real time: frames until the request is over, at most 20 s.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The client is tied to the frame loop, so the request moves on only while frames are stepped.
  // The short sleep leaves the server threads time to answer.
  while (component.isRequesting() && std::chrono::steady_clock::now() < until) {
    w.driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Tells a finished request from a loop that ran out of time.
  ASSERT_FALSE(component.isRequesting());

  const std::vector<std::string> started = w.LinesWith("RequestWebTime->Start request web:");
  ASSERT_EQ(4u, started.size());
  const std::vector<std::string> failed = w.LinesWith("RequestWebTime->Failed:");
  ASSERT_EQ(3u, failed.size());
  EXPECT_NE(std::string::npos, failed[0].find("Failed:" + urls[0] + ", error:"))
      << "the certificate is refused: " << failed[0];
  // Not finding a line break right after "error:" means that some reason follows it.
  EXPECT_EQ(std::string::npos, failed[0].find("error:\n")) << "with the transport's reason";
  EXPECT_NE(std::string::npos, failed[1].find("Failed:" + urls[1] + ", error:no Date header"));
  EXPECT_NE(std::string::npos,
            failed[2].find("Failed:" + urls[2] + ", error:unreadable Date header"));
  const std::vector<std::string> success = w.LinesWith("RequestWebTime->Successful:");
  ASSERT_EQ(1u, success.size());
  EXPECT_NE(std::string::npos, success[0].find("Successful:" + urls[3] + ", timeStamp:1700000000"));
  // The last address moves from place 3 to the front and the others shift back by one, so urls[0]
  // is now second. A later request asks the working address first.
  EXPECT_EQ(urls[3], component.timeUrlList().front()) << "the answering address goes first";
  EXPECT_EQ(urls[0], component.timeUrlList()[1]);
  ASSERT_FALSE(times.empty());
  // Frames may bring further calls, so only the first one is compared.
  EXPECT_EQ(1700000000, times.front()) << "the clock's first trusted time";
}
