/*
 * Answers HTTP requests from a script instead of the network. Start only records a request; Poll
 * later turns each pending one whose URL is not held into a result, asking ReplyFor for the reply
 * at that moment. ScopedFakeHttp puts such a transport under the process-wide client and restores
 * the former client when it ends.
 */
#include "engine/net/FakeHttpTransport.h"

#include <utility>

namespace engine {

FakeHttpReply FakeHttpReply::Text(std::string body, long status, std::vector<HttpHeader> headers) {
  FakeHttpReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.headers = std::move(headers);
  return reply;
}

FakeHttpReply FakeHttpReply::ConnectionFailure(std::string errorText) {
  FakeHttpReply reply;
  reply.status = 0;
  reply.error = HttpTransportError::Connection;
  reply.errorText = std::move(errorText);
  return reply;
}

FakeHttpReply FakeHttpReply::Timeout(std::string errorText) {
  FakeHttpReply reply;
  reply.status = 0;
  reply.error = HttpTransportError::TimedOut;
  reply.errorText = std::move(errorText);
  return reply;
}

void FakeHttpTransport::SetReply(const std::string& url, FakeHttpReply reply) {
  replies_[url] = std::move(reply);
}

void FakeHttpTransport::QueueReply(const std::string& url, FakeHttpReply reply) {
  queued_[url].push_back(std::move(reply));
}

void FakeHttpTransport::Hold(const std::string& url) { held_.insert(url); }

void FakeHttpTransport::Release(const std::string& url) { held_.erase(url); }

const HttpRequest& FakeHttpTransport::lastRequest() const {
  // Gives the reference something to bind to before the first Start. A reference into sent_ is
  // good only until the next Start, which may move the vector's elements.
  static const HttpRequest none;
  return sent_.empty() ? none : sent_.back().request;
}

void FakeHttpTransport::Start(uint64_t id, const HttpRequest& request) {
  // Two copies on purpose: Poll moves entries out of pending_, while sent_ keeps the full history.
  sent_.push_back({id, request});
  pending_.push_back({id, request});
}

FakeHttpReply FakeHttpTransport::ReplyFor(const std::string& url) {
  // A drained queue stays in the map, so finding the URL is not enough.
  if (auto q = queued_.find(url); q != queued_.end() && !q->second.empty()) {
    FakeHttpReply reply = std::move(q->second.front());
    q->second.pop_front();
    return reply;
  }
  // Copied, not moved, so the standing reply can serve again.
  if (auto r = replies_.find(url); r != replies_.end()) return r->second;
  return FakeHttpReply::ConnectionFailure("No reply scripted for '" + url + "'");
}

void FakeHttpTransport::Poll(std::vector<HttpTransportResult>& finished) {
  // Held requests keep their order: with A, B, C pending and B held, A and C finish and B remains.
  std::vector<Sent> stillPending;
  for (Sent& s : pending_) {
    if (held_.contains(s.request.url)) {
      stillPending.push_back(std::move(s));
      continue;
    }
    FakeHttpReply reply = ReplyFor(s.request.url);
    HttpTransportResult result;
    result.id = s.id;
    result.status = reply.status;
    result.body = std::move(reply.body);
    result.headers = std::move(reply.headers);
    result.error = reply.error;
    result.errorText = std::move(reply.errorText);
    finished.push_back(std::move(result));
  }
  pending_ = std::move(stillPending);
}

ScopedFakeHttp::ScopedFakeHttp() {
  auto fake = std::make_unique<FakeHttpTransport>();
  // Taken before the move below, which leaves the local pointer null.
  fake_ = fake.get();
  previous_ = SetHttp(std::make_unique<HttpClient>(std::move(fake)));
}

// The fake's client comes back as a discarded return value and dies here, so its unfinished
// requests end as Aborted and references from fake() dangle.
ScopedFakeHttp::~ScopedFakeHttp() { SetHttp(std::move(previous_)); }

}  // namespace engine
