/*
 * Sends requests through a transport and hands back their outcomes when polled. Send files every
 * request in pending_ under a rising id, then either starts it or, when CheckRequest objects,
 * notes it in refused_. Poll gathers both kinds, fills in their handles and only then runs
 * callbacks. Http and SetHttp work on one shared client slot, and the frame hook polls whichever
 * client is in it at that moment.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/net/CurlTransport.h"

namespace engine {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool HoldsControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; as
    // unsigned they pass.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return true;
  }
  return false;
}

bool IsHeaderNameCharacter(char c) {
  // The token characters of HTTP field names.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Empty when the request may be sent, else why not.
std::string CheckRequest(const HttpRequest& request) {
  if (request.url.empty()) return "the address is empty";
  if (!StartsWithIgnoringCase(request.url, "http://") &&
      !StartsWithIgnoringCase(request.url, "https://")) {
    return "only http and https addresses are allowed";
  }
  if (HoldsControlCharacter(request.url) || request.url.find(' ') != std::string::npos) {
    return "the address holds a space or control character";
  }
  for (const HttpHeader& h : request.headers) {
    if (h.name.empty()) return "a header has no name";
    for (char c : h.name) {
      if (!IsHeaderNameCharacter(c)) return "header name '" + h.name + "' is not a token";
    }
    // A line break in a value would let it smuggle in headers of its own.
    for (char c : h.value) {
      if (c == '\r' || c == '\n' || c == '\0') {
        return "header '" + h.name + "' holds a line break or NUL";
      }
    }
  }
  return {};
}

struct ClientSlot {
  std::unique_ptr<HttpClient> client;
};
std::unique_ptr<HttpClient>& GlobalClient() { return RunState<ClientSlot>().client; }

}  // namespace

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)) {}

HttpClient::~HttpClient() {
  // Callers may still share these handles, so each is given a final state before the client lets
  // go of it.
  for (auto& [id, pending] : pending_) {
    pending.response->Fail(HttpResult::Aborted, "Request aborted");
  }
  pending_.clear();
  // The transport goes next and drops its transfers without reporting them.
}

std::shared_ptr<HttpResponse> HttpClient::Send(HttpRequest request, Callback onDone) {
  // The finite test is needed as well: NaN < 0 is false, so the comparison alone would let NaN
  // through.
  if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds < 0) {
    Log::Warning("Failed to use time-out of request '" + Printable(request.url) + "': " +
                 std::to_string(request.timeoutSeconds) + " is not a number of seconds >= 0");
    request.timeoutSeconds = 0;
  }
  const uint64_t id = nextId_++;
  // Must run before the request is moved into the response on the next line; from there on it is
  // read through response->request().
  std::string problem = CheckRequest(request);
  auto response = std::make_shared<HttpResponse>(std::move(request));
  // Refused requests are filed too, so they count as pending and their callbacks run from Poll,
  // never from inside Send.
  pending_.emplace(id, Pending{response, std::move(onDone)});
  if (!problem.empty()) {
    // The refused address may hold line breaks: quote it so it cannot forge log lines.
    std::string text =
        "Failed to send request '" + Printable(response->request().url) + "': " + problem;
    Log::Warning(text);
    refused_.emplace_back(id, std::move(text));
    return response;
  }
  // Passes the response's own copy of the request, which pending_ keeps alive until the request is
  // finished, even if the caller drops the handle.
  transport_->Start(id, response->request());
  return response;
}

std::shared_ptr<HttpResponse> HttpClient::Get(std::string url, double timeoutSeconds,
                                              Callback onDone) {
  return Send({.url = std::move(url), .method = HttpMethod::Get, .timeoutSeconds = timeoutSeconds},
              std::move(onDone));
}

std::shared_ptr<HttpResponse> HttpClient::Post(std::string url, std::string body,
                                               std::vector<HttpHeader> headers,
                                               double timeoutSeconds, Callback onDone) {
  return Send({.url = std::move(url),
               .method = HttpMethod::Post,
               .headers = std::move(headers),
               .body = std::move(body),
               .timeoutSeconds = timeoutSeconds},
              std::move(onDone));
}

void HttpClient::Poll() {
  if (polling_) return;
  polling_ = true;
  // Clears the flag on every way out, including an exception from a callback, which would
  // otherwise leave later Polls doing nothing.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{polling_};

  std::vector<HttpTransportResult> finished;
  transport_->Poll(finished);

  // Take every finished request out first, so callbacks see a consistent client
  // (pendingCount, new Sends) and run in send order.
  std::vector<std::pair<uint64_t, Pending>> done;
  for (auto& [id, problem] : refused_) {
    auto it = pending_.find(id);
    if (it == pending_.end()) continue;
    it->second.response->Fail(HttpResult::RequestError, std::move(problem));
    done.emplace_back(id, std::move(it->second));
    pending_.erase(it);
  }
  // Cleared before any callback runs: a callback may send another bad request, and that entry has
  // to last until the next Poll.
  refused_.clear();
  for (HttpTransportResult& result : finished) {
    auto it = pending_.find(result.id);
    if (it == pending_.end()) continue;  // not ours, or reported twice
    // Whatever the transport, no caller gets more than it asked to take.
    if (result.error == HttpTransportError::None &&
        result.body.size() > it->second.response->request().maxBodyBytes) {
      // A body of exactly maxBodyBytes passes: with a limit of 10, 10 bytes are accepted and 11
      // fail. A result that already carries an error keeps it.
      result.error = HttpTransportError::TooLarge;
    }
    // Fills in the handle now, so by the time the first callback runs, every request finished in
    // this Poll can be read.
    it->second.response->Finish(std::move(result));
    done.emplace_back(it->first, std::move(it->second));
    pending_.erase(it);
  }
  // Refused requests were added first and the others in the transport's order. Ids rise with each
  // Send, so sorting by id restores send order: 3, 2, 1 becomes 1, 2, 3.
  std::sort(done.begin(), done.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // The entries now belong to this local list, so a callback can call Send and change pending_
  // without disturbing the loop. They also keep each response alive while its callback runs.
  for (auto& [id, pending] : done) {
    if (pending.onDone) pending.onDone(*pending.response);
  }
}

HttpClient& Http() {
  std::unique_ptr<HttpClient>& client = GlobalClient();
  if (!client) {
    // The default options are read only here, so changing them later does not affect a client that
    // already exists.
    client = std::make_unique<HttpClient>(std::make_unique<CurlTransport>(DefaultCurlOptions()));
  }
  return *client;
}

std::unique_ptr<HttpClient> SetHttp(std::unique_ptr<HttpClient> client) {
  // The old client is handed over alive, with its requests still pending; they are aborted only if
  // the caller destroys it.
  return std::exchange(GlobalClient(), std::move(client));
}

int AttachHttpToFrameLoop(Engine& engine) {
  // Through Http() each frame, not a captured client, so an installed fake takes over.
  return engine.AddFrameHook(FramePhase::BeforeStart, [] { Http().Poll(); });
}

}  // namespace engine
