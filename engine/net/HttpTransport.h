#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

enum class HttpTransportError { None, Connection, TimedOut, TooLarge };

// What a transport reports for one finished transfer. The client turns it into the
// caller's view (an HTTP error status becomes an error there, not here).
struct HttpTransportResult {
  uint64_t id = 0;
  long status = 0;  // 0 when no status line arrived
  std::string body;
  std::vector<HttpHeader> headers;  // the last response's headers, in arrival order
  HttpTransportError error = HttpTransportError::None;
  std::string errorText;  // set when error != None
};

// Moves bytes for HttpClient. Designed for inheritance: CurlTransport for the game,
// FakeHttpTransport for tests. Both run on the main thread and never block.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Begins a transfer. The request arrives validated. Its result comes out of a later
  // Poll, never out of Start itself, so no callback can run inside a Send.
  virtual void Start(uint64_t id, const HttpRequest& request) = 0;
  // Advances the transfers without waiting and appends the finished ones to `finished`.
  virtual void Poll(std::vector<HttpTransportResult>& finished) = 0;
};

}  // namespace engine
