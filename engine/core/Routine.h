#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

namespace detail {

// What a suspended routine waits for. Checked by the engine's routine pass.
struct Wait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::NextFrame;
  double until = 0;                 // GameSeconds: game time; RealSeconds: real time
  std::function<bool()> predicate;  // Until
  int64_t frame = 0;                // frame in which the routine suspended
};

struct RoutineState;

}  // namespace detail

// A cooperative routine written as a C++20 coroutine. Write routines as member functions or
// free functions taking parameters by value: a lambda coroutine's captures die with the lambda.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(0.25f);
//     co_await engine::NextFrame();
//     co_await OtherRoutine();  // runs the nested routine to its end
//   }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::Wait wait;
    std::coroutine_handle<promise_type> child;  // nested routine awaited by this one

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine nests it: its first step runs at once, and the awaiting routine goes on
  // when it ends.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle parent) noexcept {
    parent.promise().wait.kind = detail::Wait::Kind::Child;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// A started routine, as returned by StartCoroutine. Empty handles are never running.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }
  const std::weak_ptr<detail::RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<detail::RoutineState> state_;
};

namespace detail {
// Sets the waiting promise's condition; used by every awaitable below.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine pass.
detail::WaitAwaiter NextFrame();
// Resumes in the first frame in which this much game time has passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// The same on real time, independent of the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes at the end of the current frame, after LateUpdate.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes in the first routine pass (from the next frame) in which the predicate holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Resumes in the first routine pass (from the next frame) after another started routine ended.
detail::WaitAwaiter WaitFor(Coroutine other);

namespace detail {
struct RoutineState {
  Ref<Component> owner;
  std::vector<Routine::Handle> stack;  // innermost nested routine last
  bool running = false;                // inside a resume
  bool stopped = false;
  bool finished = false;
  ~RoutineState();
  void DestroyFrames();
};
}  // namespace detail

}  // namespace engine
