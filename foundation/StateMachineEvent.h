#pragma once

#include "engine/core/Event.h"

// Enter and exit notifications of a state machine, each carrying two values.
template <class T1, class T2>
class StateMachineEvent final {
 public:
  engine::Event<T1, T2> StateEnterEvent;
  engine::Event<T1, T2> StateExitEvent;

  void OnStateEnter(T1 a, T2 b) { StateEnterEvent.Raise(a, b); }
  void OnStateExit(T1 a, T2 b) { StateExitEvent.Raise(a, b); }
};
