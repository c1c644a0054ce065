#pragma once

#include "battle/ICharacterState.h"

// Shows the jump pose of the weapon in hand and starts the attack movement.
class StateAttacking final : public ICharacterState {
 public:
  static StateAttacking& Instance() {
    static StateAttacking instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateAttacking"; }

 private:
  StateAttacking() = default;
};
