#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace sdk::bridge {

// A callback with an identity. Copies share one handle, and two callbacks are equal when they share
// it, so the copy kept by a registrant removes exactly the entry it added. The tag keeps kinds with
// the same signature apart as types.
template <class Tag, class Signature>
class Callback;

template <class Tag, class R, class... Args>
class Callback<Tag, R(Args...)> final {
 public:
  Callback() = default;
  template <class F>
  explicit Callback(F fn) : fn_(std::make_shared<const std::function<R(Args...)>>(std::move(fn))) {}

  R operator()(Args... args) const { return (*fn_)(std::forward<Args>(args)...); }
  explicit operator bool() const { return fn_ != nullptr; }
  friend bool operator==(const Callback& a, const Callback& b) { return a.fn_ == b.fn_; }

 private:
  std::shared_ptr<const std::function<R(Args...)>> fn_;
};

}  // namespace sdk::bridge
