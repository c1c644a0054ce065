/*
 * Runs real HTTP and HTTPS transfers over curl against servers started inside the test process,
 * and checks how each outcome reaches the caller. A test sends through HttpClient, which returns a
 * response object at once; PollUntilDone then drives the client until that response is finished,
 * and its result, status, text, error and headers are checked after that. Routes are added to a
 * server before Start, since it answers from its own threads afterwards. The zlib helpers build
 * compressed bodies that are valid, cut short or far larger once inflated, to test decoding and
 * the size limit. The TLS tests write server certificates to temporary files that the transport
 * reads as its trusted set.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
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
  // Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one it
  // chose. If any step fails, port_ stays 0, so a caller must check for 0 before using it.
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
    // The socket stays open for the object's whole life, because closing it would release the port
    // and let another process listen there in the middle of a test.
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
  // The explicit length of 3 is needed because the piece starts with a NUL; built from the bare
  // literal, the string would be empty. The full body is 16 + 3 + 3000 + 2 = 3021 bytes.
  body += std::string("\0\x01\xff", 3);
  body += std::string(3000, 'x');
  body += "\"}";
  std::string seen;
  // The callback writes to a local by reference, which is valid because it runs from within the
  // polling below, while this test's frame is still alive.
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
  // The echo route reports request headers back under an X-Echo- prefix, so a missing
  // X-Echo-Expect shows that curl did not send an Expect header for this large body.
  EXPECT_FALSE(response->header("X-Echo-Expect").has_value());
}

TEST_F(CurlTransportTest, ReportsNotFoundAsError) {
  auto response = client_.Get(server_.url("/missing"), 5);
  ASSERT_TRUE(PollUntilDone(client_, *response));
  EXPECT_FALSE(response->succeeded());
  // A 404 is a completed exchange, so it counts as ProtocolError and keeps its status. A
  // connection that was never made gives ConnectionError and status 0, as the next test shows.
  EXPECT_EQ(response->result(), HttpResult::ProtocolError);
  EXPECT_EQ(response->status(), 404);
  EXPECT_EQ(response->error(), "HTTP 404");
}

TEST_F(CurlTransportTest, ReportsRefusedConnectionAsError) {
  ClosedPort closed;
  // Port 0 means the reservation failed; stopping here keeps a setup failure from looking like a
  // transport failure.
  ASSERT_NE(closed.port(), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(closed.port()) + "/hello";
  auto response = client_.Get(url, 5);
  ASSERT_TRUE(PollUntilDone(client_, *response));
  EXPECT_EQ(response->result(), HttpResult::ConnectionError);
  EXPECT_EQ(response->status(), 0);
  // Leaving out the first letter lets the check match both "Connect" and "connect" in curl's
  // message.
  EXPECT_NE(response->error().find("onnect"), std::string::npos)
      << "curl's text: " << response->error();
}

TEST_F(CurlTransportTest, TimesOutWhileOtherRequestsFinish) {
  // The stalled request is sent first, so a transport that handled requests one after another
  // would hold up the second one. The check that it is still pending relies on /hello finishing
  // within the first request's one-second time-out.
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

// Uses its own server because the fixture's is already running when a test body starts, and these
// extra routes have to be in place before Start.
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
  // Location belonged to the redirect response. Its absence shows that headers collected on an
  // earlier hop are dropped when the next response begins.
  EXPECT_FALSE(moved->header("Location").has_value()) << "headers are the last response's";

  auto toFile = client.Get(server.url("/to-file"), 5);
  ASSERT_TRUE(PollUntilDone(client, *toFile));
  // The refused hop ends as a transport failure, not as an unfollowed 302, which would have been a
  // ProtocolError.
  EXPECT_EQ(toFile->result(), HttpResult::ConnectionError);
  EXPECT_NE(toFile->error().find("file"), std::string::npos) << toFile->error();
}

// gzip of `size` zero bytes, deflated piece by piece so no buffer of that size exists.
std::string GzipOfZeros(size_t size) {
  // Zero-filling leaves the allocator hooks null, which tells zlib to use its default ones.
  // deflateInit2 reads these fields, so they must be set before the call.
  z_stream zs{};
  // A window of 15 bits is the largest, 32 KiB, and adding 16 asks zlib for a gzip header and
  // trailer in place of its own format.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[65536];
  // The loop has no condition of its own, so a size of 0 still makes one pass with Z_FINISH and
  // yields a complete, empty gzip stream. For 64 MiB it makes 64 passes of 1 MiB; the last one
  // brings left to 0 and so carries both data and Z_FINISH.
  for (size_t left = size;;) {
    const size_t piece = std::min(left, zeros.size());
    left -= piece;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(piece);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int rc = Z_OK;
    // A completely filled buffer may mean that more output is waiting, so deflate is called again
    // until it leaves room. By then it has also consumed the whole input piece, which makes it
    // correct to point next_in back at the start of the zeros.
    do {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      rc = deflate(&zs, flush);
      out.append(buffer, sizeof buffer - zs.avail_out);
    } while (zs.avail_out == 0);
    if (rc == Z_STREAM_END) break;
  }
  deflateEnd(&zs);
  return out;
}

// Compresses in a single deflate call, which works only if the output buffer can hold everything.
// compressBound covers zlib's own wrapper at default settings, and the extra 32 bytes cover the
// longer gzip header and trailer. The buffer is then cut to the bytes really written.
std::string Gzip(const std::string& text) {
  uLong size = compressBound(static_cast<uLong>(text.size())) + 32;
  std::string out(size, '\0');
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Serves bytes as they are, with the given Content-Encoding (a type the server will not
// compress on its own).
TestServer::Handler Encoded(std::string bytes, std::string encoding) {
  // Captures by value, because the handler runs on later requests, long after this function's
  // arguments are gone.
  return [bytes, encoding](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", encoding);
    res.set_content(bytes, "application/octet-stream");
  };
}

TEST(CurlTransport, InflatesGzipBodiesAndStopsThosePastTheLimit) {
  TestServer server;
  std::string text;
  // The changing row numbers keep the text from being one repeated pattern, so a lost, doubled or
  // swapped block would show up in the comparison. It stops just past 3 MiB, below the default
  // limit of 16 MiB.
  for (int i = 0; text.size() < 3u * 1024 * 1024; ++i) text += "row " + std::to_string(i) + "\t";
  const std::string bomb = GzipOfZeros(size_t{64} << 20);
  // The compressed size has to stay far below the smallest limit used here, 1 MiB. Only then does
  // a TooLarge result prove that inflated bytes are counted and not the bytes on the wire.
  ASSERT_LT(bomb.size(), 128u * 1024) << "64 MiB of zeros compress to a few dozen KiB";
  server.Get("/text.gz", Encoded(Gzip(text), "gzip"));
  server.Get("/bomb.gz", Encoded(bomb, "gzip"));
  server.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(size_t{2} << 20, 'p'), "application/octet-stream");
  });
  server.Get("/brotli", Encoded("\x0b\x02\x80hello\x03", "br"));
  server.Get("/broken.gz", Encoded("not gzip at all", "gzip"));
  // The first 5000 bytes are a valid beginning, so decoding goes well until the data runs out. The
  // fault can only be noticed at the end of the body, unlike /broken.gz, which fails on its first
  // bytes.
  server.Get("/cut.gz", Encoded(Gzip(text).substr(0, 5000), "gzip"));
  // Never ends by itself: a gzip stream of zeros, flushed piece by piece.
  server.Get("/endless.gz", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    // The stream outlives this handler and is shared by the content provider and the release
    // callback, which frees zlib's state. It lives on the heap because zlib keeps a pointer back
    // to the z_stream it was set up with, so a copied struct would be rejected.
    auto zs = std::make_shared<z_stream>();
    deflateInit2(zs.get(), Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    res.set_chunked_content_provider(
        "application/octet-stream",
        [zs, &server](size_t, httplib::DataSink& sink) {
          static const std::string zeros(1 << 20, '\0');
          char buffer[65536];
          zs->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
          zs->avail_in = static_cast<uInt>(zeros.size());
          do {
            zs->next_out = reinterpret_cast<Bytef*>(buffer);
            zs->avail_out = sizeof buffer;
            // Z_SYNC_FLUSH pushes out everything produced for this piece without ending the
            // stream. Without it zlib could hold back the tiny output of many MiB of zeros, and
            // the client would reach its limit much later.
            deflate(zs.get(), Z_SYNC_FLUSH);
            // A failed write means the client has hung up, as it does once its limit is passed;
            // returning false then ends the response.
            if (!sink.write(buffer, sizeof buffer - zs->avail_out)) return false;
          } while (zs->avail_out == 0);
          // A wait of zero only asks whether the server is stopping, so the stream goes on without
          // a pause but cannot keep Stop waiting.
          return !server.WaitForStop(std::chrono::milliseconds(0));
        },
        [zs](bool) { deflateEnd(zs.get()); });
  });
  server.Start();
  HttpClient client(std::make_unique<CurlTransport>());

  auto inflated = client.Get(server.url("/text.gz"), 20);
  ASSERT_TRUE(PollUntilDone(client, *inflated));
  ASSERT_TRUE(inflated->succeeded()) << inflated->error();
  // Compared inside EXPECT_TRUE so that a mismatch prints two sizes and not megabytes of text.
  EXPECT_TRUE(inflated->text() == text)
      << inflated->text().size() << " bytes, " << text.size() << " sent";

  struct Case {
    const char* path;
    size_t limit;
    HttpResult result;
    const char* error;  // a part of it
  };
  // The two /plain rows fix the edge: a 2 MiB body passes a limit of exactly 2 MiB and fails one
  // of 1 MiB. The /endless.gz row can only pass if the transfer is stopped while it is still
  // running, because waiting for the end of the body would run into the time-out and give
  // TimedOut.
  const Case cases[] = {
      {"/bomb.gz", HttpRequest::kDefaultMaxBodyBytes, HttpResult::TooLarge, "response too large"},
      {"/bomb.gz", size_t{1} << 20, HttpResult::TooLarge, "response too large"},
      {"/endless.gz", size_t{4} << 20, HttpResult::TooLarge, "response too large"},
      {"/plain", size_t{1} << 20, HttpResult::TooLarge, "response too large"},
      {"/plain", size_t{2} << 20, HttpResult::Success, ""},
      {"/brotli", HttpRequest::kDefaultMaxBodyBytes, HttpResult::ConnectionError,
       "unsupported content encoding 'br'"},
      {"/broken.gz", HttpRequest::kDefaultMaxBodyBytes, HttpResult::ConnectionError,
       "Failed to decode response of '"},
      {"/cut.gz", HttpRequest::kDefaultMaxBodyBytes, HttpResult::ConnectionError,
       "the gzip body ends early"},
  };
  // The cases share one client, so each also shows that a transfer broken off before it leaves the
  // client usable.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " with a limit of " + std::to_string(c.limit));
    auto response =
        client.Send({.url = server.url(c.path), .timeoutSeconds = 20, .maxBodyBytes = c.limit});
    ASSERT_TRUE(PollUntilDone(client, *response, 4000));
    EXPECT_EQ(response->result(), c.result) << response->error();
    EXPECT_NE(response->error().find(c.error), std::string::npos) << response->error();
    // Going over the limit must leave no partial body behind, and the error must be exactly this
    // text, with nothing from curl added.
    if (c.result == HttpResult::TooLarge) {
      EXPECT_EQ(response->error(), "response too large");
      EXPECT_EQ(response->text(), "");
    }
  }
}

// Verified TLS against the test server, trusting exactly its certificate.
class CurlTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tls.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      // The address is built when a request arrives, not when the route is added, so it is enough
      // that the plain server has started by then.
      res.set_redirect(plain.url("/hello"), 302);
    });
    tls.Get("/to-https", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello", 302);
    });
    plain.Start();
    tls.Start();
    // The process id keeps test processes running at the same time from overwriting each other's
    // certificate file.
    caFile = std::filesystem::path(::testing::TempDir()) /
             ("rb_test_ca_" + std::to_string(::getpid()) + ".pem");
    FILE* f = std::fopen(caFile.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(tls.certificatePem().data(), 1, tls.certificatePem().size(), f);
    std::fclose(f);
  }
  void TearDown() override { std::filesystem::remove(caFile); }

  // Declared before the TLS server, whose handler refers to it, and therefore destroyed after it.
  TestServer plain;
  TestServer tls{TestServer::Scheme::Tls};
  std::filesystem::path caFile;
};

TEST_F(CurlTlsTest, HttpsIsNeverRedirectedToHttp) {
  HttpClient client(std::make_unique<CurlTransport>(CurlTransportOptions{.caFile = caFile}));
  // This request goes first to show that the certificate verifies and that redirects on https
  // work, so the failure below can only come from the step down to http.
  auto same = client.Get(tls.url("/to-https"), 5);
  ASSERT_TRUE(PollUntilDone(client, *same));
  EXPECT_TRUE(same->succeeded()) << same->error();
  EXPECT_EQ(same->text(), TestServer::kHelloText);

  auto down = client.Get(tls.url("/to-http"), 5);
  ASSERT_TRUE(PollUntilDone(client, *down));
  EXPECT_EQ(down->result(), HttpResult::ConnectionError);
  EXPECT_NE(down->text(), TestServer::kHelloText);
  EXPECT_NE(down->error().find("a request that starts on https may only be redirected to https"),
            std::string::npos)
      << down->error();
  // The error has to name the refused target, so that a log line shows where the server tried to
  // send the client.
  EXPECT_NE(down->error().find(plain.url("/hello")), std::string::npos) << down->error();

  // Plain http may still move up to https.
  HttpClient upClient(std::make_unique<CurlTransport>(CurlTransportOptions{.caFile = caFile}));
  // A third server is needed because both servers of the fixture are already running and can take
  // no new route.
  TestServer up;
  up.Get("/up", [this](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(tls.url("/hello"), 302);
  });
  up.Start();
  auto upgraded = upClient.Get(up.url("/up"), 5);
  ASSERT_TRUE(PollUntilDone(upClient, *upgraded));
  EXPECT_TRUE(upgraded->succeeded()) << upgraded->error();
}

// An extra CA file is trusted beside the base certificates: beside a base file of another
// server's certificate both servers verify; an unreadable extra file is left out with a warning.
TEST_F(CurlTlsTest, AnExtraCaFileIsTrustedBesideTheBaseOnes) {
  TestServer other(TestServer::Scheme::Tls);
  other.Start();
  const auto otherCa = caFile.string() + ".other";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before a transport is given its path.
  std::ofstream(otherCa) << other.certificatePem();
  HttpClient both(std::make_unique<CurlTransport>(
      CurlTransportOptions{.caFile = otherCa, .extraCaFile = caFile.string()}));
  for (const TestServer* server : {&tls, &other}) {
    auto response = both.Get(server->url("/hello"), 5);
    ASSERT_TRUE(PollUntilDone(both, *response));
    EXPECT_TRUE(response->succeeded()) << response->error();
  }

  // The capture has to begin before the client is built, because the warning is logged while the
  // transport is constructed, before any request.
  engine::ScopedLogCapture log;
  HttpClient baseOnly(std::make_unique<CurlTransport>(
      CurlTransportOptions{.caFile = otherCa, .extraCaFile = caFile.string() + ".missing"}));
  EXPECT_TRUE(log->Contains("Failed to read the extra CA file '" + caFile.string() +
                            ".missing': it is left out"));
  // The two requests together show that a missing extra file takes away only its own trust: the
  // fixture's server is now refused, while the one in the base file still verifies.
  auto refused = baseOnly.Get(tls.url("/hello"), 5);
  ASSERT_TRUE(PollUntilDone(baseOnly, *refused));
  EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
  auto trusted = baseOnly.Get(other.url("/hello"), 5);
  ASSERT_TRUE(PollUntilDone(baseOnly, *trusted));
  EXPECT_TRUE(trusted->succeeded()) << trusted->error();
  std::filesystem::remove(otherCa);
}

// With default options nothing vouches for the test server's certificate, so the handshake must
// fail and no body may arrive.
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
  // The 30-second time-out is long so that the request ends through Stop and not through the
  // client giving up.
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
