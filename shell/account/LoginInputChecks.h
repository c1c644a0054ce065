#pragma once

#include <string>
#include <string_view>

// The rules the account dialogs check typed texts against. Lengths count UTF-16 units, as the
// server's limits do; the e-mail pattern runs on ICU's regular expressions, so its word
// characters and the name check's letters are those of every script.
class LoginInputChecks {
 public:
  static constexpr const char* kEmailPattern = "^\\w+.*@.*\\..*$";
  static constexpr const char* kInvalidEmail = "Invalid email address.";
  static constexpr const char* kEmailWithSpace = "Invalid email format. No spaces allowed.";

  // Not empty, without a space in register mode, and matching kEmailPattern. message is
  // kEmailWithSpace when a space made it fail in register mode, else kInvalidEmail.
  static bool VerifyEmail(std::string_view text, bool isRegister, std::string& message);
  static bool VerifyPassword(std::string_view text);
  static bool VerifySecureCode(std::string_view text);
  // Not empty; letters of any script, spaces, apostrophes and hyphens only.
  static bool VerifyName(std::string_view text);
  static bool IsSamePassword(std::string_view a, std::string_view b);
  // Exactly five decimal digits.
  static bool VerifyZipCode(std::string_view text);

  // The text's length in UTF-16 units.
  static size_t Utf16Length(std::string_view text);
};
