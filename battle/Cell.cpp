/*
 * Keeps a cell's two figure handles, the occupant and the reservation, in step with the figures
 * and the grid. A move first reserves its target with AddIncoming, then AddCharacter turns the
 * reservation into occupancy. Neighbour lookups only work out a layer and column and leave the
 * search to the grid.
 */
#include "battle/Cell.h"

#include <algorithm>
#include <cstdio>

#include "battle/Character.h"
#include "battle/GridCircle.h"
#include "engine/core/Log.h"

bool Cell::IsLastLayer() const { return Layer == GridCircle::LastLayer; }

void Cell::AddIncoming(Character& character) {
  if (Character* old = IncomingCharacter.get(); old && old != &character)
    engine::Log::Warning("There's already an incoming character on " + ToString() + ", " +
                         character.Name() + " can't replace " + old->Name());
  // The link is kept on both sides, cell and figure; ClearIncoming undoes both.
  IncomingCharacter = &character;
  character.SetIncomingCell(this);
}

void Cell::ClearIncoming() {
  if (Character* incoming = IncomingCharacter.get()) incoming->SetIncomingCell(nullptr);
  IncomingCharacter = nullptr;
}

void Cell::AddCharacter(Character& character) {
  if (Character* incoming = IncomingCharacter.get(); incoming && incoming != &character)
    engine::Log::Warning(incoming->Name() + " was incoming on " + ToString() + ", but " +
                         character.Name() + ", has stolen his place");
  // The reservation goes before the occupant is set, and the grid is told last, so it finds the
  // cell in its final state.
  ClearIncoming();
  OccupiedBy = &character;
  _grid.OnCharacterEnteredCell(*this);
}

void Cell::RemoveCharacter(Character& /*character*/) {
  ClearIncoming();
  OccupiedBy = nullptr;
}

Cell* Cell::Center() const { return _grid.GetCell(Layer - 1, Column); }

Cell* Cell::Back() const { return _grid.GetCell(Layer + 1, Column); }

Cell* Cell::Left() const {
  // The remainder wraps the last column round to column 0.
  Cell* cell = _grid.GetCell(Layer, (Column + 1) % GridCircle::ColumnCount);
  if (!cell)
    engine::Log::Warning("Left() can't find a valid cell for layer " + std::to_string(Layer) +
                         " and column " + std::to_string(Column));
  return cell;
}

Cell* Cell::Right() const {
  // Column 0 is handled apart because Column - 1 would give -1, not the last column.
  Cell* cell = _grid.GetCell(Layer, Column == 0 ? GridCircle::ColumnCount - 1 : Column - 1);
  if (!cell)
    engine::Log::Warning("Right() can't find a valid cell for layer " + std::to_string(Layer) +
                         " and column " + std::to_string(Column));
  return cell;
}

Cell* Cell::GetCell(int layerOffset) const {
  // Clamping means an offset past the edge stops at the edge: from layer 4 an offset of 3 gives
  // layer 5, where Back from layer 5 finds none.
  return _grid.GetCell(
      std::clamp(Layer + layerOffset, GridCircle::FirstLayer, GridCircle::LastLayer), Column);
}

Cell* Cell::GetCell(int layer, int column) const { return _grid.GetCell(layer, column); }

Cell* Cell::GetCellFrom(MoveDirection direction) { return _grid.GetCellFrom(this, direction); }

Cell* Cell::FindCell(const std::vector<MoveDirection>& directions) {
  return _grid.FindCell(this, directions);
}

engine::Vec3 Cell::ToMapPos() const { return _grid.ToMapPos(*this); }

std::string Cell::ToString() const {
  const engine::Vec3 p = ToMapPos();
  char pos[96];
  std::snprintf(pos, sizeof pos, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return "[Cell: Layer=" + std::to_string(Layer) + ", Column=" + std::to_string(Column) +
         ", MapPos=" + pos + "]";
}
