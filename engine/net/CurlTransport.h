#pragma once

#include <memory>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

// HTTP over libcurl's multi interface: Start adds an easy handle, Poll runs
// curl_multi_perform once and collects the finished transfers, so nothing waits.
// TLS peer and host verification are always on; there is no switch to turn them off.
// Redirects are followed (http and https only, at most 10).
class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(uint64_t id, const HttpRequest& request) override;
  void Poll(std::vector<HttpTransportResult>& finished) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
