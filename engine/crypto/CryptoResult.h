#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// The outcome of a crypto operation: a value, or the reason there is none. Keys, cipher texts and
// encodings come from configuration and the network, so a bad one is an ordinary outcome and
// never an exception. A reason never quotes the data it refused.
template <class T>
class [[nodiscard]] CryptoResult final {
 public:
  CryptoResult(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  static CryptoResult Failure(std::string reason) {
    CryptoResult result;
    result.error_ = std::move(reason);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only when ok(); otherwise std::bad_optional_access.
  const T& value() const& { return value_.value(); }
  T& value() & { return value_.value(); }
  T&& value() && { return std::move(value_.value()); }
  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  CryptoResult() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace engine
