#pragma once

#include "battle/ICharacterState.h"

// Shows the idle pose (surprised, or the found-weapon pose after a won level) and starts walking
// as soon as the figure has a walk target; a hit sends it to the damaged state.
class StateIdle final : public ICharacterState {
 public:
  static StateIdle& Instance() {
    static StateIdle instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateIdle"; }

 private:
  StateIdle() = default;
};
