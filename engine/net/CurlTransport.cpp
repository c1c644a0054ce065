#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <climits>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      Log::Error(std::string("Failed to initialise 'libcurl': ") + curl_easy_strerror(code));
    }
  });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpTransportResult result;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    curl_slist_free_all(headerList);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->result.body.append(data, size * count);
  return size * count;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  std::vector<HttpHeader>& headers = transfer->result.headers;
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or a 100 Continue): keep only the last one's.
    headers.clear();
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!headers.empty()) {
      headers.back().value += ' ';
      headers.back().value += Trim(line);
    }
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
  }
  return size * count;
}

}  // namespace

struct CurlTransport::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
  std::vector<HttpTransportResult> failedToStart;  // reported by the next Poll
};

CurlTransport::CurlTransport() : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) Log::Error("Failed to create 'curl multi handle': out of memory");
}

CurlTransport::~CurlTransport() {
  for (auto& [easy, transfer] : impl_->transfers) {
    if (impl_->multi != nullptr) curl_multi_remove_handle(impl_->multi, easy);
  }
  impl_->transfers.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

void CurlTransport::Start(uint64_t id, const HttpRequest& request) {
  auto fail = [&](std::string why) {
    HttpTransportResult result;
    result.id = id;
    result.error = HttpTransportError::Connection;
    result.errorText = "Failed to start request '" + request.url + "': " + why;
    Log::Error(result.errorText);
    impl_->failedToStart.push_back(std::move(result));
  };
  if (impl_->multi == nullptr) return fail("no curl multi handle");

  auto transfer = std::make_unique<Transfer>();
  transfer->result.id = id;
  transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (easy == nullptr) return fail("curl_easy_init failed");

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  if (request.timeoutSeconds > 0) {
    const double ms = std::ceil(request.timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     ms >= static_cast<double>(LONG_MAX) ? LONG_MAX : static_cast<long>(ms));
  }
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }

  bool hasExpect = false;
  for (const HttpHeader& h : request.headers) {
    // "Name;" is curl's way to send a header with an empty value ("Name:" would drop it).
    const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
    curl_slist* grown = curl_slist_append(transfer->headerList, line.c_str());
    if (grown == nullptr) return fail("out of memory for headers");
    transfer->headerList = grown;
    if (curl_strequal(h.name.c_str(), "Expect") != 0) hasExpect = true;
  }
  if (!hasExpect && request.method == HttpMethod::Post) {
    // Larger bodies would otherwise wait for a 100 Continue that many servers never send.
    curl_slist* grown = curl_slist_append(transfer->headerList, "Expect:");
    if (grown == nullptr) return fail("out of memory for headers");
    transfer->headerList = grown;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

  const CURLMcode added = curl_multi_add_handle(impl_->multi, easy);
  if (added != CURLM_OK) return fail(curl_multi_strerror(added));
  impl_->transfers.emplace(easy, std::move(transfer));
}

void CurlTransport::Poll(std::vector<HttpTransportResult>& finished) {
  for (HttpTransportResult& r : impl_->failedToStart) finished.push_back(std::move(r));
  impl_->failedToStart.clear();
  if (impl_->multi == nullptr || impl_->transfers.empty()) return;

  int running = 0;
  const CURLMcode performed = curl_multi_perform(impl_->multi, &running);
  if (performed != CURLM_OK) {
    Log::Error(std::string("Failed to advance 'curl transfers': ") +
               curl_multi_strerror(performed));
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = impl_->transfers.find(easy);
    if (it == impl_->transfers.end()) continue;
    Transfer& transfer = *it->second;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.result.status = status;
    if (code != CURLE_OK) {
      transfer.result.error = code == CURLE_OPERATION_TIMEDOUT ? HttpTransportError::TimedOut
                                                               : HttpTransportError::Connection;
      transfer.result.errorText =
          transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
    }
    finished.push_back(std::move(transfer.result));
    curl_multi_remove_handle(impl_->multi, easy);
    impl_->transfers.erase(it);
  }
}

}  // namespace engine
