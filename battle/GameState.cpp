#include "battle/GameState.h"

#include "battle/Character.h"

GameState& GameState::Init(Character* hero, LevelData* level) {
  _hero = hero;
  _level = level;
  return *this;
}
