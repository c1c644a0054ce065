#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace sdk::utils {

// An action waiting in the main-thread queue: any callable taking nothing, moved in and called
// once or more. Small callables live inline; one whose captures need no destructor (a few
// pointers and numbers, the common case) is released with a branch instead of a call, which is
// most of what a frame step spends on it beyond the call itself. Larger ones are boxed.
class QueuedAction final {
 public:
  QueuedAction() = default;

  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, QueuedAction> && std::is_invocable_v<D&>)
      // Not explicit: a lambda converts where an action is asked for, as it would to std::function.
      QueuedAction(F&& fn) {
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(fn));
      invoke_ = [](void* p) { (*static_cast<D*>(p))(); };
      if constexpr (!std::is_trivially_copyable_v<D>) ops_ = &kInlineOps<D>;
    } else {
      Emplace(Boxed<D>{std::make_unique<D>(std::forward<F>(fn))});
    }
  }

  QueuedAction(QueuedAction&& other) noexcept { Take(other); }
  QueuedAction& operator=(QueuedAction&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  QueuedAction(const QueuedAction&) = delete;
  QueuedAction& operator=(const QueuedAction&) = delete;
  ~QueuedAction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  void operator()() { invoke_(buffer_); }

 private:
  static constexpr size_t kSize = 48;

  template <class D>
  static constexpr bool kFitsInline =
      sizeof(D) <= kSize &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  struct Boxed {
    std::unique_ptr<D> fn;
    void operator()() { (*fn)(); }
  };

  // Moving and releasing a callable that is not trivially copyable.
  struct Ops {
    void (*move)(void* to, void* from) noexcept;
    void (*destroy)(void* p) noexcept;
  };
  template <class D>
  static constexpr Ops kInlineOps = {[](void* to, void* from) noexcept {
                                       ::new (to) D(std::move(*static_cast<D*>(from)));
                                       static_cast<D*>(from)->~D();
                                     },
                                     [](void* p) noexcept { static_cast<D*>(p)->~D(); }};

  template <class D>
  void Emplace(D&& fn) {
    ::new (static_cast<void*>(buffer_)) D(std::move(fn));
    invoke_ = [](void* p) { (*static_cast<D*>(p))(); };
    ops_ = &kInlineOps<D>;
  }

  void Take(QueuedAction& other) noexcept {
    if (other.ops_ != nullptr) {
      other.ops_->move(buffer_, other.buffer_);
    } else if (other.invoke_ != nullptr) {
      std::memcpy(buffer_, other.buffer_, kSize);
    }
    invoke_ = std::exchange(other.invoke_, nullptr);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  void Reset() noexcept {
    if (ops_ != nullptr) ops_->destroy(buffer_);
    invoke_ = nullptr;
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[kSize];
  void (*invoke_)(void*) = nullptr;
  const Ops* ops_ = nullptr;
};

}  // namespace sdk::utils
