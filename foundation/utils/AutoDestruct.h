#pragma once

#include <functional>

#include "engine/core/Object.h"

// Destroys its own object after a delay (game time); the timer dies with the object.
class AutoDestruct final : public engine::Component {
 public:
  void Init(float time);

 private:
  void Destruct();
};

// Runs a stored action after a delay while its object lives; destroys nothing itself.
class AutoExecute final : public engine::Component {
 public:
  void Init(float time, std::function<void()> action);

 private:
  void Execute();
  std::function<void()> _toExecute;
};
