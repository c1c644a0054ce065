#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testserver {

// An HTTP server on 127.0.0.1 and a free port, served from a background thread of the
// test process. It comes with these routes:
//   GET  "/hello"  200, kHelloText as text/plain
//   GET/POST "/echo"  200; the body is the request body, the content type the request's,
//                   and every request header comes back as "X-Echo-<name>"; "X-Echo-Method"
//                   holds the method
//   GET/POST "/never" answers 503 only after kNeverDelay or when the server stops
//   anything else  404
// Every connection carries one request, so Stop never waits on an idle client.
// Tests add their own routes before Start. Writing to a client that has gone away must
// not kill the test, so Start ignores SIGPIPE for the process.
class TestServer final {
 public:
  // Tls serves https with a fresh self-signed certificate for 127.0.0.1, which no
  // verifying client accepts: it exists to prove that clients verify. A client told to
  // trust exactly that certificate (certificatePem) can reach it over verified TLS.
  enum class Scheme { Http, Tls };
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  static constexpr std::string_view kHelloText = "Hello from the test server";
  static constexpr std::chrono::seconds kNeverDelay{60};

  explicit TestServer(Scheme scheme = Scheme::Http);
  ~TestServer();  // stops
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // `pattern` is a path or a regular expression as cpp-httplib takes it. Only before Start.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  // Binds and starts serving; throws std::runtime_error when it cannot. Once per server.
  void Start();
  // Wakes every waiting handler, stops serving and joins the thread. Idempotent.
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" + path ("https://" with Scheme::Tls).
  std::string url(std::string_view path) const;

  // For handlers that stall: waits up to `limit`; returns true when the server is stopping.
  bool WaitForStop(std::chrono::milliseconds limit);

  httplib::Server& server() { return *server_; }
  // The Tls server's certificate in PEM form; empty for Http.
  const std::string& certificatePem() const { return certificatePem_; }

 private:
  Scheme scheme_;
  std::string certificatePem_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
};

}  // namespace testserver
