#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/tables/MoveDirection.h"

class Character;
class GridCircle;

// One sector of the ring grid: the figure standing on it and the figure that has reserved it
// for its current move. Every occupancy test of the battle asks IsOccupied, so a reserved cell
// counts as taken. Figures are kept by handle: a destroyed figure no longer holds its cell.
class Cell final {
 public:
  Cell(GridCircle& grid, int layer, int column) : _grid(grid), Layer(layer), Column(column) {}
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  bool IsOccupied() const { return OccupiedBy != nullptr || IncomingCharacter != nullptr; }
  bool IsLastLayer() const;

  // Reserves the cell for a figure's move (a second reservation warns and replaces the first).
  void AddIncoming(Character& character);
  // Drops the reservation and the reserving figure's mark.
  void ClearIncoming();
  // The figure steps on: any reservation is dropped (a different reserving figure warns).
  void AddCharacter(Character& character);
  // The cell is left: reservation and occupant cleared, whoever they are.
  void RemoveCharacter(Character& character);

  // One layer inwards and outwards (none past the edge), the next and the previous column (round
  // the ring).
  Cell* Center() const;
  Cell* Back() const;
  Cell* Left() const;
  Cell* Right() const;
  // The cell of this column at the layer clamped to 0-5.
  Cell* GetCell(int layerOffset) const;
  Cell* GetCell(int layer, int column) const;
  Cell* GetCellFrom(MoveDirection direction);
  Cell* FindCell(const std::vector<MoveDirection>& directions);
  engine::Vec3 ToMapPos() const;

  // "[Cell: Layer=2, Column=5, MapPos=(1.23, 1.47, 0.00)]", for log lines.
  std::string ToString() const;

 private:
  GridCircle& _grid;

 public:
  const int Layer;
  const int Column;
  engine::Ref<Character> IncomingCharacter;
  engine::Ref<Character> OccupiedBy;
};
