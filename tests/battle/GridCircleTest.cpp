// The ring grid: cells by layer and column and by map point, centres, neighbours, whole
// patterns, occupancy, and the bombs' areas and fuses.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "battle/Bomb.h"
#include "battle/Cell.h"
#include "battle/GridCircle.h"
#include "engine/core/Log.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Turns degrees into radians, which std::sin and std::cos expect.
constexpr float kDeg = 3.14159265358979f / 180;

// Names a cell in the failure messages. Null is accepted and gives "none", because a lookup off
// the board is one of the results to be printed.
std::string Where(const Cell* c) {
  return c ? "(" + std::to_string(c->Layer) + ", " + std::to_string(c->Column) + ")" : "none";
}

TEST(GridCircle, CellsByLayerAndColumnStayOnTheBoard) {
  GridCircle grid;
  const Cell* last = grid.GetCell(5, 23);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Layer, 5);
  EXPECT_EQ(last->Column, 23);
  struct Case {
    int layer, column;
  };
  // One step past each of the four edges. Column 24 is refused here and not wrapped to 0: only the
  // neighbour steps go round the ring.
  for (const Case c : {Case{6, 0}, Case{-1, 0}, Case{0, 24}, Case{0, -1}})
    EXPECT_EQ(grid.GetCell(c.layer, c.column), nullptr) << c.layer << ", " << c.column;
}

TEST(GridCircle, CellOfAMapPoint) {
  GridCircle grid;
  struct Case {
    engine::Vec2 point;
    std::optional<std::pair<int, int>> cell;  // layer, column
  };
  // The table follows from the board's measures. Six layers between 0.8 and 3.5 are 0.45 deep
  // each, so layer 1 begins at 1.25, and 24 columns of 15 degrees run clockwise from +y, so +x at
  // 90 degrees is column 6. A boundary belongs to the layer outside it, which is why 0.8 is on the
  // board and 3.5 is not.
  const Case cases[] = {
      {{0, 0.79f}, std::nullopt},  // inside the free ring round the hero
      {{0, 0.8f}, {{0, 0}}},       // the inner edge of layer 0
      {{-0.001f, 1}, {{0, 23}}},   // just left of +y: the last column
      {{0.001f, -1}, {{0, 11}}},   // just right of -y
      {{0, 3.5f}, std::nullopt},   // the outer edge of the board
      {{0, 3.49f}, {{5, 0}}},      // just inside it
      {{1.0f, 0}, {{0, 6}}},       // +x: 90 degrees
      {{0, 1.25f}, {{1, 0}}},      // the boundary between layers 0 and 1
  };
  for (const Case& c : cases) {
    const Cell* got = grid.GetCell(c.point);
    const std::string at = "(" + std::to_string(c.point.x) + ", " + std::to_string(c.point.y) + ")";
    if (!c.cell) {
      EXPECT_EQ(got, nullptr) << at << " gave " << Where(got);
      continue;
    }
    ASSERT_NE(got, nullptr) << at;
    EXPECT_EQ(got->Layer, c.cell->first) << at;
    EXPECT_EQ(got->Column, c.cell->second) << at;
  }
}

TEST(GridCircle, CentresLieInTheMiddleOfTheirCellAndMapBack) {
  GridCircle grid;
  const engine::Vec3 first = grid.GetCell(0, 0)->ToMapPos();
  // The middle of the layer is 0.8 + 0.45 / 2 = 1.025, and the middle of the first column is 7.5
  // degrees. Sine gives x and cosine y because the angle starts at +y and not at +x.
  EXPECT_NEAR(first.x, 1.025f * std::sin(7.5f * kDeg), 1e-5f);
  EXPECT_NEAR(first.y, 1.025f * std::cos(7.5f * kDeg), 1e-5f);
  EXPECT_EQ(first.z, 0);
  // Layer 5, column 12 is the middle of the outer ring's sector below the hero: 3.275 at 187.5.
  const engine::Vec3 outer = grid.GetCell(5, 12)->ToMapPos();
  // 0.8 + 5.5 * 0.45 = 3.275 for the radius and 12.5 * 15 = 187.5 for the angle.
  EXPECT_NEAR(outer.x, 3.275f * std::sin(187.5f * kDeg), 1e-5f);
  EXPECT_NEAR(outer.y, 3.275f * std::cos(187.5f * kDeg), 1e-5f);
  // The text rounds to two decimals: 0.134 becomes 0.13 and 1.016 becomes 1.02.
  EXPECT_EQ(grid.GetCell(0, 0)->ToString(), "[Cell: Layer=0, Column=0, MapPos=(0.13, 1.02, 0.00)]");

  int cells = 0;
  for (int layer = 0; layer < GridCircle::LayerCount; ++layer)
    for (int column = 0; column < GridCircle::ColumnCount; ++column) {
      Cell* cell = grid.GetCell(layer, column);
      const engine::Vec3 p = cell->ToMapPos();
      // The pointers are compared, not the coordinates: the grid must hand out the same cell
      // object for both kinds of lookup, since occupancy is kept in the cell.
      EXPECT_EQ(grid.GetCell(engine::Vec2{p.x, p.y}), cell) << Where(cell);
      ++cells;
    }
  EXPECT_EQ(cells, 144);
}

TEST(GridCircle, RotationFollowsTheEngineAxes) {
  struct Case {
    engine::Vec3 point, pivot, angles, want;
  };
  // In the first case the point lies at (0, -1) from its pivot. A quarter turn about z makes that
  // (1, 0), and adding the pivot back gives (2, 1). The last case fixes the order of the axes:
  // with x turned first, (1, 0, 0) would end at (0, 1, 0).
  const Case cases[] = {
      {{1, 0, 0}, {1, 1, 0}, {0, 0, 90}, {2, 1, 0}},   // about z: x turns towards y
      {{0, 1, 0}, {0, 0, 0}, {90, 0, 0}, {0, 0, 1}},   // about x: y towards z
      {{1, 0, 0}, {0, 0, 0}, {0, 90, 0}, {0, 0, -1}},  // about y: z towards x
      // z first, then x: (1, 0, 0) to (0, 1, 0), then to (0, 0, 1).
      {{1, 0, 0}, {0, 0, 0}, {90, 0, 90}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const engine::Vec3 got = GridCircle::RotatePointAroundPivot(c.point, c.pivot, c.angles);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    EXPECT_NEAR(got.z, c.want.z, 1e-5f);
  }
}

TEST(GridCircle, NeighboursWrapRoundTheRingButNotPastItsEdges) {
  GridCircle grid;
  // Right lowers the column and Left raises it, so column 0 has 23 on its right. Center lowers the
  // layer and Back raises it, and these two give null at the edges instead of wrapping.
  EXPECT_EQ(grid.GetCell(2, 0)->Right(), grid.GetCell(2, 23));
  EXPECT_EQ(grid.GetCell(2, 23)->Left(), grid.GetCell(2, 0));
  EXPECT_EQ(grid.GetCell(2, 5)->Left(), grid.GetCell(2, 6));
  EXPECT_EQ(grid.GetCell(2, 5)->Right(), grid.GetCell(2, 4));
  EXPECT_EQ(grid.GetCell(2, 5)->Center(), grid.GetCell(1, 5));
  EXPECT_EQ(grid.GetCell(2, 5)->Back(), grid.GetCell(3, 5));
  EXPECT_EQ(grid.GetCell(0, 7)->Center(), nullptr);
  EXPECT_EQ(grid.GetCell(5, 7)->Back(), nullptr);
  // The argument is a number of layers to move outwards, not a layer: 3 + 5 is held at 5, and 3 -
  // 9 at 0. Unlike Back and Center, this lookup does not give null past an edge.
  EXPECT_EQ(grid.GetCell(3, 7)->GetCell(5), grid.GetCell(5, 7)) << "clamped to the last layer";
  EXPECT_EQ(grid.GetCell(3, 7)->GetCell(-9), grid.GetCell(0, 7));

  Cell* from = grid.GetCell(3, 7);
  // Pause and Skip are steps that stay in place, whereas None is no step at all and gives null, as
  // does a missing starting cell.
  EXPECT_EQ(grid.GetCellFrom(from, MoveDirection::Pause), from);
  EXPECT_EQ(grid.GetCellFrom(from, MoveDirection::Skip), from);
  EXPECT_EQ(grid.GetCellFrom(from, MoveDirection::None), nullptr);
  EXPECT_EQ(grid.GetCellFrom(nullptr, MoveDirection::Back), nullptr);
}

TEST(GridCircle, WholePatternsStopAtTheEdgeAndAtAPause) {
  GridCircle grid;
  engine::ScopedLogCapture log;
  using D = MoveDirection;
  const std::string invalid = "Directions is invalid. FindCell will return the same origin cell.";
  struct Case {
    const char* what;
    int layer, column;
    std::vector<MoveDirection> steps;
    int wantLayer, wantColumn;
    bool warns;
  };
  // The warning depends on where the walk ends and not on how many steps it took: left and right
  // again returns to the start and warns, just like a pause alone or an empty list. Round the
  // ring, two steps right from column 0 reach 23 and then 22, and the step inwards leads from
  // layer 1 to layer 0.
  const Case cases[] = {
      {"three backs from layer 4 stop at the edge", 4, 9, {D::Back, D::Back, D::Back}, 5, 9, false},
      {"a pause alone", 4, 9, {D::Pause}, 4, 9, true},
      {"no steps", 4, 9, {}, 4, 9, true},
      {"only the step before the pause", 3, 2, {D::Center, D::Pause, D::Center}, 2, 2, false},
      {"a skip ends the walk too", 3, 2, {D::Left, D::Skip, D::Left}, 3, 3, false},
      {"round the ring", 1, 0, {D::Right, D::Right, D::Center}, 0, 22, false},
      {"a step back to the start", 1, 4, {D::Left, D::Right}, 1, 4, true},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, as the warning of an earlier one would otherwise be found
    // again.
    log->Clear();
    Cell* from = grid.GetCell(c.layer, c.column);
    EXPECT_EQ(grid.FindCell(from, c.steps), grid.GetCell(c.wantLayer, c.wantColumn)) << c.what;
    EXPECT_EQ(log->Contains(invalid), c.warns) << c.what;
  }
}

using CellOccupancy = BattleFixture;

TEST_F(CellOccupancy, AReservedCellCountsAsTakenUntilItsFigureArrives) {
  Cell* cell = grid.GetCell(2, 3);
  EXPECT_FALSE(cell->IsOccupied());
  TestFigure* walker = MakeFigure("mushroom");
  walker->name = "WALKER";
  // A reservation is kept on both sides, in the cell's IncomingCharacter and in the figure's
  // incoming cell. The steps below check that the two are cleared together.
  cell->AddIncoming(*walker);
  EXPECT_TRUE(cell->IsOccupied());
  EXPECT_EQ(walker->GetIncomingCell(), cell);

  std::vector<Cell*> entered;
  grid.CharacterEnteredCellEvent.Add([&](Cell* c) { entered.push_back(c); });
  // Arriving turns the reservation into an occupation: the figure moves to OccupiedBy, both marks
  // go, and the grid announces the cell once.
  walker->SetCurrentCell(cell);
  EXPECT_EQ(cell->OccupiedBy.get(), walker);
  EXPECT_EQ(cell->IncomingCharacter.get(), nullptr);
  EXPECT_EQ(walker->GetIncomingCell(), nullptr);
  EXPECT_EQ(entered, std::vector<Cell*>{cell});
  EXPECT_FALSE(log->ContainsSubstring("stolen")) << "its own reservation";

  walker->RemoveFromMap();
  EXPECT_FALSE(cell->IsOccupied());
  EXPECT_EQ(walker->CurrentCell, nullptr);
}

TEST_F(CellOccupancy, AnotherFigureSteppingOnStealsTheReservation) {
  Cell* cell = grid.GetCell(2, 3);
  TestFigure* walker = MakeFigure("mushroom");
  walker->name = "WALKER";
  TestFigure* thief = MakeFigure("acorn");
  thief->name = "THIEF";
  cell->AddIncoming(*walker);
  // The thief has no reservation and simply arrives. The cell is his at once, and the walker must
  // lose his mark too, or he would go on heading for a cell that is no longer held for him.
  thief->SetCurrentCell(cell);
  EXPECT_EQ(cell->OccupiedBy.get(), thief);
  EXPECT_EQ(cell->IncomingCharacter.get(), nullptr);
  EXPECT_EQ(walker->GetIncomingCell(), nullptr) << "the walker's mark goes with the reservation";
  EXPECT_TRUE(log->Contains("WALKER was incoming on " + cell->ToString() +
                            ", but THIEF, has stolen his place"));

  // A second reservation replaces the first, with a warning.
  Cell* other = grid.GetCell(4, 4);
  other->AddIncoming(*walker);
  other->AddIncoming(*thief);
  EXPECT_EQ(other->IncomingCharacter.get(), thief);
  EXPECT_TRUE(log->Contains("There's already an incoming character on " + other->ToString() +
                            ", THIEF can't replace WALKER"));

  // Leaving clears both marks, whoever holds them.
  other->RemoveCharacter(*walker);
  EXPECT_FALSE(other->IsOccupied());
  EXPECT_EQ(thief->GetIncomingCell(), nullptr);
}

using BombArea = BattleFixture;

TEST_F(BombArea, CoversTwoLayersByTwoOrThreeColumnsInItsOrder) {
  struct Case {
    const char* what;
    int layer1, column1, layer2, column2;
    std::vector<std::pair<int, int>> want;
  };
  // The order goes up one column and down the next: the pivot's layer and the one outside it, then
  // the outer cell first in each further column. The second pivot sets the width, 5 to 7 being
  // three columns and 5 to 6 two. Across the wrap, 23 to 1 is three wide as well, but 22 to 0
  // covers only 22 and 23. Layer 6 does not exist, so on the outer ring those cells are left out.
  const Case cases[] = {
      {"second pivot two columns on", 2, 5, 2, 7, {{2, 5}, {3, 5}, {3, 6}, {2, 6}, {3, 7}, {2, 7}}},
      {"second pivot in the next column", 2, 5, 2, 6, {{2, 5}, {3, 5}, {3, 6}, {2, 6}}},
      {"first column 22 stays two wide past the wrap",
       1,
       22,
       1,
       0,
       {{1, 22}, {2, 22}, {2, 23}, {1, 23}}},
      {"first column 23 wraps to 0 and 1",
       1,
       23,
       1,
       1,
       {{1, 23}, {2, 23}, {2, 0}, {1, 0}, {2, 1}, {1, 1}}},
      {"on the outer ring only the cells that exist", 5, 5, 5, 7, {{5, 5}, {5, 6}, {5, 7}}},
  };
  for (const Case& c : cases) {
    // A new bomb for each case, so that no area carries over from the one before.
    auto* bomb = engine::Object::Create("Bomb")->AddComponent<Bomb>();
    bomb->OnDrop(grid.GetCell(c.layer1, c.column1), grid.GetCell(c.layer2, c.column2));
    std::vector<std::pair<int, int>> got;
    for (const Cell* cell : bomb->GetAffectedCells()) got.emplace_back(cell->Layer, cell->Column);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(BombArea, TheFuseRunsOutAfterFourRoundStarts) {
  auto* bomb = engine::Object::Create("Bomb")->AddComponent<Bomb>();
  bomb->OnDrop(grid.GetCell(1, 1), grid.GetCell(1, 2));
  EXPECT_FALSE(bomb->IsReadyToExplode());
  // The fuse is counted in round starts and not in time: after the drop and after one, two and
  // three starts the bomb must still wait, and only the fourth makes it ready.
  for (int round = 1; round <= 3; ++round) {
    bomb->OnRoundStarted();
    EXPECT_FALSE(bomb->IsReadyToExplode()) << "after " << round << " round starts";
  }
  bomb->OnRoundStarted();
  EXPECT_TRUE(bomb->IsReadyToExplode());
}

}  // namespace
