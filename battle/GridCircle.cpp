/*
 * Builds the board's cells and converts between cells and map points in both directions, using
 * polar coordinates around the hero. Walking a movement pattern goes from neighbour to neighbour,
 * with the cells themselves knowing who is next to them.
 */
#include "battle/GridCircle.h"

#include <cmath>

#include "battle/Cell.h"
#include "engine/core/Log.h"

GridCircle::GridCircle() {
  for (int layer = 0; layer < LayerCount; ++layer)
    for (int column = 0; column < ColumnCount; ++column)
      _cells[layer][column] = std::make_unique<Cell>(*this, layer, column);
}

GridCircle::~GridCircle() = default;

Cell* GridCircle::GetCell(int layer, int column) const {
  if (layer < FirstLayer || layer > LastLayer || column < 0 || column >= ColumnCount)
    return nullptr;
  return _cells[layer][column].get();
}

Cell* GridCircle::GetCell(engine::Vec2 mapPos) const {
  // With x given first, the angle starts at +y and grows towards +x. The point (-1, 0.5) gives
  // about -63.4, then 296.6 degrees, which is column 19.
  float angle = std::atan2(mapPos.x, mapPos.y) * engine::Mathf::Rad2Deg;
  if (angle < 0) angle += 360;
  const float radius = std::sqrt(mapPos.x * mapPos.x + mapPos.y * mapPos.y);
  // Rounding down matters near the hero: radius 0.5 gives -0.67 and so layer -1, which GetCell
  // refuses, where truncation would give layer 0.
  const int layer = engine::Mathf::FloorToInt((radius - CenterRadius) / CircleSize);
  const int column = engine::Mathf::FloorToInt(angle / ColumnAngle);
  return GetCell(layer, column);
}

engine::Vec3 GridCircle::ToMapPos(const Cell& cell) const {
  // The middle of the layer and of the column.
  const float radius = (cell.Layer + 1) * CircleSize + CenterRadius - CircleSize / 2;
  const float angle = cell.Column * ColumnAngle + ColumnAngle / 2;
  // A positive turn about z goes counterclockwise while columns grow clockwise, hence the minus.
  // Layer 0, column 0 lies at radius 1.025 and 7.5 degrees.
  return RotatePointAroundPivot({0, radius, 0}, engine::Vec3::zero(), {0, 0, -angle});
}

engine::Vec3 GridCircle::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                                engine::Vec3 angles) {
  engine::Vec3 v = point - pivot;
  const auto turn = [](float& a, float& b, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    // Kept aside because b still needs the old a.
    const float a2 = a * c - b * s;
    b = a * s + b * c;
    a = a2;
  };
  turn(v.x, v.y, angles.z);  // about z: x towards y
  turn(v.y, v.z, angles.x);  // about x: y towards z
  turn(v.z, v.x, angles.y);  // about y: z towards x
  return pivot + v;
}

Cell* GridCircle::GetCellFrom(Cell* fromCell, MoveDirection direction) const {
  if (!fromCell) return nullptr;
  switch (direction) {
    case MoveDirection::Center:
      return fromCell->Center();
    case MoveDirection::Back:
      return fromCell->Back();
    case MoveDirection::Left:
      return fromCell->Left();
    case MoveDirection::Right:
      return fromCell->Right();
    case MoveDirection::Pause:
    case MoveDirection::Skip:
      return fromCell;
    case MoveDirection::None:
      break;
  }
  return nullptr;
}

Cell* GridCircle::FindCell(Cell* fromCell, const std::vector<MoveDirection>& directions) const {
  Cell* current = fromCell;
  for (MoveDirection direction : directions) {
    if (direction == MoveDirection::Pause || direction == MoveDirection::Skip) break;
    Cell* next = GetCellFrom(current, direction);
    if (!next) break;
    current = next;
  }
  // Also true for an empty list, a null fromCell or a pattern that returns to its start, such as
  // Left then Right.
  if (current == fromCell) {
    engine::Log::Warning("Directions is invalid. FindCell will return the same origin cell.");
    return fromCell;
  }
  return current;
}
