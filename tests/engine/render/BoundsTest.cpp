/*
 * Checks the box that RenderBounds builds around an object and its children, using sprites of
 * known size and position. Each test makes an Engine before it creates any object. Sprite builds
 * an object with a renderer on it, and ExpectBox compares the computed box with corners worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec3;

namespace {
engine::SpriteRenderer* Sprite(const char* name, engine::Object* parent, Vec3 at,
                               engine::Vec2 size = {1, 1}) {
  auto* o = engine::Object::Create(name, parent);
  o->SetLocalPosition(at);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(std::string("Figures/") + name);
  r->SetSize(size);
  return r;
}
// Compares x and y and leaves z out, so the zeros that callers pass for z say nothing about depth.
void ExpectBox(Vec3 lo, Vec3 hi, const engine::Bounds& b, const char* what) {
  const Vec3 mn = b.min(), mx = b.max();
  EXPECT_NEAR(lo.x, mn.x, 1e-4f) << what;
  EXPECT_NEAR(lo.y, mn.y, 1e-4f) << what;
  EXPECT_NEAR(hi.x, mx.x, 1e-4f) << what;
  EXPECT_NEAR(hi.y, mx.y, 1e-4f) << what;
}
}  // namespace

TEST(RenderBounds, CoverEveryShownSpriteAndLeaveOutInactiveOrSwitchedOffOnes) {
  engine::Engine e;
  auto* root = engine::Object::Create("Figure");
  root->SetPosition({10, 0, 0});
  Sprite("body", root, {0, 1, 0}, {1, 2});    // x 9.5..10.5, y 0..2
  Sprite("hat", root, {1, 2.5f, 0}, {2, 1});  // x 10..12, y 2..3
  ExpectBox({9.5f, 0, 0}, {12, 3, 0}, engine::RenderBounds::Compute(*root), "two sprites");
  // Height is 3 - 0 and width is 12 - 9.5 = 2.5. Both come from the joint box: the sprites overlap
  // in x, and their widths alone would add up to 3.
  EXPECT_NEAR(3, engine::RenderBounds::GetHeight(root), 1e-4f);
  EXPECT_NEAR(2.5f, engine::RenderBounds::GetWidth(root), 1e-4f);
  EXPECT_NEAR(1.25f, engine::RenderBounds::GetHalfWidth(root), 1e-4f);

  // Lands at world (-10, -20) with size 1, so it pulls the low corner to (-10.5, -20.5) as soon as
  // it counts.
  auto* far = Sprite("far", root, {-20, -20, 0});
  far->gameObject().SetActive(false);
  ExpectBox({9.5f, 0, 0}, {12, 3, 0}, engine::RenderBounds::Compute(*root),
            "inactive child left out");
  far->gameObject().SetActive(true);
  far->SetEnabled(false);
  ExpectBox({9.5f, 0, 0}, {12, 3, 0}, engine::RenderBounds::Compute(*root),
            "switched-off renderer left out");
  far->SetEnabled(true);
  ExpectBox({-10.5f, -20.5f, 0}, {12, 3, 0}, engine::RenderBounds::Compute(*root), "shown again");

  EXPECT_EQ(0, engine::RenderBounds::GetHeight(nullptr));
  EXPECT_EQ(0, engine::RenderBounds::GetWidth(nullptr));
}

TEST(RenderBounds, StartAtTheObjectAndFollowScaleAndRotation) {
  engine::Engine e;
  auto* empty = engine::Object::Create("Empty");
  empty->SetPosition({3, 4, 5});
  const engine::Bounds none = engine::RenderBounds::Compute(*empty);
  EXPECT_EQ(Vec3(3, 4, 5), none.center);
  EXPECT_EQ(Vec3(), none.size()) << "no renderer: a box of size zero at the object";

  auto* root = engine::Object::Create("Root");
  auto* r = Sprite("stick", root, {0, 0, 0}, {2, 0.5f});
  root->SetLocalScale({2, 2, 1});
  root->SetLocalRotation(90);
  // 2 x 0.5, scaled by 2 and turned upright: 1 wide, 4 high.
  ExpectBox({-0.5f, -2, 0}, {0.5f, 2, 0}, r->bounds(), "scaled and rotated");
  EXPECT_NEAR(4, engine::RenderBounds::GetHeight(root), 1e-4f);

  // The second argument is pixels per unit: 256 / 128 = 2 and 64 / 128 = 0.5.
  r->SetSizeFromPixels({256, 64}, 128);
  EXPECT_EQ(engine::Vec2(2, 0.5f), r->size());
}
