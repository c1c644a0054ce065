/*
 * Builds the conditions routines wait on and frees the frames of started ones. Each helper fills a
 * Wait, and co_await moves it into the suspending routine's promise for the engine's routine pass
 * to check. WaitWhile and WaitFor reduce to WaitUntil.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The exception is logged and goes no further; the routine then reaches its final suspend as if it
// had returned.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("Failed to run routine: ") + e.what());
  } catch (...) {
    Log::Error("Failed to run routine: unknown exception");
  }
}

bool Coroutine::isRunning() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  // The awaiter dies after the resume: move, so a predicate is not copied.
  h.promise().wait = std::move(wait);
  h.promise().wait.frame = Engine::Get().time().frameCount;
}

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
  // Innermost first: a nested routine's frame lives inside its parent's await.
  while (!stack.empty()) {
    // Popped before destroy, so the stack holds no freed handle while the destructors of the
    // frame's locals run.
    auto h = stack.back();
    stack.pop_back();
    h.destroy();
  }
}

}  // namespace detail

using detail::Wait;
using detail::WaitAwaiter;

WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}, 0}}; }

WaitAwaiter WaitForSeconds(float seconds) {
  // The deadline is fixed at this call, not at the co_await: at game time 10, 0.25 seconds gives
  // 10.25.
  return {Wait{Wait::Kind::GameSeconds, Engine::Get().time().time + seconds, {}, 0}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {Wait{Wait::Kind::RealSeconds, Engine::Get().time().realtime + seconds, {}, 0}};
}

WaitAwaiter WaitForEndOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}, 0}}; }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {Wait{Wait::Kind::Until, 0, std::move(predicate), 0}};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}

WaitAwaiter WaitFor(Coroutine other) {
  // Holds only a weak handle, so waiting does not keep the other routine's state alive.
  return WaitUntil([o = std::move(other)] { return !o.isRunning(); });
}

}  // namespace engine
