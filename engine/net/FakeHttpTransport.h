#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"

namespace engine {

// A scripted reply of FakeHttpTransport.
struct FakeHttpReply {
  long status = 200;
  std::string body;
  std::vector<HttpHeader> headers;
  HttpTransportError error = HttpTransportError::None;
  std::string errorText;

  static FakeHttpReply Text(std::string body, long status = 200,
                            std::vector<HttpHeader> headers = {});
  static FakeHttpReply ConnectionFailure(std::string errorText);
  static FakeHttpReply Timeout(std::string errorText = "Operation timed out");
};

// A transport for tests: replies come from a script per URL, every request is
// recorded, and a URL can be held so its requests stay pending frame after frame.
// A request finishes on the first Poll after it started (or after its URL is
// released); the reply is picked at that moment, so a test may script it late.
// Unscripted URLs fail as a connection error naming the URL.
class FakeHttpTransport final : public HttpTransport {
 public:
  struct Sent {
    uint64_t id;
    HttpRequest request;
  };

  // Every later finish on `url` gets `reply`, until replaced.
  void SetReply(const std::string& url, FakeHttpReply reply);
  // The next finish on `url` gets `reply`; queued replies go first, in order.
  void QueueReply(const std::string& url, FakeHttpReply reply);
  // Requests on `url`, pending or new, do not finish until Release(url).
  void Hold(const std::string& url);
  void Release(const std::string& url);

  const std::vector<Sent>& sent() const { return sent_; }  // in start order
  const HttpRequest& lastRequest() const;                  // an empty one before any
  size_t pendingCount() const { return pending_.size(); }

  void Start(uint64_t id, const HttpRequest& request) override;
  void Poll(std::vector<HttpTransportResult>& finished) override;

 private:
  FakeHttpReply ReplyFor(const std::string& url);

  std::map<std::string, FakeHttpReply> replies_;
  std::map<std::string, std::deque<FakeHttpReply>> queued_;
  std::set<std::string> held_;
  std::vector<Sent> sent_;
  std::vector<Sent> pending_;
};

// Installs a client over a fresh FakeHttpTransport as engine::Http() for the scope,
// and puts the previous client back after.
class ScopedFakeHttp final {
 public:
  ScopedFakeHttp();
  ~ScopedFakeHttp();
  ScopedFakeHttp(const ScopedFakeHttp&) = delete;
  ScopedFakeHttp& operator=(const ScopedFakeHttp&) = delete;

  FakeHttpTransport& fake() { return *fake_; }
  FakeHttpTransport* operator->() { return fake_; }
  HttpClient& client() { return Http(); }

 private:
  FakeHttpTransport* fake_;  // owned by the installed client
  std::unique_ptr<HttpClient> previous_;
};

}  // namespace engine
