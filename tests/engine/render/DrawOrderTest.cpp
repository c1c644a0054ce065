/*
 * Checks the order in which the registry hands out renderers of three kinds, and how a line
 * renderer stores its points. The draw order test mixes sprites, a line and a particle system at
 * chosen depths and sorting orders, then joins the object names into one string, so a single
 * comparison covers the whole sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"

TEST(RenderRegistry, DrawsFarthestFirstThenBySortingOrderThenByAge) {
  engine::Engine e;
  struct Case {
    const char* name;
    float z;
    int order;
  };
  // clang-format off
  const Case cases[] = {
      {"front",   -1,   0},
      {"back",     5,   0},
      {"mid-top",  0,  10},
      {"mid-low",  0,  -3},
      {"mid-a",    0,   0},
      {"mid-b",    0,   0},
  };
  // clang-format on
  for (const auto& c : cases) {
    auto* o = engine::Object::Create(c.name);
    o->SetPosition({0, 0, c.z});
    o->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(c.order);
  }
  auto* lineObj = engine::Object::Create("line");
  lineObj->SetPosition({0, 0, 0});
  lineObj->AddComponent<engine::LineRenderer>()->SetSortingOrder(5);
  auto* fx = engine::Object::Create("fx");
  fx->SetPosition({0, 0, 0});
  fx->AddComponent<engine::ParticleSystem>()->SetSortingOrder(20);
  // Neither this object nor the next may show up in the order: one has its renderer switched off,
  // the other is an inactive object.
  auto* hidden = engine::Object::Create("hidden");
  hidden->AddComponent<engine::SpriteRenderer>()->SetEnabled(false);
  auto* gone = engine::Object::Create("gone");
  gone->AddComponent<engine::SpriteRenderer>();
  gone->SetActive(false);

  auto& reg = e.Service<engine::RenderRegistry>();
  std::string order;
  // An item carries its renderer in one of three pointers, so the first one that is set gives the
  // component.
  for (const auto& item : reg.DrawOrder()) {
    const engine::Component* c = item.sprite ? static_cast<engine::Component*>(item.sprite)
                                 : item.line ? static_cast<engine::Component*>(item.line)
                                             : static_cast<engine::Component*>(item.particles);
    order += c->gameObject().name() + " ";
  }
  // Depth decides first: z 5 leads and z -1 comes last. At z 0 the sorting orders run -3, 0, 0, 5,
  // 10, 20 across all three kinds, and the tie at 0 keeps creation order.
  EXPECT_EQ("back mid-low mid-a mid-b line mid-top fx front ", order);
  EXPECT_EQ(6u, reg.sprites().size()) << "switched-off and inactive renderers are not listed";
  EXPECT_EQ(1u, reg.lines().size());
  EXPECT_EQ(1u, reg.particleSystems().size());

  engine::Object::DestroyImmediate(lineObj);
  EXPECT_TRUE(reg.lines().empty()) << "a destroyed renderer leaves the registry";
}

TEST(LineRenderer, KeepsPointsInItsSpaceAndIgnoresIndicesOutOfRange) {
  engine::Engine e;
  auto* o = engine::Object::Create("thread");
  o->SetPosition({1, 2, 0});
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {3, 0, 0});
  // With two points the valid indices are 0 and 1, so neither of these writes may change or grow
  // the list.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(2, line->positionCount());
  EXPECT_EQ(engine::Vec3(3, 0, 0), line->GetPosition(1));
  EXPECT_EQ(engine::Vec3(), line->GetPosition(5));
  // The object stands at (1, 2, 0), so local (3, 0, 0) becomes (4, 2, 0). In world space the same
  // stored point is returned as it is.
  EXPECT_EQ(engine::Vec3(4, 2, 0), line->GetWorldPosition(1))
      << "local points move with the object";
  line->SetUseWorldSpace(true);
  EXPECT_EQ(engine::Vec3(3, 0, 0), line->GetWorldPosition(1));
  // A negative count ends up as an empty line.
  line->SetPositionCount(-4);
  EXPECT_EQ(0, line->positionCount());
}
