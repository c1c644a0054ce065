#pragma once

#include "battle/ICharacterState.h"

// Waits for the post-move routine, then idles; leaving clears the walk target.
class StateMovingPost final : public ICharacterState {
 public:
  static StateMovingPost& Instance() {
    static StateMovingPost instance;
    return instance;
  }
  void OnStateEnter(Character& character) override;
  void OnStateUpdate(Character& character) override;
  void OnStateExit(Character& character) override;
  void OnMessage(const CharacterStateMessage& message) override;
  std::string ToString() const override { return "StateMovingPost"; }

 private:
  StateMovingPost() = default;
};
