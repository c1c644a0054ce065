#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/tables/MoveDirection.h"

class Cell;

// The battle board: 6 rings ("layers") of 24 sectors ("columns") around the hero at the origin
// of the map plane. Layer L covers radii [0.8 + 0.45 L, 1.25 + 0.45 L), column c the angles
// [15 c, 15 c + 15) measured in degrees from +y towards +x, so column numbers grow clockwise on
// screen. The grid owns its 144 cells; out-of-range requests give none and never wrap, except the
// side neighbours of a cell, which go round the ring.
class GridCircle final {
 public:
  static constexpr float CircleSize = 0.45f;
  static constexpr int CircleCount = 7;
  static constexpr int FirstLayer = 0;
  static constexpr int LastLayer = 5;
  static constexpr int LayerCount = 6;
  static constexpr int ColumnCount = 24;
  static constexpr float ColumnAngle = 15.0f;
  static constexpr float CenterPaddingSize = 0.35f;
  static constexpr float CenterRadius = 0.8f;
  static constexpr float Radius = 3.5f;

  GridCircle();
  ~GridCircle();
  GridCircle(const GridCircle&) = delete;
  GridCircle& operator=(const GridCircle&) = delete;

  // The cell, or null when layer is outside 0-5 or column outside 0-23.
  Cell* GetCell(int layer, int column) const;
  // The cell holding a map point, or null inside radius 0.8 and from radius 3.5 on.
  Cell* GetCell(engine::Vec2 mapPos) const;
  // The cell's centre, z = 0.
  engine::Vec3 ToMapPos(const Cell& cell) const;
  // The inner radius of that layer.
  static float GetCirclePos(int layerPos) { return CenterRadius + CircleSize * layerPos; }
  // pivot + (point - pivot) turned by the angles (degrees about x, y and z; z first, then x,
  // then y).
  static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                             engine::Vec3 angles);
  // The neighbour in that direction (Pause and Skip stay); null from a null cell and for None.
  Cell* GetCellFrom(Cell* fromCell, MoveDirection direction) const;
  // Where a whole pattern leads from fromCell, ignoring occupancy: it stops at the first Pause
  // or Skip and at the edge of the board.
  Cell* FindCell(Cell* fromCell, const std::vector<MoveDirection>& directions) const;

  void OnCharacterEnteredCell(Cell& cell) { CharacterEnteredCellEvent.Raise(&cell); }
  engine::Event<Cell*> CharacterEnteredCellEvent;

 private:
  std::array<std::array<std::unique_ptr<Cell>, ColumnCount>, LayerCount> _cells;
};
