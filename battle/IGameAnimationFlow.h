#pragma once

#include <vector>

class Monster;

// A short scripted sequence framing a battle, started once and then polled by a state.
class IGameAnimationFlow {
 public:
  virtual ~IGameAnimationFlow() = default;
  virtual bool Finished() const = 0;
  virtual void StartFlow(std::vector<Monster*> monsters) = 0;
};
