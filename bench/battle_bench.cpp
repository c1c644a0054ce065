// One frame of the battle board, headless: every one of the 144 cells holding an idle figure,
// beside the same frame with the board empty (the hero alone) measured in the same run. The
// filled frame over the empty one is the cost of 144 idle figures (their state machines,
// animators and body colliders; a monster's weapon-shape child is switched off, as the monsters'
// spawn does).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/Cell.h"
#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/FigureContent.h"
#include "battle/GridCircle.h"
#include "battle/GridCircleRenderer.h"
#include "battle/WeaponShape.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "foundation/tables/WeaponConfig.h"
#include "progression/WeaponContent.h"
#include "progression/WeaponData.h"

namespace {

class IdleFigure final : public Character {
 public:
  explicit IdleFigure(std::string id, bool hero) : _id(std::move(id)), _hero(hero) {}
  std::string Id() const override { return _id; }
  std::string Name() const override { return _id; }
  float AttackMovementDuration() const override { return 0.2f; }
  float RunningSpeed() const override { return 5; }
  float MissRate() const override { return 0; }
  int ComputeDamage() override { return 10; }
  Element GetCharacterElement() const override { return Element::None; }
  Element GetWeaponElementWeak() const override { return Element::None; }
  Element GetWeaponElementCritical() const override { return Element::None; }
  Element GetWeaponElementMiss() const override { return Element::None; }
  bool IsHero() const override { return _hero; }
  bool IsMonster() const override { return !_hero; }

 private:
  std::string _id;
  bool _hero;
};

IdleFigure* Make(CharacterEvents& events, const std::string& id, bool hero) {
  CharacterVisual* visual = CharacterVisual::Create(id, Element::None);
  auto* figure = visual->gameObject().AddComponent<IdleFigure>(id, hero);
  figure->Init(*visual, events);
  return figure;
}

void BoardFrame(benchmark::State& state, bool filled) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  engine::Engine e;
  engine::HeadlessDriver driver(e);
  FigureContent::Register();
  GridCircle grid;
  CharacterEvents events;
  engine::Object::Create("Board")->AddComponent<GridCircleRenderer>();
  Make(events, "hero00", true)->SetPosition(0, 0);
  int figures = 0;
  if (filled)
    for (int layer = 0; layer < GridCircle::LayerCount; ++layer)
      for (int column = 0; column < GridCircle::ColumnCount; ++column) {
        Cell* cell = grid.GetCell(layer, column);
        const std::string id(FigureContent::SkinIds[1 + (figures % 21)]);
        IdleFigure* figure = Make(events, id, false);
        // As the monsters' spawn does: only the hero's weapon shape takes part.
        figure->gameObject().FindChild("WeaponShape")->SetActive(false);
        const engine::Vec3 p = cell->ToMapPos();
        figure->SetPosition(p.x, p.y);
        figure->SetCurrentCell(cell);
        ++figures;
      }
  driver.Step(2);
  for (auto _ : state) driver.Step();
  state.counters["figures"] = figures;
}

void BM_BoardFrameEmpty(benchmark::State& state) { BoardFrame(state, false); }
BENCHMARK(BM_BoardFrameEmpty);

void BM_BoardFrame144IdleFigures(benchmark::State& state) { BoardFrame(state, true); }
BENCHMARK(BM_BoardFrame144IdleFigures);

// One full turn of the hero's weapon shape (the sword, 72 frames at 60 per second) over a board
// of 144 monsters, the trigger pass every frame reporting to the shape, beside the engine's bare
// trigger pass over the same colliders turned by hand to the same angles (no shape component,
// no frame of the figures), and beside the same frames with the shape standing still, in the
// same run: turning minus still is the shape's own cost.
struct ShapeBoard {
  engine::Engine e;
  engine::HeadlessDriver driver{e};
  GridCircle grid;
  CharacterEvents events;
  WeaponConfig row;
  std::unique_ptr<WeaponData> sword;
  WeaponShape* shape = nullptr;

  ShapeBoard() {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    FigureContent::Register();
    WeaponContent::Register();
    row.Id = "weapon01";
    row.WeaponType = WeaponType::Melee;
    sword = std::make_unique<WeaponData>(row);
    IdleFigure* hero = Make(events, "hero00", true);
    hero->SetTag("Hero");
    hero->SetPosition(0, 0);
    int figures = 0;
    for (int layer = 0; layer < GridCircle::LayerCount; ++layer)
      for (int column = 0; column < GridCircle::ColumnCount; ++column) {
        Cell* cell = grid.GetCell(layer, column);
        IdleFigure* figure =
            Make(events, std::string(FigureContent::SkinIds[1 + (figures % 21)]), false);
        figure->SetTag("Monster");
        figure->gameObject().FindChild("WeaponShape")->SetActive(false);
        const engine::Vec3 p = cell->ToMapPos();
        figure->SetPosition(p.x, p.y);
        figure->SetCurrentCell(cell);
        ++figures;
      }
    shape = hero->gameObject().FindChild("WeaponShape")->GetComponent<WeaponShape>();
    shape->SetShape(*sword);
    driver.Step(2);
  }
};

constexpr int kFramesPerTurn = 72;

void BM_WeaponShapeTurnOver144Figures(benchmark::State& state) {
  ShapeBoard board;
  board.shape->StartRotation();
  size_t touched = 0;
  for (auto _ : state) {
    board.driver.Step(kFramesPerTurn);
    touched += board.shape->GetLastTouchedObjects("Monster").size();
  }
  benchmark::DoNotOptimize(touched);
  state.counters["frames"] = kFramesPerTurn;
}
BENCHMARK(BM_WeaponShapeTurnOver144Figures)->Unit(benchmark::kMicrosecond);

// The same 72 frames with the shape standing still: what the figures' own frames cost.
void BM_StillShapeFramesOver144Figures(benchmark::State& state) {
  ShapeBoard board;
  for (auto _ : state) board.driver.Step(kFramesPerTurn);
  state.counters["frames"] = kFramesPerTurn;
}
BENCHMARK(BM_StillShapeFramesOver144Figures)->Unit(benchmark::kMicrosecond);

void BM_BareTriggerPassTurnOver144Figures(benchmark::State& state) {
  ShapeBoard board;
  engine::Object& shapeObject = board.shape->gameObject();
  engine::Object::DestroyImmediate(board.shape);
  auto& world = board.e.Service<engine::PhysicsWorld2D>();
  for (auto _ : state)
    for (int i = 0; i < kFramesPerTurn; ++i) {
      shapeObject.SetLocalRotation(-360.0f * static_cast<float>(i) / kFramesPerTurn);
      world.Step();
    }
  state.counters["frames"] = kFramesPerTurn;
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_BareTriggerPassTurnOver144Figures)->Unit(benchmark::kMicrosecond);

}  // namespace
