#include "battle/Bomb.h"

#include "battle/Cell.h"
#include "battle/GridCircle.h"

void Bomb::OnDrop(Cell* cell1, Cell* cell2) {
  _affectedCells.clear();
  // The area is built from cell1's neighbours; a neighbour off the board (cell1 on the outer
  // ring, a pivot off the board) is left out rather than covered by a missing cell.
  const auto add = [this](Cell* cell) {
    if (cell) _affectedCells.push_back(cell);
  };
  if (cell1) {
    Cell* back = cell1->Back();
    Cell* backLeft = back ? back->Left() : nullptr;
    Cell* left = cell1->Left();
    add(cell1);
    add(back);
    add(backLeft);
    add(left);
    // Compared on column numbers after the wrap of the first one only: an area starting in
    // column 22 stays two columns wide even when the second pivot lies in column 0.
    if (cell2 && (cell1->Column + 1) % GridCircle::ColumnCount < cell2->Column) {
      add(backLeft ? backLeft->Left() : nullptr);
      add(left ? left->Left() : nullptr);
    }
  }
  _aliveRoundRemaining = FuseRounds;
}
