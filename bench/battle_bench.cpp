// One frame of the battle board, headless: every one of the 144 cells holding an idle figure,
// beside the same frame with the board empty (the hero alone) measured in the same run. The
// filled frame over the empty one is the cost of 144 idle figures (their state machines,
// animators and body colliders; a monster's weapon-shape child is switched off, as the monsters'
// spawn does).
#include <benchmark/benchmark.h>

#include <string>

#include "battle/Cell.h"
#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/FigureContent.h"
#include "battle/GridCircle.h"
#include "battle/GridCircleRenderer.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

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

}  // namespace
