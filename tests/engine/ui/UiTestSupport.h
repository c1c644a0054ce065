/*
 * Shared base for the UI tests: it runs an engine without a real display, builds small widget
 * trees in it and compares the resulting geometry. A test creates a canvas, hangs rects, images or
 * buttons below it, and then advances frames through the driver or sends input through the UI
 * driver. GoogleTest constructs a new fixture for each test, so these members are not carried over
 * from one to the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/UiTestDriver.h"

// One engine with a headless driver and the UI test driver; helpers build small trees.
class UiTest : public ::testing::Test {
 protected:
  // The order of these members matters: the driver is built from the engine and the UI driver from
  // the driver, and they are destroyed in reverse.
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};
  engine::UiTestDriver ui{driver};
  engine::UiEventSystem& system = engine::UiEventSystem::Get();

  // The canvas has no parent, so its name is the first part of paths such as "Canvas/Toggle".
  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    engine::Object* o = engine::Object::Create(name);
    auto* c = o->AddComponent<engine::Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  // A centred rect at pos (anchoredPosition) of the given size under parent.
  static engine::RectTransform* MakeRect(const std::string& name, engine::Object& parent,
                                         engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = engine::RectTransform::Create(name, &parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static engine::Image* MakeImage(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                                  engine::Vec2 size) {
    return MakeRect(name, parent, pos, size)->gameObject().AddComponent<engine::Image>();
  }
  static engine::Button* MakeButton(const std::string& name, engine::Object& parent,
                                    engine::Vec2 pos, engine::Vec2 size) {
    engine::Image* img = MakeImage(name, parent, pos, size);
    return img->gameObject().AddComponent<engine::Button>();
  }
};

// Counts a button's three events.
struct ButtonLog {
  int down = 0, up = 0, click = 0;
  // The handlers capture this log by pointer, so it must not move or go away while the button can
  // raise events.
  void Attach(engine::Button& b) {
    b.onDown.Add([this] { ++down; });
    b.onUp.Add([this] { ++up; });
    b.onClick.Add([this] { ++click; });
  }
};

// std::to_string prints six decimals, so comparing two such texts compares the values to that
// precision; a negative zero would print with its sign and differ.
inline std::string Str(engine::Vec2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
inline std::string Str(const engine::Rect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         ", " + std::to_string(r.height) + "}";
}

// A NaN in either rect fails the check, as its comparison is false. Failures are reported at the
// line in here, so the message carries both rects.
inline void ExpectRectNear(const engine::Rect& want, const engine::Rect& got, float eps = 1e-3f) {
  EXPECT_TRUE(std::fabs(want.x - got.x) < eps && std::fabs(want.y - got.y) < eps &&
              std::fabs(want.width - got.width) < eps && std::fabs(want.height - got.height) < eps)
      << "want " << Str(want) << " got " << Str(got);
}
