#pragma once

#include <vector>

#include "engine/core/Object.h"

class Cell;

// A bomb the hero's bomb weapon drops on the board: the cells it covers and a fuse counted in
// rounds. The bomb's own position is its landing point; its MovingPivot child falls and bounces.
class Bomb final : public engine::Component {
 public:
  static constexpr int FuseRounds = 4;

  // Two layers (cell1's and the next one outwards) by two columns, or three when the second drop
  // pivot lies beyond the column next to cell1; then the fuse is set.
  void OnDrop(Cell* cell1, Cell* cell2);
  void OnRoundStarted() { --_aliveRoundRemaining; }
  bool IsReadyToExplode() const { return _aliveRoundRemaining <= 0; }
  const std::vector<Cell*>& GetAffectedCells() const { return _affectedCells; }

  engine::Object* MovingPivot = nullptr;

 private:
  std::vector<Cell*> _affectedCells;
  int _aliveRoundRemaining = 0;
};
