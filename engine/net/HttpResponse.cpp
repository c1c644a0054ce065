/*
 * Turns a transport's report of a finished transfer into the state a caller reads from its handle.
 * Finish takes over status, body and headers, then maps the transport's error to an HttpResult and
 * an error text, with Fail setting both for transport errors. Once the result leaves InProgress,
 * isDone() turns true.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// The size test has to come first: std::equal gets no end for b and would read past a shorter one.
// The casts are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const HttpHeader& h : headers_) {
    if (EqualsIgnoringCase(h.name, name)) return h.value;
  }
  return std::nullopt;
}

void HttpResponse::Finish(HttpTransportResult&& result) {
  // These move over before the error is looked at, so a timed-out transfer still shows whatever
  // status, headers and partial body were reported.
  status_ = result.status;
  text_ = std::move(result.body);
  headers_ = std::move(result.headers);
  switch (result.error) {
    case HttpTransportError::None:
      // For example, 204 gives Success, while 404 gives ProtocolError with the body still in
      // text().
      if (status_ >= 200 && status_ < 300) {
        result_ = HttpResult::Success;
        error_.clear();
      } else {
        // A reply with an error status is a failure, whatever its body says.
        result_ = HttpResult::ProtocolError;
        error_ = "HTTP " + std::to_string(status_);
      }
      return;
    case HttpTransportError::Connection:
      Fail(HttpResult::ConnectionError,
           result.errorText.empty() ? "Connection failed" : std::move(result.errorText));
      return;
    case HttpTransportError::TimedOut:
      Fail(HttpResult::TimedOut,
           result.errorText.empty() ? "Request timed out" : std::move(result.errorText));
      return;
    case HttpTransportError::TooLarge:
      // A cut-off body is no answer: nothing of it is handed on.
      text_.clear();
      Fail(HttpResult::TooLarge, "response too large");
      return;
  }
}

void HttpResponse::Fail(HttpResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
}

const char* ToString(HttpResult result) {
  switch (result) {
    case HttpResult::InProgress:
      return "InProgress";
    case HttpResult::Success:
      return "Success";
    case HttpResult::ProtocolError:
      return "ProtocolError";
    case HttpResult::ConnectionError:
      return "ConnectionError";
    case HttpResult::TimedOut:
      return "TimedOut";
    case HttpResult::TooLarge:
      return "TooLarge";
    case HttpResult::RequestError:
      return "RequestError";
    case HttpResult::Aborted:
      return "Aborted";
  }
  // Reached only by a value that matches no enumerator.
  return "?";
}

}  // namespace engine
