#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/Cell.h"
#include "battle/Character.h"
#include "battle/CharacterEvents.h"
#include "battle/CharacterVisual.h"
#include "battle/FigureContent.h"
#include "battle/GridCircle.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/tables/WeaponConfig.h"
#include "progression/WeaponData.h"

// A battle figure whose every answer a test sets: its id, element, dodge chance, kind (hero,
// monster, chest, static, fire-breather), raw damage and weapons. Weapons follow the hero's rule:
// a new list keeps the current weapon when it holds it, else takes the list's first.
class TestFigure final : public Character {
 public:
  std::string id = "mushroom";
  std::string name = "TEST";
  Element element = Element::None;
  float missRate = 0;
  float runningSpeed = 5;
  int rawDamage = 10;
  bool hero = false;
  bool monster = true;
  bool isStatic = false;
  bool chest = false;
  bool lockedChest = false;
  bool fireball = false;
  int attackAttemptMax = 3;
  WeaponData* currentWeapon = nullptr;
  std::vector<WeaponData*> weapons;

  std::string Id() const override { return id; }
  std::string Name() const override { return name; }
  float AttackMovementDuration() const override { return 0.2f; }
  float RunningSpeed() const override { return runningSpeed; }
  float MissRate() const override { return missRate; }
  int ComputeDamage() override { return rawDamage; }
  Element GetCharacterElement() const override { return element; }
  Element GetWeaponElementWeak() const override { return Element::None; }
  Element GetWeaponElementCritical() const override { return Element::None; }
  Element GetWeaponElementMiss() const override { return Element::None; }
  bool IsHero() const override { return hero; }
  bool IsMonster() const override { return monster; }
  bool IsStatic() const override { return isStatic; }
  bool IsChest() const override { return chest; }
  bool IsLockedChest() const override { return lockedChest; }
  bool IsFireballAttack() const override { return fireball; }
  int AttackAttemptCountMax() const override { return attackAttemptMax; }
  WeaponData* GetCurrentWeapon() const override { return currentWeapon; }
  std::vector<WeaponData*> GetWeapons() const override { return weapons; }
  std::string GetWeaponSpriteName() const override {
    return currentWeapon ? currentWeapon->GetSpriteName() : "";
  }
  void UpdateWeapons(const std::vector<WeaponData*>& list) override {
    weapons = list;
    for (WeaponData* w : list)
      if (currentWeapon && w && w->Id() == currentWeapon->Id()) return;
    currentWeapon = list.empty() ? nullptr : list.front();
  }
  void OnWeaponChangedImpl(WeaponData* weapon) override { currentWeapon = weapon; }

  void SetHitPoints(int hp, int hpMax) {
    _hp = hp;
    _hpMax = hpMax;
  }
};

// A weapon row with only what a test names set.
inline WeaponConfig MakeWeaponConfig(std::string id, Element weak = Element::None,
                                     Element critical = Element::None, Element miss = Element::None,
                                     float criticalChances = 0, int pushForce = 0,
                                     WeaponType type = WeaponType::Melee) {
  WeaponConfig c;
  c.Id = std::move(id);
  c.HpMaxBase = 10;
  c.ElementWeak = weak;
  c.ElementCritical = critical;
  c.ElementMiss = miss;
  c.CriticalChances = criticalChances;
  c.PushForce = pushForce;
  c.WeaponType = type;
  return c;
}

// Random draws from a fixed list of values in [0, 1] (then 1s: a draw of 1 never dodges or
// crits a chance below 1).
class UnitDraws final : public engine::RandomSource {
 public:
  explicit UnitDraws(std::vector<float> values) : _values(std::move(values)) {}
  uint32_t Next() override {
    ++draws;
    const float v = _next < _values.size() ? _values[_next++] : 1.0f;
    // The engine reads the top 24 bits as k / (2^24 - 1).
    const double k = std::llround(std::clamp(static_cast<double>(v), 0.0, 1.0) * 16777215.0);
    return static_cast<uint32_t>(k) << 8 | (k >= 16777215.0 ? 0xFFu : 0u);
  }
  int draws = 0;

 private:
  std::vector<float> _values;
  size_t _next = 0;
};

// An engine stepped at 1/100 s, a captured log, the figure content, a grid and a hub.
class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override { FigureContent::Register(); }

  // A figure of that id on its own "Character" object; standing on the cell when one is given.
  TestFigure* MakeFigure(const std::string& id, Element element = Element::None,
                         Cell* cell = nullptr, bool isHero = false) {
    CharacterVisual* visual = CharacterVisual::Create(id, element);
    EXPECT_NE(visual, nullptr) << id;
    if (!visual) return nullptr;
    auto* figure = visual->gameObject().AddComponent<TestFigure>();
    figure->id = id;
    figure->name = id;
    figure->element = element;
    figure->hero = isHero;
    figure->monster = !isHero;
    figure->SetHitPoints(50, 50);
    figure->Init(*visual, events);
    if (cell) Place(*figure, *cell);
    return figure;
  }

  static void Place(Character& figure, Cell& cell) {
    const engine::Vec3 p = cell.ToMapPos();
    figure.SetPosition(p.x, p.y);
    figure.SetCurrentCell(&cell);
  }

  // Scripted random draws for the rest of the test.
  UnitDraws& Draws(std::vector<float> values) {
    auto source = std::make_unique<UnitDraws>(std::move(values));
    UnitDraws& ref = *source;
    engine::Random::SetSource(std::move(source));
    return ref;
  }

  engine::Engine engine;
  engine::HeadlessDriver driver{engine, 0.01};
  engine::ScopedLogCapture log;
  GridCircle grid;
  CharacterEvents events;
};
