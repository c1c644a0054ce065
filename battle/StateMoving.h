#pragma once

#include "battle/ICharacterState.h"

// Walks to the walk target once the pre-move routine is over, step after step of a path; a hit
// sends it to the damaged state.
class StateMoving final : public ICharacterState {
 public:
  static StateMoving& Instance() {
    static StateMoving instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateMoving"; }

 private:
  StateMoving() = default;
};
