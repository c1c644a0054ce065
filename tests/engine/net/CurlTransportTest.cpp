#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/net/CurlTransport.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/NetTesting.h"
#include "tools/testserver/TestServer.h"

namespace engine {
namespace {

using engine::testing::PollUntilDone;
using testserver::TestServer;

// A client over real curl against the local server. The client goes first at the
// end, so the server never waits on a kept-alive connection.
class CurlTransportTest : public ::testing::Test {
 protected:
  void SetUp() override { server_.Start(); }
  TestServer server_;
  HttpClient client_{std::make_unique<CurlTransport>()};
};

// A port with nothing listening: bound so no one else takes it, never listened on.
class ClosedPort final {
 public:
  ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      port_ = ntohs(addr.sin_port);
    }
  }
  ~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(CurlTransportTest, DownloadsText) {
  auto response = client_.Get(server_.url("/hello"), 5);
  ASSERT_TRUE(PollUntilDone(client_, *response));
  EXPECT_TRUE(response->succeeded()) << response->error();
  EXPECT_EQ(response->status(), 200);
  EXPECT_EQ(response->text(), TestServer::kHelloText);
  EXPECT_EQ(response->error(), "");
  EXPECT_EQ(response->header("content-type").value_or("<none>"), "text/plain");
}

TEST_F(CurlTransportTest, PostsBodyAndHeaders) {
  // Binary, and over 1 KiB so curl would otherwise stall on "Expect: 100-continue".
  std::string body = "{\"requestData\":\"";
  body += std::string("\0\x01\xff", 3);
  body += std::string(3000, 'x');
  body += "\"}";
  std::string seen;
  auto response = client_.Post(server_.url("/echo"), body,
                               {{"Content-Type", "application/json"}, {"s-encode-v1", "i3866"}}, 5,
                               [&](const HttpResponse& r) { seen = r.text(); });
  ASSERT_TRUE(PollUntilDone(client_, *response));
  ASSERT_TRUE(response->succeeded()) << response->error();
  EXPECT_EQ(response->text().size(), body.size());
  EXPECT_EQ(response->text(), body);
  EXPECT_EQ(seen, body) << "the callback sees the finished response";
  EXPECT_EQ(response->header("X-Echo-Method").value_or("<none>"), "POST");
  EXPECT_EQ(response->header("X-Echo-Content-Type").value_or("<none>"), "application/json");
  EXPECT_EQ(response->header("X-Echo-s-encode-v1").value_or("<none>"), "i3866");
  EXPECT_FALSE(response->header("X-Echo-Expect").has_value());
}

TEST_F(CurlTransportTest, ReportsNotFoundAsError) {
  auto response = client_.Get(server_.url("/missing"), 5);
  ASSERT_TRUE(PollUntilDone(client_, *response));
  EXPECT_FALSE(response->succeeded());
  EXPECT_EQ(response->result(), HttpResult::ProtocolError);
  EXPECT_EQ(response->status(), 404);
  EXPECT_EQ(response->error(), "HTTP 404");
}

TEST_F(CurlTransportTest, ReportsRefusedConnectionAsError) {
  ClosedPort closed;
  ASSERT_NE(closed.port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/hello";
  auto response = client_.Get(url, 5);
  ASSERT_TRUE(PollUntilDone(client_, *response));
  EXPECT_EQ(response->result(), HttpResult::ConnectionError);
  EXPECT_EQ(response->status(), 0);
  EXPECT_NE(response->error().find("onnect"), std::string::npos)
      << "curl's text: " << response->error();
}

TEST_F(CurlTransportTest, TimesOutWhileOtherRequestsFinish) {
  auto never = client_.Get(server_.url("/never"), 1);
  auto hello = client_.Get(server_.url("/hello"), 5);
  ASSERT_TRUE(PollUntilDone(client_, *hello));
  EXPECT_TRUE(hello->succeeded()) << hello->error();
  EXPECT_FALSE(never->isDone()) << "a stalled request holds up nothing else";

  ASSERT_TRUE(PollUntilDone(client_, *never));
  EXPECT_EQ(never->result(), HttpResult::TimedOut);
  EXPECT_FALSE(never->succeeded());
  EXPECT_FALSE(never->error().empty());
}

TEST(CurlTransport, FollowsRedirectsOnlyToHttp) {
  TestServer server;
  server.Get("/moved",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  server.Start();
  HttpClient client(std::make_unique<CurlTransport>());

  auto moved = client.Get(server.url("/moved"), 5);
  ASSERT_TRUE(PollUntilDone(client, *moved));
  EXPECT_TRUE(moved->succeeded()) << moved->error();
  EXPECT_EQ(moved->text(), TestServer::kHelloText);
  EXPECT_FALSE(moved->header("Location").has_value()) << "headers are the last response's";

  auto toFile = client.Get(server.url("/to-file"), 5);
  ASSERT_TRUE(PollUntilDone(client, *toFile));
  EXPECT_EQ(toFile->result(), HttpResult::ConnectionError);
  EXPECT_NE(toFile->error().find("file"), std::string::npos) << toFile->error();
}

TEST(CurlTransport, RefusesCertificateItCannotVerify) {
  TestServer server(TestServer::Scheme::Tls);
  server.Start();
  HttpClient client(std::make_unique<CurlTransport>());
  auto response = client.Get(server.url("/hello"), 5);
  ASSERT_TRUE(PollUntilDone(client, *response));
  EXPECT_EQ(response->result(), HttpResult::ConnectionError);
  EXPECT_NE(response->text(), TestServer::kHelloText);
  EXPECT_NE(response->error().find("certificate"), std::string::npos) << response->error();
}

TEST(TestServer, StopWakesStalledHandlers) {
  TestServer server;
  server.Start();
  HttpClient client(std::make_unique<CurlTransport>());
  auto never = client.Get(server.url("/never"), 30);
  for (int i = 0; i < 10; ++i) client.Poll();  // let the request reach the handler
  server.Stop();
  ASSERT_TRUE(PollUntilDone(client, *never));
  // Either the handler was woken ("stopped") or the request had not arrived yet
  // and the stopped server refused it; it never waits out kNeverDelay.
  if (never->status() != 0) {
    EXPECT_EQ(never->status(), 503);
    EXPECT_EQ(never->text(), "stopped");
  } else {
    EXPECT_EQ(never->result(), HttpResult::ConnectionError);
  }
}

}  // namespace
}  // namespace engine
