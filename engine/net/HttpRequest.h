#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

// One request as the game describes it. An aggregate, so a call site can write
// Http().Send({.url = u, .method = HttpMethod::Post, .body = b, .timeoutSeconds = 15}).
// (Every member has an initializer so such partial lists stay free of warnings.)
struct HttpRequest {
  // Bodies above this are refused unless a request says otherwise.
  static constexpr size_t kDefaultMaxBodyBytes = size_t{16} * 1024 * 1024;

  std::string url{};  // "http://" or "https://" only; an https request is never redirected to http
  HttpMethod method = HttpMethod::Get;
  std::vector<HttpHeader> headers{};  // sent in this order; names and values hold no line breaks
  std::string body{};                 // raw bytes; sent with POST only
  double timeoutSeconds = 0;          // whole transfer; 0 means no time-out of its own
  // The most response body bytes taken, counted after decompression; past it the transfer stops
  // and the request fails as TooLarge with "response too large".
  size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

}  // namespace engine
