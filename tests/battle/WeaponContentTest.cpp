// The weapons' templates: every one loads, and every shape covers exactly the cells it should on
// the battle's ring grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/GridCircle.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl/SpriteCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/tables/WeaponConfigs.h"
#include "progression/WeaponContent.h"
#include "progression/WeaponPrefab.h"
#include "progression/WeaponRotation.h"

namespace {

using engine::Vec2;

// A run of cells: `columns` columns centred on centerDeg (from +y towards +x), layers first to
// last.
struct Cells {
  float centerDeg;
  // An odd count puts the middle column on centerDeg itself, with the same number of columns on
  // either side.
  int columns;
  // Both ends count: 0 to 1 means two layers.
  int firstLayer, lastLayer;
};

// The colliders stand in the same order as in the prefab, since the tests pair them by index.
// Throwing weapons have two pivots for each line, hence 2 for the bow and 6 for the kunai.
struct Expected {
  const char* id;
  std::vector<Cells> colliders;
  int extraPivots;
};

// The shapes as the design states them, drawn pointing up.
const Expected kExpected[] = {
    {"weapon01", {{0, 3, 0, 1}}, 0},                                 // sword: short
    {"weapon02", {{0, 5, 0, 2}}, 0},                                 // hammer: medium
    {"weapon03", {{0, 3, 0, 5}}, 2},                                 // bow
    {"weapon04", {{0, 3, 0, 1}}, 0},                                 // iron glove: short
    {"weapon05", {{0, 5, 0, 2}}, 0},                                 // axe: medium
    {"weapon06", {{0, 1, 0, 5}}, 0},                                 // lance
    {"weapon07", {{0, 3, 0, 1}}, 0},                                 // hatchet: short
    {"weapon08", {{0, 5, 0, 2}}, 0},                                 // mace: medium
    {"weapon09", {{-15, 1, 0, 5}, {0, 1, 0, 5}, {15, 1, 0, 5}}, 6},  // kunai
};

// The arguments of atan2 are swapped on purpose, which puts 0 at +y and lets angles grow towards
// +x: (1, 0) gives 90. Results run from -180 to 180, so shapes pointing up stay clear of the jump.
float AngleOf(Vec2 p) { return std::atan2(p.x, p.y) * engine::Mathf::Rad2Deg; }

// The inverse of AngleOf: radius 2 at 90 degrees gives (2, 0).
Vec2 AtAngle(float radius, float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {radius * std::sin(a), radius * std::cos(a)};
}

// The distance from the origin to the nearest point of the segment ab.
float NearestToOrigin(Vec2 a, Vec2 b) {
  const Vec2 d{b.x - a.x, b.y - a.y};
  const float len2 = d.x * d.x + d.y * d.y;
  // t is where the origin projects onto the line, clamped to stay on the segment. From (-1, 2) to
  // (1, 2) it is 2 / 4 = 0.5, giving the point (0, 2) and distance 2, nearer than either end. A
  // segment of zero length keeps t at 0 and measures its single point.
  const float t = len2 > 0 ? std::clamp(-(a.x * d.x + a.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(a.x + t * d.x, a.y + t * d.y);
}

// Even-odd test: each edge that a ray from p towards +x crosses flips the answer. An empty polygon
// never enters the loop and contains nothing.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Vec2 a = polygon[i], b = polygon[j];
    // One end must lie strictly above p and the other not. A corner level with p is thus not
    // counted twice, and horizontal edges are skipped before the division by b.y - a.y could be by
    // zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

class WeaponContentTest : public ::testing::Test {
 protected:
  // The engine and driver members are built before this body runs, so objects can already be
  // created here. Registering the content must come before any test loads a prefab.
  WeaponContentTest() {
    engine::Object::Create("Configs");  // where the tables place themselves
    WeaponContent::Register();
  }

  // The driver holds on to this engine, so the engine has to be declared first.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
};

}  // namespace

TEST_F(WeaponContentTest, EveryWeaponOfTheTableHasItsAsset) {
  std::set<std::string> glyphs;
  for (const WeaponConfig* row : WeaponConfigs::Instance().GetConfigs()) {
    SCOPED_TRACE(row->Id);
    const std::string path = "Weapons/" + row->Id + "/" + row->Id;
    ASSERT_EQ(WeaponPrefab::PathFor(row->Id), path);
    WeaponPrefab* prefab = WeaponPrefab::Load(path);
    ASSERT_NE(prefab, nullptr);
    // Comparing pointers shows that a second load returns the same prefab rather than another
    // copy.
    EXPECT_EQ(WeaponPrefab::Load(path), prefab) << "loaded once";
    EXPECT_FALSE(prefab->gameObject().activeInHierarchy()) << "no part of the frame";
    for (const std::string* sprite :
         {&prefab->WeaponSprite, &prefab->WeaponSpriteBroken, &prefab->WeaponSpriteUI,
          &prefab->WeaponSpriteBrokenUI, &prefab->WeaponShapeSprite})
      EXPECT_EQ(sprite->rfind("Weapons/" + row->Id + "/", 0), 0u) << *sprite;
    EXPECT_NE(prefab->WeaponSprite, prefab->WeaponSpriteBroken);
    // Glyphs are gathered in a set, so two weapons sharing one would leave fewer than nine at the
    // end.
    glyphs.insert(engine::SpriteCatalogue::GlyphFor(prefab->WeaponSprite));

    engine::Object* field = engine::Resources::Instantiate(prefab->ShapeField);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->GetComponentsInChildren<engine::SpriteRenderer>().empty());

    // Whatever the hero throws has a projectile; melee weapons have none.
    EXPECT_EQ(prefab->Projectile.empty(), row->WeaponType != WeaponType::Ranged);
    if (!prefab->Projectile.empty()) {
      engine::Object* thrown = engine::Resources::Instantiate(prefab->Projectile);
      ASSERT_NE(thrown, nullptr);
      EXPECT_NE(thrown->GetComponent<engine::SpriteRenderer>(), nullptr);
      // Among the projectiles only the kunai's spins; the other thrown ones must lack the
      // component.
      EXPECT_EQ(thrown->GetComponent<WeaponRotation>() != nullptr,
                row->Id == WeaponConfigs::KUNAI_ID);
    }
  }
  EXPECT_EQ(glyphs.size(), 9u) << "each weapon's placeholder carries its own letters";
  // A path without a registered template loads as null.
  EXPECT_EQ(WeaponPrefab::Load("Weapons/weapon04Bomb/weapon04Bomb"), nullptr);
}

TEST_F(WeaponContentTest, EachShapeLiesWithinItsCellsAndCoversThem) {
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.id);
    const WeaponPrefab* prefab = WeaponPrefab::Load(WeaponPrefab::PathFor(expected.id));
    ASSERT_NE(prefab, nullptr);
    ASSERT_EQ(prefab->Colliders.size(), expected.colliders.size());
    for (size_t c = 0; c < expected.colliders.size(); ++c) {
      const Cells& cells = expected.colliders[c];
      const engine::PolygonCollider2D* collider = prefab->Colliders[c].get();
      ASSERT_NE(collider, nullptr);
      EXPECT_TRUE(collider->isTrigger());
      // With no offset the points can be measured straight from the weapon's origin, which is the
      // centre of the rings.
      EXPECT_EQ(collider->offset(), Vec2{});
      ASSERT_EQ(collider->pathCount(), 1u);
      const std::vector<Vec2>& polygon = collider->points();
      ASSERT_GE(polygon.size(), 4u);

      const float inner = GridCircle::GetCirclePos(cells.firstLayer);
      // A layer's outer edge is the inner edge of the next one, hence the + 1.
      const float outer = GridCircle::GetCirclePos(cells.lastLayer + 1);
      const float half = GridCircle::ColumnAngle * static_cast<float>(cells.columns) / 2;
      constexpr float kEps = 1e-4f;
      // Checking corners is enough for the outer radius and the sides, because a straight edge
      // between two points of a disc or a narrow wedge stays within it. The inner radius is
      // different: an edge between two points on that circle cuts inside it, so whole edges are
      // measured, including the closing one from the last point to the first.
      for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        EXPECT_LE(std::hypot(p.x, p.y), outer + kEps) << "point " << i;
        EXPECT_GE(AngleOf(p), cells.centerDeg - half - kEps) << "point " << i;
        EXPECT_LE(AngleOf(p), cells.centerDeg + half + kEps) << "point " << i;
        // No edge dips into the layer below the first.
        EXPECT_GE(NearestToOrigin(p, polygon[(i + 1) % polygon.size()]), inner - kEps)
            << "edge " << i;
      }
      // Every cell is covered, well into its corners.
      for (int layer = cells.firstLayer; layer <= cells.lastLayer; ++layer)
        for (int column = 0; column < cells.columns; ++column) {
          const float middle = GridCircle::GetCirclePos(layer) + GridCircle::CircleSize / 2;
          // Column centres run from one side to the other: three columns around 0 give minus one
          // column angle, 0 and plus one.
          const float angle = cells.centerDeg - half + GridCircle::ColumnAngle * (column + 0.5f);
          // Nine points are tried in each cell. They keep off its borders, since the polygon's
          // straight sides fall a little short of the round outer edge.
          for (const float dr : {-0.2f, 0.0f, 0.2f})
            for (const float da : {-6.0f, 0.0f, 6.0f})
              EXPECT_TRUE(Inside(polygon, AtAngle(middle + dr, angle + da)))
                  << "layer " << layer << " column " << column << " at " << dr << ", " << da;
        }
    }
  }
}

TEST_F(WeaponContentTest, ThrowingWeaponsMarkTheNearAndFarCellOfEachLine) {
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.id);
    const WeaponPrefab* prefab = WeaponPrefab::Load(WeaponPrefab::PathFor(expected.id));
    ASSERT_NE(prefab, nullptr);
    const std::vector<engine::Object*> pivots = prefab->gameObject().children();
    // The count is asserted, not just expected, because the loop derives its collider index from
    // it. Melee weapons have no children, so the loop does not run for them.
    ASSERT_EQ(static_cast<int>(pivots.size()), expected.extraPivots);
    for (size_t i = 0; i < pivots.size(); ++i) {
      const Cells& line = expected.colliders[i / 2];
      EXPECT_EQ(pivots[i]->name(), "ExtraPivot" + std::to_string(i));
      const int layer = i % 2 == 0 ? line.firstLayer : line.lastLayer;
      const Vec2 at =
          AtAngle(GridCircle::GetCirclePos(layer) + GridCircle::CircleSize / 2, line.centerDeg);
      EXPECT_NEAR(pivots[i]->localPosition().x, at.x, 1e-4f) << pivots[i]->name();
      EXPECT_NEAR(pivots[i]->localPosition().y, at.y, 1e-4f) << pivots[i]->name();
    }
  }
}

TEST_F(WeaponContentTest, AThrownKunaiTurnsOnceEveryThreeTenthsOfASecond) {
  // A fixed frame of 0.05 s makes six steps exactly one turn.
  driver.SetDelta(0.05);
  engine::Object* kunai = engine::Resources::Instantiate("Weapons/weapon09/weapon09Projectile");
  ASSERT_NE(kunai, nullptr);
  driver.Step(3);  // 0.15 s: half a turn, counter-clockwise about +z
  EXPECT_NEAR(kunai->localRotation(), 180.0f, 1e-3f);
  driver.Step(3);
  // The angle keeps adding up and reads 360 after a full turn, not 0.
  EXPECT_NEAR(kunai->localRotation(), 360.0f, 1e-3f);
}
