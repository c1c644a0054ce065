#pragma once

#include <cstdint>

// The input fields found wrong, as a set of flags. Phone (5) is not a single bit and is never
// produced: the dialogs check the phone field themselves. ZipCode is never produced either.
enum class InputFormatErrorTag : uint32_t {
  None = 0,
  FirstName = 1,
  LastName = 2,
  Email = 4,
  Phone = 5,
  Pwd = 8,
  PwdConfirm = 16,
  Agree = 32,
  SecureCode = 64,
  ZipCode = 128,
};

constexpr InputFormatErrorTag operator|(InputFormatErrorTag a, InputFormatErrorTag b) {
  return static_cast<InputFormatErrorTag>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr InputFormatErrorTag& operator|=(InputFormatErrorTag& a, InputFormatErrorTag b) {
  return a = a | b;
}
// Whether every flag of b is in a (b not None).
constexpr bool HasTag(InputFormatErrorTag a, InputFormatErrorTag b) {
  const uint32_t bits = static_cast<uint32_t>(b);
  return bits != 0 && (static_cast<uint32_t>(a) & bits) == bits;
}
