#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One field of an application/x-www-form-urlencoded body.
struct FormField {
  std::string name;
  std::string value;
  bool operator==(const FormField&) const = default;
};

// The fields as "name=value" joined by "&", in order. Letters, digits and "*-._" stay as they
// are, a space becomes "+", every other byte "%XX" with upper-case hex digits (so a Base64 "+"
// travels as "%2B" and "=" as "%3D").
std::string FormUrlEncode(const std::vector<FormField>& fields);

// The fields of such a body, in order, with "+" read as a space and "%XX" as its byte. None when
// a "%" is not followed by two hex digits: a body that was not encoded is refused rather than
// guessed at. An empty body has no fields; a piece without "=" is a name with an empty value.
std::optional<std::vector<FormField>> FormUrlDecode(std::string_view body);

}  // namespace engine
