/*
 * Puts fingers down, moves and lifts them through the headless driver and reads them back through
 * the static Input functions. Touches() writes each as finger id, whole x and phase, such as "5@10
 * began". Changes show at once, without a Step; the next Step clears the began marks and drops
 * lifted fingers.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

using engine::Input;
using engine::Touch;
using engine::Vec2;

namespace {
std::string Describe(const Touch& t) {
  return std::to_string(t.fingerId) + "@" + std::to_string(static_cast<int>(t.position.x)) +
         (t.began ? " began" : "") + (t.ended ? " ended" : "");
}
std::vector<std::string> Touches() {
  std::vector<std::string> out;
  for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Describe(Input::GetTouch(i)));
  return out;
}
}  // namespace

TEST(Input, FingersAreToldApartAndThePrimaryOneComesFirst) {
  engine::Engine e;
  engine::HeadlessDriver d(e);
  d.PointerDown({10, 0}, 5);
  d.PointerDown({20, 0}, 3);
  // Without an id the pointer is finger 0. It is listed first although it went down last, and the
  // others keep the order they went down in, 5 before 3.
  d.PointerDown({30, 0});
  using V = std::vector<std::string>;
  EXPECT_EQ((V{"0@30 began", "5@10 began", "3@20 began"}), Touches());
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "finger 0 is what the mouse functions report";
  EXPECT_EQ(30, Input::mousePosition().x);
  d.Step();
  d.PointerMove({40, 0}, 5);
  d.PointerUp({21, 0}, 3);
  EXPECT_EQ((V{"0@30", "5@40", "3@21 ended"}), Touches());
  EXPECT_EQ(30, Input::mousePosition().x) << "another finger does not move the primary pointer";
  d.Step();
  EXPECT_EQ((V{"0@30", "5@40"}), Touches()) << "a lifted finger is gone after its frame";
  d.PointerUp({30, 0});
  d.PointerUp({40, 0}, 5);
  d.Step();
  EXPECT_EQ(0, Input::touchCount());
  EXPECT_EQ(Touch{}.fingerId, Input::GetTouch(0).fingerId);
  EXPECT_FALSE(Input::GetTouch(0).began) << "out of range gives an empty touch";
}
