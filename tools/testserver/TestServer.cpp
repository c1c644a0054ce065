/*
 * Runs a cpp-httplib server on loopback in a background thread, with or without TLS. The
 * constructor picks the server, making a fresh certificate for TLS, and installs the built-in
 * routes; further routes must come before Start, which binds a port, launches the thread and waits
 * for the accept loop. Stop first wakes the handlers waiting in WaitForStop, then ends the loop
 * and joins the thread. The mutex guards the stopping_ flag that those two share.
 */
#include "tools/testserver/TestServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <stdexcept>

namespace testserver {
namespace {

void Echo(const httplib::Request& req, httplib::Response& res) {
  for (const auto& [name, value] : req.headers) {
    // cpp-httplib adds these itself; they are not what the client sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
        name == "LOCAL_PORT") {
      continue;
    }
    res.set_header("X-Echo-" + name, value);
  }
  res.set_header("X-Echo-Method", req.method);
  res.set_content(req.body, req.get_header_value("Content-Type").empty()
                                ? "application/octet-stream"
                                : req.get_header_value("Content-Type").c_str());
}

// A throwaway certificate: RSA 2048, CN and subjectAltName 127.0.0.1, valid one day.
std::unique_ptr<httplib::Server> MakeTlsServer(std::string& pem) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  bool ok = key != nullptr && cert != nullptr;
  if (ok) {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past keeps the certificate valid for a client whose clock reads
    // slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject and the certificate's own key signs it below, which makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    ok = san != nullptr && X509_add_ext(cert, san, -1) == 1 &&
         X509_sign(cert, key, EVP_sha256()) > 0;
    // X509_add_ext stores a copy, so this one is freed whether or not the step succeeded; null is
    // accepted.
    X509_EXTENSION_free(san);
  }
  std::unique_ptr<httplib::Server> server;
  if (ok) {
    BIO* out = BIO_new(BIO_s_mem());
    if (out != nullptr && PEM_write_bio_X509(out, cert) == 1) {
      char* data = nullptr;
      // data points into the BIO's own buffer, so the text must be copied into pem before
      // BIO_free.
      const long size = BIO_get_mem_data(out, &data);
      pem.assign(data, static_cast<size_t>(size));
    }
    BIO_free(out);
    server = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!server || !server->is_valid()) {
    throw std::runtime_error("Failed to create test server 'https': no certificate");
  }
  return server;
}

}  // namespace

// certificatePem_ is declared before server_, so it is already constructed when MakeTlsServer
// writes to it; swapping the two members would break that.
TestServer::TestServer(Scheme scheme)
    : scheme_(scheme),
      server_(scheme == Scheme::Tls ? MakeTlsServer(certificatePem_)
                                    : std::make_unique<httplib::Server>()) {
  // One request per connection: a kept-alive connection would hold Stop up for the
  // whole keep-alive time-out.
  server_->set_keep_alive_max_count(1);
  Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kHelloText), "text/plain");
  });
  Get("/echo", Echo);
  Post("/echo", Echo);
  auto never = [this](const httplib::Request&, httplib::Response& res) {
    // Waiting on the stop signal instead of sleeping lets Stop end these requests early; a plain
    // sleep could hold up its join for 60 seconds.
    const bool stopped = WaitForStop(kNeverDelay);
    res.status = 503;
    res.set_content(stopped ? "stopped" : "late", "text/plain");
  };
  Get("/never", never);
  Post("/never", never);
}

TestServer::~TestServer() { Stop(); }

void TestServer::Get(const std::string& pattern, Handler handler) {
  if (started_) throw std::logic_error("Failed to add route '" + pattern + "': server runs");
  server_->Get(pattern, std::move(handler));
}

void TestServer::Post(const std::string& pattern, Handler handler) {
  if (started_) throw std::logic_error("Failed to add route '" + pattern + "': server runs");
  server_->Post(pattern, std::move(handler));
}

void TestServer::Start() {
  if (started_) return;
  std::signal(SIGPIPE, SIG_IGN);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("Failed to bind test server '127.0.0.1': no free port");
  started_ = true;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // The socket already listens, so clients may connect now; but stop() only works once
  // the accept loop runs, so wait for it to be sure Stop can always end the thread.
  for (int i = 0; !server_->is_running(); ++i) {
    // Each pass sleeps at least 1 ms, so the wait is given up after five seconds or a little more.
    if (i == 5000) {
      server_->stop();
      thread_.join();
      started_ = false;
      throw std::runtime_error("Failed to start test server '" + url("") + "': no accept loop");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TestServer::Stop() {
  {
    // Set under the mutex so that a handler between testing stopping_ and falling asleep cannot
    // miss the notification. The flag is not cleared again, so later waits return at once.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopCv_.notify_all();
  if (!started_) return;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  started_ = false;
}

std::string TestServer::url(std::string_view path) const {
  return (scheme_ == Scheme::Tls ? "https://127.0.0.1:" : "http://127.0.0.1:") +
         std::to_string(port_) + std::string(path);
}

bool TestServer::WaitForStop(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate is tested before sleeping and after each wake-up, so an earlier stop returns
  // true immediately and a spurious wake-up keeps waiting. At the limit the result is false unless
  // a stop has come.
  return stopCv_.wait_for(lock, limit, [this] { return stopping_; });
}

}  // namespace testserver
