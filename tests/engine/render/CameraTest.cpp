/*
 * Checks how a camera turns screen positions into world positions and back, and which camera
 * counts as the main one. Screen points are pixels of a 1080 x 1920 design screen, and their z is
 * the distance in front of the camera. Expected values follow from the half height of the view and
 * its aspect.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

using engine::Vec3;

namespace {
void ExpectNear(Vec3 want, Vec3 got, const char* what) {
  EXPECT_NEAR(want.x, got.x, 1e-3f) << what;
  EXPECT_NEAR(want.y, got.y, 1e-3f) << what;
  EXPECT_NEAR(want.z, got.z, 1e-3f) << what;
}
}  // namespace

TEST(Camera, MapsDesignPixelsToTheVisibleWorldBothWays) {
  engine::Engine e;
  auto* o = engine::Object::Create("Main Camera");
  o->SetPosition({2, 1, -10});
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(5);  // 10 units high, 5.625 wide at the design aspect
  struct Case {
    const char* what;
    Vec3 screen, world;
  } cases[] = {
      {"centre", {540, 960, 10}, {2, 1, 0}},
      {"bottom left", {0, 0, 10}, {2 - 2.8125f, -4, 0}},
      {"top right", {1080, 1920, 10}, {2 + 2.8125f, 6, 0}},
      {"quarter", {270, 1440, 0}, {2 - 1.40625f, 3.5f, -10}},
  };
  // In the quarter row, 270 of 1080 is half way from the centre to the left edge, so x = 2 -
  // 2.8125 / 2. Likewise 1440 of 1920 gives y = 1 + 5 / 2.
  for (const auto& c : cases) {
    ExpectNear(c.world, cam->ScreenToWorldPoint(c.screen), c.what);
    ExpectNear(c.screen, cam->WorldToScreenPoint(c.world), c.what);
  }
  cam->SetAspect(0.5f);
  ExpectNear({2 + 2.5f, 6, 0}, cam->ScreenToWorldPoint({1080, 1920, 10}),
             "a taller screen shows less width");

  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);  // half height = distance
  // The aspect is still 0.5, so at distance 20 the half height is 20 and the half width 10. World
  // z is -10 + 20 = 10.
  ExpectNear({2 + 10, 1 + 20, 10}, cam->ScreenToWorldPoint({1080, 1920, 20}),
             "perspective at distance 20");
  ExpectNear({1080, 1920, 20}, cam->WorldToScreenPoint({12, 21, 10}), "perspective back");
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
  engine::Engine e;
  EXPECT_EQ(nullptr, engine::Camera::main());
  auto* ui = engine::Object::Create("UI Camera")->AddComponent<engine::Camera>();
  EXPECT_EQ(ui, engine::Camera::main()) << "untagged, but the only one";
  auto* mainObj = engine::Object::Create("Main Camera");
  mainObj->SetTag("MainCamera");
  auto* main = mainObj->AddComponent<engine::Camera>();
  EXPECT_EQ(main, engine::Camera::main());
  // Losing either the enabled renderer state or the active object is enough to fall back to the
  // untagged camera.
  main->SetEnabled(false);
  EXPECT_EQ(ui, engine::Camera::main());
  main->SetEnabled(true);
  mainObj->SetActive(false);
  EXPECT_EQ(ui, engine::Camera::main());
  mainObj->SetActive(true);
  EXPECT_EQ(main, engine::Camera::main());
}
