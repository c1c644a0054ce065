#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"

class UIMenu;

// The one navigation stack of the loaded scene: the top menu has the focus, the menus under it
// stay active. Peek follows every Push and Pop at once; activation, the animations and the
// focus notifications follow across frames in a routine per transition on the stack's object.
// A push that comes while a pop animates waits for it, and a pop waits for a running push, so
// the notifications of the two never interleave; two pushes (or two pops) run side by side.
//
// A transition that had to wait goes on in the frame after the one in which the transition it
// waited for ended, so the menu that transition uncovered or covered has its OnFocusGained in a
// frame of its own, whatever order the engine resumes the two routines in.
class UIMenuStack final : public MonoSingleton<UIMenuStack> {
 public:
  // The top, or null for an empty stack.
  UIMenu* Peek() const;
  // OnFocusLost to the current top, then menu is the top; its push routine's first step runs
  // inside this call. A menu already on the stack is refused with a warning.
  void Push(UIMenu& menu);
  // Takes the top off and starts its pop routine; null (and nothing else) for an empty stack.
  UIMenu* Pop();

 private:
  engine::Routine PushRoutine(engine::Ref<UIMenu> menu);
  engine::Routine PopRoutine(engine::Ref<UIMenu> menu);
  // Whether a transition that waited must wait one more frame.
  bool MustWait() const;
  void EndTransition();

  std::vector<engine::Ref<UIMenu>> _stack;
  // The routine recorded by the latest Push or Pop; cleared by whichever routine ends.
  std::optional<engine::Coroutine> _transitionRoutine;
  engine::Ref<UIMenu> _pushingMenu;
  engine::Ref<UIMenu> _poppingMenu;
  int64_t _transitionEndedFrame = -1;
};
