/*
 * Declares a state without fields, so the single object from Instance can be shared by all
 * characters; the private constructor keeps other code from creating more.
 */
#pragma once

#include "battle/ICharacterState.h"

// Never entered: a dodge leaves the state as it is.
class StateDodged final : public ICharacterState {
 public:
  static StateDodged& Instance() {
    static StateDodged instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateDodged"; }

 private:
  StateDodged() = default;
};
