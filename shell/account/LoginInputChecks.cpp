/*
 * Judges typed texts by format alone and keeps no state except one compiled e-mail pattern. UTF-8
 * input is converted to ICU strings wherever length or character class matters, so bytes are never
 * counted.
 */
#include "shell/account/LoginInputChecks.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/core/Log.h"

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Compiled once; each check makes its own matcher, so the pattern is shared read-only.
const icu::RegexPattern* EmailPattern() {
  // The static is initialised once, even with several threads. After a failed compile the null
  // stays for the whole run: the error is logged once and MatchesEmail refuses every address.
  static const std::unique_ptr<icu::RegexPattern> pattern = [] {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(
        FromUtf8(LoginInputChecks::kEmailPattern), 0, parseError, status));
    if (U_FAILURE(status)) {
      engine::Log::Error(std::string("Failed to compile the e-mail pattern: ") +
                         u_errorName(status));
      return std::unique_ptr<icu::RegexPattern>();
    }
    return p;
  }();
  return pattern.get();
}

bool MatchesEmail(const icu::UnicodeString& text) {
  const icu::RegexPattern* pattern = EmailPattern();
  if (!pattern) return false;
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to the text without copying it, so the text has to outlive it.
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
  if (U_FAILURE(status)) return false;
  const bool found = matcher->find(status);
  return U_SUCCESS(status) && found;
}

}  // namespace

size_t LoginInputChecks::Utf16Length(std::string_view text) {
  return static_cast<size_t>(FromUtf8(text).length());
}

bool LoginInputChecks::VerifyEmail(std::string_view text, bool isRegister, std::string& message) {
  // Set before any test, so it is filled on success too; callers must go by the return value.
  message = kInvalidEmail;
  if (text.empty()) return false;
  if (isRegister && text.find(' ') != std::string_view::npos) {
    message = kEmailWithSpace;
    return false;
  }
  return MatchesEmail(FromUtf8(text));
}

// A character outside the basic plane counts as two units, so three emoji can already reach six.
bool LoginInputChecks::VerifyPassword(std::string_view text) { return Utf16Length(text) >= 6; }

bool LoginInputChecks::VerifySecureCode(std::string_view text) { return Utf16Length(text) >= 4; }

bool LoginInputChecks::VerifyName(std::string_view text) {
  if (text.empty()) return false;
  const icu::UnicodeString s = FromUtf8(text);
  // Steps by code point, so a surrogate pair is tested as one letter.
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
    const UChar32 c = s.char32At(i);
    if (c == ' ' || c == '\'' || c == '-') continue;
    if (!u_isUAlphabetic(c)) return false;
  }
  return true;
}

// Two empty texts do not count as the same.
bool LoginInputChecks::IsSamePassword(std::string_view a, std::string_view b) {
  return !a.empty() && !b.empty() && a == b;
}

bool LoginInputChecks::VerifyZipCode(std::string_view text) {
  const icu::UnicodeString s = FromUtf8(text);
  if (s.length() != 5) return false;
  // Stepping by unit is enough: half of a surrogate pair is no digit, so such a text fails.
  for (int32_t i = 0; i < s.length(); ++i)
    if (!u_isdigit(s.charAt(i))) return false;
  return true;
}
