#pragma once

#include "battle/ICharacterState.h"

// Reels from a hit for DamagedAnimDuration and is pushed back; then idle, or dead at once when the
// hit killed the figure. Further hits in this state do not restart it.
class StateDamaged final : public ICharacterState {
 public:
  static StateDamaged& Instance() {
    static StateDamaged instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateDamaged"; }

 private:
  StateDamaged() = default;
};
