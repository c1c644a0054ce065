#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace engine {

enum class HttpResult {
  InProgress,
  Success,          // transport ok and a 2xx status
  ProtocolError,    // a reply came, with a status outside 2xx
  ConnectionError,  // no usable reply: refused, unresolved, TLS failure, broken transfer
  TimedOut,         // the request's time-out ran out
  TooLarge,         // the body grew past the request's maxBodyBytes; error() "response too large"
  RequestError,     // refused before sending: bad address or header
  Aborted,          // the client went away before the transfer finished
};

// The caller's handle on one request. HttpClient fills it in during Poll; until then
// isDone() is false, so a routine can wait on it frame by frame.
class HttpResponse final {
 public:
  explicit HttpResponse(HttpRequest request) : request_(std::move(request)) {}

  const HttpRequest& request() const { return request_; }
  bool isDone() const { return result_ != HttpResult::InProgress; }
  HttpResult result() const { return result_; }
  bool succeeded() const { return result_ == HttpResult::Success; }
  long status() const { return status_; }            // 0 when no status line arrived
  const std::string& text() const { return text_; }  // the body, also on an error status
  // Empty on success; "HTTP 404" for an error status; else the transport's text.
  const std::string& error() const { return error_; }
  const std::vector<HttpHeader>& headers() const { return headers_; }
  // First response header with this name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;

 private:
  friend class HttpClient;
  void Finish(HttpTransportResult&& result);
  void Fail(HttpResult result, std::string error);

  HttpRequest request_;
  HttpResult result_ = HttpResult::InProgress;
  long status_ = 0;
  std::string text_;
  std::string error_;
  std::vector<HttpHeader> headers_;
};

const char* ToString(HttpResult result);

}  // namespace engine
