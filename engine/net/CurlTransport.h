#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

struct CurlTransportOptions {
  // A PEM file of the certificates to trust instead of the system's (verification stays on).
  std::string caFile{};
  // A PEM file of certificates trusted besides the system's (or besides caFile). One that cannot
  // be read is left out with a warning.
  std::string extraCaFile{};
};

// The options of the client that engine::Http() makes on first use (the program sets them from
// its configuration before any request).
void SetDefaultCurlOptions(CurlTransportOptions options);
const CurlTransportOptions& DefaultCurlOptions();

// HTTP over libcurl's multi interface: Start adds an easy handle, Poll runs
// curl_multi_perform once and collects the finished transfers, so nothing waits.
// TLS peer and host verification are always on; there is no switch to turn them off.
// Redirects are followed (at most 10): from http to http or https, from https to https only,
// so a request that starts on https fails rather than go on in plain text.
//
// Bodies: "Accept-Encoding: gzip" is asked for and a gzip body is inflated here rather than by
// curl, at most kInflateBytesPerPoll per Poll across all transfers, so a small compressed body
// that inflates to gigabytes never holds up a frame; a transfer whose undecoded backlog is full
// is paused until the backlog drains. Every body is counted, after decompression, against its
// request's maxBodyBytes; past it the transfer stops and fails as TooLarge.
class CurlTransport final : public HttpTransport {
 public:
  static constexpr size_t kInflateBytesPerPoll = size_t{256} << 10;
  static constexpr size_t kBacklogBytes = size_t{256} << 10;

  CurlTransport();
  explicit CurlTransport(CurlTransportOptions options);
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
