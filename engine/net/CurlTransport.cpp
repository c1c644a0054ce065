/*
 * Runs HTTP requests on one curl multi handle that advances only inside Poll, which also hands
 * back the results. Start sets up an easy handle whose callbacks write into a Transfer, and the
 * first body bytes fix the coding from the headers gathered by then. Plain bodies go straight into
 * the result; gzip bodies go into a backlog that Poll inflates under a shared budget, with curl
 * paused while the backlog is full. A transfer ends by curl's result or by a verdict of its own,
 * which takes precedence, and failed starts wait in a list for the next Poll.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  // A failure is logged once and not tried again, because call_once counts the call as done.
  std::call_once(once, [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      Log::Error(std::string("Failed to initialise 'libcurl': ") + curl_easy_strerror(code));
    }
  });
}

// The result points into the caller's text and must not outlive it. Line ends are cut only at the
// back, where header lines carry them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t);
         });
}

struct Transfer {
  // Unknown lasts until the first body bytes; a response without a body keeps it and is treated as
  // not gzip.
  enum class Coding { Unknown, Identity, Gzip };

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpTransportResult result;
  // curl writes here during the transfer, so the buffer has to live as long as the easy handle.
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::string url;
  bool https = false;
  // The most bytes the body may have, counted after inflating for gzip.
  size_t limit = 0;

  bool curlDone = false;  // curl is through with it and it left the multi handle
  CURLcode code = CURLE_OK;
  // Our own verdict on the body; once set the transfer ends with it.
  HttpTransportError verdict = HttpTransportError::None;
  std::string verdictText;

  Coding coding = Coding::Unknown;
  std::string compressed;  // received, not inflated yet
  // The inflated body in blocks, so that growing it never copies what came before (a body that
  // grows by megabytes a frame would otherwise pay for each doubling); joined once, at the end.
  std::vector<std::string> inflated;
  size_t inflatedBytes = 0;
  // Set when OnBody turns data away, cleared when Poll lets curl go on.
  bool paused = false;
  // zlib's state points back at this struct and curl holds the Transfer's address, so a Transfer
  // must not move; a unique_ptr keeps it in place.
  z_stream zs{};
  bool zStarted = false;
  bool zEnded = true;  // between gzip members (or before the first)

  // Expects the easy handle to be off the multi handle: Poll and the transport's destructor remove
  // it first, and a failed Start has not added it.
  ~Transfer() {
    if (zStarted) inflateEnd(&zs);
    curl_slist_free_all(headerList);
    if (easy != nullptr) curl_easy_cleanup(easy);
  }

  void Refuse(HttpTransportError error, std::string text) {
    // The first reason stands; later ones, often its consequences, are dropped.
    if (verdict != HttpTransportError::None) return;
    verdict = error;
    verdictText = std::move(text);
  }
  bool TooLargeWith(size_t more) const {
    // Subtracting avoids the overflow that adding the sizes could cause near the top of size_t. It
    // needs the body to be within the limit already, which holds because each append is checked
    // first. With a limit of 100 and 90 bytes held, 10 more pass and 11 do not.
    return more > limit - (coding == Coding::Gzip ? inflatedBytes : result.body.size());
  }
  void AppendInflated(const char* data, size_t n) {
    constexpr size_t kBlockBytes = size_t{1} << 20;
    // A piece is never split, so a block may stay a little short of full. Inflate passes at most
    // 65536 bytes, which a new block can take without growing.
    if (inflated.empty() || inflated.back().size() + n > kBlockBytes) {
      inflated.emplace_back();
      inflated.back().reserve(kBlockBytes);
    }
    inflated.back().append(data, n);
    inflatedBytes += n;
  }
  void JoinInflated() {
    // Reserving the known total makes the join a single allocation.
    result.body.reserve(inflatedBytes);
    for (const std::string& block : inflated) result.body += block;
    inflated.clear();
  }

  // The body's coding, from the headers of the response it belongs to.
  void PickCoding() {
    coding = Coding::Identity;
    for (const HttpHeader& h : result.headers) {
      // The prefix test alone would also accept longer names; 16 is the length of
      // "content-encoding".
      if (!StartsWithIgnoringCase(h.name, "content-encoding") || h.name.size() != 16) continue;
      std::string value = h.value;
      for (char& c : value)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // Only a single coding is understood: a list such as "gzip, br" equals none of these names
      // and is refused.
      if (value == "gzip" || value == "x-gzip") {
        coding = Coding::Gzip;
      } else if (!value.empty() && value != "identity") {
        Refuse(HttpTransportError::Connection, "Failed to decode response of '" + url +
                                                   "': unsupported content encoding '" +
                                                   Printable(h.value) + "'");
      }
    }
  }

  // Inflates from the backlog until the budget is spent or the backlog is empty.
  void Inflate(size_t& budget) {
    if (!zStarted) {
      // 15 is zlib's largest window, and the added 16 makes it expect a gzip wrapper instead of
      // its own.
      if (inflateInit2(&zs, 15 + 16) != Z_OK) {
        Refuse(HttpTransportError::Connection,
               "Failed to decode response of '" + url + "': zlib would not start");
        return;
      }
      zStarted = true;
    }
    // Set on each call, because the string may have been moved or shortened since the last one.
    zs.next_in = reinterpret_cast<Bytef*>(compressed.data());
    zs.avail_in = static_cast<uInt>(compressed.size());
    char out[65536];
    while (budget > 0 && zs.avail_in > 0 && verdict == HttpTransportError::None) {
      if (zEnded) {
        // Any bytes after a finished member are read as a new one, so trailing data that is not
        // gzip fails the body.
        inflateReset(&zs);  // the next gzip member: a body may hold several
        zEnded = false;
      }
      zs.next_out = reinterpret_cast<Bytef*>(out);
      // Capping the output by the budget keeps one call from overrunning it: with 1000 bytes left,
      // at most 1000 come out.
      zs.avail_out = static_cast<uInt>(std::min(sizeof out, budget));
      const int rc = inflate(&zs, Z_NO_FLUSH);
      const size_t produced = static_cast<size_t>(reinterpret_cast<char*>(zs.next_out) - out);
      if (TooLargeWith(produced)) {
        Refuse(HttpTransportError::TooLarge, "response too large");
        break;
      }
      AppendInflated(out, produced);
      // Charges at least 1, so input that yields no output still uses up budget and the loop must
      // end.
      budget -= std::min(budget, std::max<size_t>(produced, 1));
      // Z_BUF_ERROR only means that the given buffers allowed no further progress, so it is
      // accepted when bytes came out.
      if (rc == Z_STREAM_END) {
        zEnded = true;
      } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && produced > 0)) {
        Refuse(HttpTransportError::Connection, "Failed to decode response of '" + url + "': " +
                                                   (zs.msg != nullptr ? zs.msg : "not gzip data"));
      }
    }
    // What zlib has not read stays for the next Poll: of 1000 bytes with 300 left over, the first
    // 700 go.
    compressed.erase(0, compressed.size() - zs.avail_in);
  }

  // Finished: curl is done and nothing is left to inflate, or we stopped it.
  bool IsFinished() const {
    if (verdict != HttpTransportError::None) return true;
    if (!curlDone) return false;
    // A gzip transfer that curl has completed can stay for several Polls until its backlog is
    // empty; after a curl error the rest is not waited for.
    return code != CURLE_OK || coding != Coding::Gzip || compressed.empty();
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The headers are complete once body bytes arrive, so this is the earliest point at which the
  // coding can be settled.
  if (transfer->coding == Transfer::Coding::Unknown) transfer->PickCoding();
  if (transfer->verdict != HttpTransportError::None) return 0;  // ends the transfer
  if (transfer->coding == Transfer::Coding::Gzip) {
    // Inflated in Poll under a budget; while the backlog is full curl holds this data back.
    if (transfer->compressed.size() >= CurlTransport::kBacklogBytes) {
      // Nothing is stored here, because curl delivers the same bytes again after the pause. The
      // size is checked before appending, so the backlog can pass the mark by one delivery.
      transfer->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    transfer->compressed.append(data, n);
    return n;
  }
  if (transfer->TooLargeWith(n)) {
    transfer->Refuse(HttpTransportError::TooLarge, "response too large");
    return 0;
  }
  transfer->result.body.append(data, n);
  return n;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  std::vector<HttpHeader>& headers = transfer->result.headers;
  if (line.starts_with("HTTP/")) {
    // A new response begins (after a redirect or a 100 Continue): keep only the last one's.
    headers.clear();
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    // A line that starts with a blank continues the value above: "one" followed by " two" becomes
    // "one two".
    if (!headers.empty()) {
      headers.back().value += ' ';
      headers.back().value += Trim(line);
    }
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Only the first colon splits, so a value like a:b stays whole. The blank line that ends the
    // headers has no colon and adds nothing.
    headers.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
  }
  // Any other count would make curl abort the transfer.
  return size * count;
}

// The whole PEM text of a file; none when it cannot be read.
std::optional<std::string> ReadPem(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

// curl's own CA bundle path (the system's), as a handle starts with it.
std::string DefaultCaBundle() {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return {};
  char* path = nullptr;
  std::string out;
  if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &path) == CURLE_OK && path) out = path;
  curl_easy_cleanup(easy);
  return out;
}

CurlTransportOptions& DefaultOptions() {
  // Built on first use, so it is ready even for code that runs during static initialisation.
  static CurlTransportOptions options;
  return options;
}

}  // namespace

void SetDefaultCurlOptions(CurlTransportOptions options) { DefaultOptions() = std::move(options); }
const CurlTransportOptions& DefaultCurlOptions() { return DefaultOptions(); }

struct CurlTransport::Impl {
  CURLM* multi = nullptr;
  CurlTransportOptions options;
  // Handed to curl without a copy, so it must not change after construction and must outlive every
  // transfer.
  std::string caBlob;  // the trusted certificates when an extra file is added
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers;  // by id, so inflated in send order
  std::vector<HttpTransportResult> failedToStart;           // reported by the next Poll
};

CurlTransport::CurlTransport() : CurlTransport(CurlTransportOptions{}) {}

CurlTransport::CurlTransport(CurlTransportOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  InitCurlOnce();
  if (!impl_->options.extraCaFile.empty()) {
    // The extra certificates add to a base and do not replace it, so the base has to be found
    // first. If the extra file cannot be read, caBlob stays empty and Start uses caFile or curl's
    // default.
    const std::string base =
        impl_->options.caFile.empty() ? DefaultCaBundle() : impl_->options.caFile;
    const std::optional<std::string> extra = ReadPem(impl_->options.extraCaFile);
    if (!extra) {
      Log::Warning("Failed to read the extra CA file '" + Printable(impl_->options.extraCaFile) +
                   "': it is left out");
    } else {
      const std::optional<std::string> system = base.empty() ? std::string() : ReadPem(base);
      // The newline keeps the last line of one PEM text from running into the first of the next. A
      // base that cannot be read adds nothing.
      impl_->caBlob = system.value_or("") + "\n" + *extra;
    }
  }
  // Without a multi handle the object still works as a transport whose every Start ends in an
  // error result.
  impl_->multi = curl_multi_init();
  if (impl_->multi == nullptr) Log::Error("Failed to create 'curl multi handle': out of memory");
}

CurlTransport::~CurlTransport() {
  // curl wants this order: easy handles leave the multi handle, then are cleaned up with their
  // transfers, and the multi handle goes last. Requests still running get no result.
  for (auto& [id, transfer] : impl_->transfers) {
    if (impl_->multi != nullptr && !transfer->curlDone)
      curl_multi_remove_handle(impl_->multi, transfer->easy);
  }
  impl_->transfers.clear();
  if (impl_->multi != nullptr) curl_multi_cleanup(impl_->multi);
}

void CurlTransport::Start(uint64_t id, const HttpRequest& request) {
  // Failures take the same way back as results, through Poll, so the caller has one place to learn
  // how an id ended.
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
  transfer->url = Printable(request.url);
  transfer->https = StartsWithIgnoringCase(request.url, "https://");
  transfer->limit = request.maxBodyBytes;
  transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (easy == nullptr) return fail("curl_easy_init failed");

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Once on https, a redirect may not take the request (and its answer) to plain text.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, transfer->https ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // The blob comes first because it already contains the text of caFile.
  if (!impl_->caBlob.empty()) {
    curl_blob blob{impl_->caBlob.data(), impl_->caBlob.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
  } else if (!impl_->options.caFile.empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, impl_->options.caFile.c_str());
  }
  // Keeps curl from using signals for its timeouts, which does not go well with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Asked for, but inflated by us under a budget (see the class comment), never by curl.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  if (request.timeoutSeconds > 0) {
    // Rounded up because curl reads 0 as no timeout: 0.0004 s becomes 1 ms, not 0. The clamp below
    // avoids casting a value that a long cannot hold.
    const double ms = std::ceil(request.timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     ms >= static_cast<double>(LONG_MAX) ? LONG_MAX : static_cast<long>(ms));
  }
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size must be set before the copy is asked for; otherwise curl would measure the body as
    // a C string and stop at a zero byte. The copy lets the request go away after Start.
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
    // A failed append returns null and leaves the old list alone, so the list is replaced only
    // after the check and is still freed by the Transfer.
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
  impl_->transfers.emplace(id, std::move(transfer));
}

void CurlTransport::Poll(std::vector<HttpTransportResult>& finished) {
  // Results are added to what the caller's vector already holds.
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
    // Copied now, because the message is no longer valid once its handle is removed from the multi
    // handle.
    const CURLcode code = message->data.result;
    curl_multi_remove_handle(impl_->multi, easy);
    for (auto& [id, transfer] : impl_->transfers) {
      if (transfer->easy != easy) continue;
      transfer->curlDone = true;
      transfer->code = code;
      break;
    }
  }

  // Inflate under one budget for all, then let paused transfers take more.
  size_t budget = kInflateBytesPerPoll;
  // The map goes by id, so low ids are served first; one large body can use the whole budget, and
  // the others keep their backlog for a later Poll.
  for (auto& [id, transfer] : impl_->transfers) {
    Transfer& t = *transfer;
    if (t.verdict == HttpTransportError::None && t.coding == Transfer::Coding::Gzip &&
        !t.compressed.empty() && budget > 0)
      t.Inflate(budget);
    if (t.verdict == HttpTransportError::None && t.paused && !t.curlDone &&
        t.compressed.size() < kBacklogBytes) {
      // Cleared before the call, since curl may run OnBody inside it and set the flag again.
      t.paused = false;
      curl_easy_pause(t.easy, CURLPAUSE_CONT);  // may hand over held data at once
    }
  }

  for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
    Transfer& t = *it->second;
    if (!t.IsFinished()) {
      ++it;
      continue;
    }
    // Must happen before the erase below, which cleans up the easy handle.
    if (!t.curlDone) curl_multi_remove_handle(impl_->multi, t.easy);  // stopped by us
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.result.status = status;
    // curl is content and the backlog is empty, yet the last member has not reached its end: the
    // body was cut short.
    if (t.verdict == HttpTransportError::None && t.code == CURLE_OK &&
        t.coding == Transfer::Coding::Gzip && !t.zEnded) {
      t.Refuse(HttpTransportError::Connection,
               "Failed to decode response of '" + t.url + "': the gzip body ends early");
    }
    // Also runs after a curl error, so the part inflated so far goes along with it, as a plain
    // body's part does.
    if (t.verdict == HttpTransportError::None && t.coding == Transfer::Coding::Gzip)
      t.JoinInflated();
    // Checked before curl's code, because turning data away in OnBody makes curl report a write
    // error that would hide the real reason.
    if (t.verdict != HttpTransportError::None) {
      t.result.error = t.verdict;
      t.result.errorText = std::move(t.verdictText);
    } else if (t.code == CURLE_UNSUPPORTED_PROTOCOL && t.https) {
      const char* target = nullptr;
      curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &target);
      t.result.error = HttpTransportError::Connection;
      t.result.errorText = "Failed to follow a redirect of '" + t.url + "' to '" +
                           Printable(target != nullptr ? target : "") +
                           "': a request that starts on https may only be redirected to https";
    } else if (t.code != CURLE_OK) {
      t.result.error = t.code == CURLE_OPERATION_TIMEDOUT ? HttpTransportError::TimedOut
                                                          : HttpTransportError::Connection;
      // The buffer holds the details of this failure; the general text stands in when curl left it
      // empty.
      t.result.errorText = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(t.code);
    }
    finished.push_back(std::move(t.result));
    it = impl_->transfers.erase(it);
  }
}

}  // namespace engine
