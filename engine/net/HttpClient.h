#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class Engine;

// The game's HTTP client. Send starts a request and returns its handle at once;
// Poll, called once per frame on the main thread, advances every transfer and
// finishes the ones that are done: it fills in their handles, then runs their
// callbacks in the order the requests were sent. No threads, no blocking.
class HttpClient final {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  // Requests still in flight end as Aborted; their callbacks do not run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A request with a bad address (not http/https, control characters) or a header
  // with a line break is never sent: it ends as RequestError on the next Poll, with a
  // warning. A negative or non-finite time-out is logged and treated as none. A body
  // larger than the request's maxBodyBytes ends it as TooLarge, whatever the transport.
  std::shared_ptr<HttpResponse> Send(HttpRequest request, Callback onDone = {});
  std::shared_ptr<HttpResponse> Get(std::string url, double timeoutSeconds = 0,
                                    Callback onDone = {});
  std::shared_ptr<HttpResponse> Post(std::string url, std::string body,
                                     std::vector<HttpHeader> headers = {},
                                     double timeoutSeconds = 0, Callback onDone = {});

  // Requests sent from a callback start at once and finish on a later Poll.
  // A Poll from inside a callback does nothing.
  void Poll();

  size_t pendingCount() const { return pending_.size(); }
  HttpTransport& transport() { return *transport_; }

 private:
  struct Pending {
    std::shared_ptr<HttpResponse> response;
    Callback onDone;
  };

  std::unique_ptr<HttpTransport> transport_;
  std::map<uint64_t, Pending> pending_;                    // by id, so by send order
  std::vector<std::pair<uint64_t, std::string>> refused_;  // end as RequestError on the next Poll
  uint64_t nextId_ = 1;
  bool polling_ = false;
};

// The process-wide client. The first call creates one over CurlTransport.
HttpClient& Http();
// Installs `client` as the process-wide one and returns the previous one (null if none
// was made yet). Null drops the current client; the next Http() makes a fresh curl one.
// Not from inside a callback of the client being replaced.
std::unique_ptr<HttpClient> SetHttp(std::unique_ptr<HttpClient> client);

// Polls engine::Http() in every frame's BeforeStart phase, so a reply that arrives is
// visible to that frame's Start, Update and routines. Returns the hook id
// (engine.RemoveFrameHook(id) detaches). Attach once per engine.
int AttachHttpToFrameLoop(Engine& engine);

}  // namespace engine
