#pragma once

#include "battle/ICharacterState.h"

// Plays the death with the figure's own skin; only a heal of the hero brings it back to idle.
class StateDead final : public ICharacterState {
 public:
  static StateDead& Instance() {
    static StateDead instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateDead"; }

 private:
  StateDead() = default;
};
