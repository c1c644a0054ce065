/*
 * Decides whether a request may use a URL by comparing its beginning, without regard to letter
 * case, with the https scheme and, when allowed, the loopback host.
 */
#include "shell/account/RequestAddress.h"

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string CheckRequestAddress(std::string_view url, bool allowLoopbackHttp) {
  if (StartsWithIgnoringCase(url, "https://")) return {};
  static constexpr std::string_view kLoopback = "http://127.0.0.1";
  if (allowLoopbackHttp && StartsWithIgnoringCase(url, kLoopback)) {
    // The host must end right there: "http://127.0.0.1@elsewhere" or "…:80@elsewhere" is
    // another host.
    std::string_view rest = url.substr(kLoopback.size());
    if (!rest.empty() && rest.front() == ':') {
      size_t digits = 1;
      while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
      // A colon is skipped only together with at least one digit: ":8080/a" leaves "/a" and
      // passes, while ":/a" keeps its colon and is refused.
      if (digits > 1) rest.remove_prefix(digits);
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?') return {};
  }
  return allowLoopbackHttp ? "only https addresses, or http to 127.0.0.1, may carry the envelope"
                           : "only https addresses may carry the envelope";
}
