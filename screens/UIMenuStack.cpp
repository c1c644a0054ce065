#include "screens/UIMenuStack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "screens/UIMenu.h"

UIMenu* UIMenuStack::Peek() const { return _stack.empty() ? nullptr : _stack.back().get(); }

void UIMenuStack::Push(UIMenu& menu) {
  if (std::any_of(_stack.begin(), _stack.end(),
                  [&menu](const engine::Ref<UIMenu>& m) { return m.get() == &menu; })) {
    engine::Log::Warning("Failed to push '" + menu.gameObject().name() +
                         "': it is already on the menu stack");
    return;
  }
  if (UIMenu* top = Peek()) top->OnFocusLost();
  _stack.emplace_back(&menu);
  engine::Coroutine routine = StartCoroutine(PushRoutine(engine::Ref<UIMenu>(&menu)));
  // A routine that already ended has nothing left to wait for.
  if (routine.isRunning()) _transitionRoutine = routine;
}

UIMenu* UIMenuStack::Pop() {
  if (_stack.empty()) return nullptr;
  engine::Ref<UIMenu> menu = _stack.back();
  _stack.pop_back();
  engine::Coroutine routine = StartCoroutine(PopRoutine(menu));
  if (routine.isRunning()) _transitionRoutine = routine;
  return menu.get();
}

bool UIMenuStack::MustWait() const {
  return _transitionRoutine.has_value() || _transitionEndedFrame == engine::Time::frameCount();
}

void UIMenuStack::EndTransition() {
  _transitionRoutine.reset();
  _transitionEndedFrame = engine::Time::frameCount();
}

engine::Routine UIMenuStack::PushRoutine(engine::Ref<UIMenu> menu) {
  // The record read here is the previous transition's: this push's own is written after this
  // first step, so a push that waits goes on only once the pop, at its end, clears it.
  if (_poppingMenu && _transitionRoutine) {
    co_await engine::NextFrame();
    while (MustWait()) co_await engine::NextFrame();
  }
  _pushingMenu = menu;
  if (UIMenu* m = menu.get()) {
    m->gameObject().SetActive(true);
    m->OnPush();
  }
  if (UIMenu* m = menu.get()) co_await m->PushAnimationCR();
  if (UIMenu* m = menu.get()) m->OnFocusGained();
  _pushingMenu = nullptr;
  EndTransition();
}

engine::Routine UIMenuStack::PopRoutine(engine::Ref<UIMenu> menu) {
  if (_pushingMenu && _transitionRoutine) {
    co_await engine::NextFrame();
    while (MustWait()) co_await engine::NextFrame();
  }
  _poppingMenu = menu;
  if (UIMenu* m = menu.get()) {
    m->OnFocusLost();
    m->OnPop();
  }
  // The top read now gets the focus back at the end, even if the stack changes meanwhile.
  const engine::Ref<UIMenu> newTop(Peek());
  if (UIMenu* top = newTop.get()) top->OnFocusGaining();
  if (UIMenu* m = menu.get()) co_await m->PopAnimationCR();
  if (UIMenu* m = menu.get()) m->gameObject().SetActive(false);
  if (UIMenu* top = newTop.get()) top->OnFocusGained();
  _poppingMenu = nullptr;
  EndTransition();
}
