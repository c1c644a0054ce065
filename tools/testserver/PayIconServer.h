#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/testserver/TestServer.h"

namespace testserver {

// The pay channels' icon host for tests: GET "/icons/<name>.png" over TLS (the TestServer's own
// certificate, which a client must be told to trust) answers the PNG set for the name, else 404.
class PayIconServer final {
 public:
  PayIconServer();
  void Start() { server_.Start(); }
  void Stop() { server_.Stop(); }
  // "127.0.0.1:<port>": an h5_host.
  std::string host() const;
  TestServer& server() { return server_; }
  // The icon "<name>.png" becomes these bytes.
  void SetIcon(const std::string& name, std::string png);
  int requests() const;

  // A PNG of one colour (8-bit RGB, no alpha).
  static std::string SolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> icons_;
  int requests_ = 0;
  TestServer server_{TestServer::Scheme::Tls};  // last: its threads stop first
};

}  // namespace testserver
