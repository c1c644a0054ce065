#pragma once

#include <string>

class Character;
class CharacterStateMessage;

// One state of a figure's state machine. States hold nothing per figure: each is a single
// instance, and the figure is passed to every call.
class ICharacterState {
 public:
  virtual ~ICharacterState() = default;
  virtual void OnStateEnter(Character& character) = 0;
  virtual void OnStateUpdate(Character& character) = 0;
  virtual void OnStateExit(Character& character) = 0;
  virtual void OnMessage(const CharacterStateMessage& message) = 0;
  // The state's name, for log lines.
  virtual std::string ToString() const = 0;
};
