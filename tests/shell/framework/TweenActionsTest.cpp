// The tween actions on widgets, objects and bodies, their sequences, and TweenTool's effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "shell/framework/PlayerPrefsMgr.h"
#include "shell/framework/TweenTool.h"
#include "shell/framework/actions/TWBezierFromTo.h"
#include "shell/framework/currency/Currency.h"
#include "shell/framework/tw.h"
#include "tests/shell/framework/ShellFixturePackage.h"

using engine::Ease;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::gui::Widget;

namespace {

// An engine stepped at 1/64 s, a time every duration below falls on exactly or crosses once.
class TweenActions : public ::testing::Test {
 protected:
  // A power of two keeps the summed time exact: 0.5 s is 32 steps and 0.25 s is 16, with no
  // rounding left over to move an end by a step.
  static constexpr double kDt = 1.0 / 64;
  engine::Engine engine;
  engine::HeadlessDriver driver{engine, kDt};
  engine::ScopedLogCapture log;

  static Widget& MakeWidget(Vec2 at = {}) {
    Widget& w = *Widget::Create<engine::gui::Graph>("w");
    w.SetXY(at);
    return w;
  }
  // Rounds to the nearest step, so a quotient a hair under a whole number does not lose one: 1.5 -
  // kDt gives 95 steps and the kDt after it one more.
  void RunFor(double seconds) { driver.Step(static_cast<int>(std::lround(seconds / kDt))); }
};

// A text field that counts what is written into it.
class CountingField final : public engine::gui::TextField {
 public:
  // Stays null until a test points it at its own counter, so text set while the field is being
  // created is not counted.
  int* writes = nullptr;
  void SetText(std::string text) override {
    if (writes) ++*writes;
    TextField::SetText(std::move(text));
  }
};

std::string Str(Vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

TEST_F(TweenActions, EachActionEndsWhereItsKindOfTargetSays) {
  // The wanted vector also holds the axes that an action leaves alone, so a stray write to one of
  // them fails the row.
  struct Case {
    const char* what;
    tw::ActionPtr action;
    Vec3 position, euler, scale;  // the object's start
    std::function<Vec3(const Object&)> read;
    Vec3 want;
  };
  auto pos = [](const Object& o) { return o.localPosition(); };
  auto euler = [](const Object& o) { return o.localEulerAngles(); };
  auto scale = [](const Object& o) { return o.localScale(); };
  const Vec3 one{1, 1, 1};
  // clang-format off
  const std::vector<Case> cases{
    {"2D move keeps z",       tw::MoveTo(0.5f, 4, 5),          {1, 2, 3}, {}, one, pos, {4, 5, 3}},
    {"3D move moves z",       tw::MoveTo(0.5f, 4, 5, 6),       {1, 2, 3}, {}, one, pos, {4, 5, 6}},
    {"move by adds",          tw::MoveBy(0.5f, 4, 5),          {1, 2, 3}, {}, one, pos, {5, 7, 3}},
    {"one axis",              tw::MoveToY(0.5f, 9),            {1, 2, 3}, {}, one, pos, {1, 9, 3}},
    {"one axis by",           tw::MoveByZ(0.5f, 9),            {1, 2, 3}, {}, one, pos, {1, 2, 12}},
    {"scale by adds, all 3",  tw::ScaleBy(0.2f, 0.5f),         {}, {}, {1, 1, 3}, scale, {1.5f, 1.5f, 3.5f}},
    {"2D scale by keeps z",   tw::ScaleBy(0.2f, 0.5f, 0.5f),   {}, {}, {1, 1, 3}, scale, {1.5f, 1.5f, 3}},
    {"2D scale to sets z 1",  tw::ScaleTo(0.2f, 2.0f, 3.0f),   {}, {}, {1, 1, 3}, scale, {2, 3, 1}},
    {"euler x read in 0-360", tw::RotateXTo(0.5f, 90),         {}, {370, 5, 6}, one, euler, {90, 5, 6}},
    {"euler z by",            tw::RotateZBy(0.5f, 30),         {}, {1, 2, 10}, one, euler, {1, 2, 40}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The row's text doubles as the object's name, which the checking loop looks up again, so two
    // rows must not share one.
    Object* o = Object::Create(c.what);
    o->SetLocalPosition(c.position);
    o->SetLocalEulerAngles(c.euler);
    o->SetLocalScale(c.scale);
    ASSERT_NE(nullptr, tw::RunTween(*o, c.action)) << c.what;
  }
  // Covers the longest row. The 0.2 s scale actions end at step 13 (12.8 rounded up to a whole
  // step) and must hold their end value for the other 19.
  RunFor(0.5);
  for (const Case& c : cases) {
    const Vec3 got = c.read(*Object::FindActive(c.what));
    EXPECT_TRUE(Vec3::Distance(c.want, got) < 1e-4f) << c.what << ": " << Str(got);
  }

  Widget& w = MakeWidget({100, 50});
  tw::RunTween(w, tw::MoveBy(0.5f, 10, 0));
  tw::RunTween(w, tw::RotateBy(0.5f, 45));
  // Half-way, a linear fade from 1 to 0.25 stands at 1 - 0.75 x 0.5 = 0.625. OutQuad would give 1
  // - 0.75 x 0.75 = 0.4375, so the check tells the two apart.
  tw::RunTween(w, tw::AlphaTo(0.5f, 0.25f, Ease::OutQuad));
  RunFor(0.25);
  EXPECT_FLOAT_EQ(0.625f, w.alpha()) << "a fade is always linear";
  RunFor(0.25);
  EXPECT_EQ((Vec2{110, 50}), w.xy());
  EXPECT_FLOAT_EQ(45, w.rotation());
  EXPECT_EQ(0u, tw::TweenCount(w)) << "every ended tween has left the registries";
  EXPECT_EQ(0u, tw::counts().objectsB);
}

TEST_F(TweenActions, ABodyMovesThroughItsPhysicsMoveAndWaitsForTheRest) {
  Object* o = Object::Create("body");
  o->SetPosition({0, 0, 3});
  auto* body = o->AddComponent<engine::Rigidbody>();
  // This frame-driven move pulls the same object towards (1, 1). It is killed before the engine
  // takes a step, so it leaves no trace in the final position.
  engine::TweenPtr move = tw::RunTween(*o, tw::MoveTo(0.5f, 1, 1));
  tw::RunTweenX(*body, tw::MoveTo(0.5f, 10, 20));
  engine::TweenPtr wait = tw::RunTweenX(*body, tw::ScaleTo(0.5f, 4));
  ASSERT_NE(nullptr, wait);
  move->Kill();
  tw::UpdateTweenX(0.25f);
  EXPECT_TRUE(wait->IsActive()) << "a scale on a body only takes its time";
  tw::UpdateTweenX(0.25f);
  // The tween has reached its end, but the object's position follows when the physics phase of the
  // next engine step carries the move out.
  driver.Step();
  EXPECT_EQ((Vec3{10, 20, 3}), o->position()) << "moved at the physics phase, z kept";
  EXPECT_EQ((Vec3{1, 1, 1}), o->localScale());
  EXPECT_FALSE(wait->IsActive());
}

TEST_F(TweenActions, AnActionOnAKindItDoesNotDriveStartsNothing) {
  Object* o = Object::Create("o");
  Widget& w = MakeWidget();
  EXPECT_EQ(nullptr, tw::RunTween(*o, tw::RotateTo(1, 90)));
  EXPECT_EQ(nullptr, tw::RunTween(*o, tw::TextIntFromTo(1, 0, 5, tw::NumberMode::Normal)));
  EXPECT_EQ(nullptr, tw::RunTween(w, tw::BezierFromTo(1, Vec3{}, Vec3{1, 1, 1}, 0, 0, 1, 0, 1)));
  EXPECT_EQ(nullptr, tw::RunTween(w, tw::SeqCallback([] {})));
  EXPECT_EQ(nullptr, tw::RunTween(w, tw::TextTemplateValueFromTo(1, 0, 5, "n")));
  EXPECT_TRUE(log->ContainsSubstring("Failed to start TWRotateTo on Object: not supported"));
  EXPECT_TRUE(log->ContainsSubstring("Failed to start TWTextIntFromTo on Object: not supported"));
  EXPECT_TRUE(log->ContainsSubstring("Failed to start TWBezierFromToXZY on Widget: not supported"));
  EXPECT_TRUE(log->ContainsSubstring(
      "Failed to start TWSeqCallback on Widget outside a sequence: not supported"));
  EXPECT_TRUE(tw::counts().empty()) << "a widget that got no tween keeps no entry";
  // The counts above cover the wrapper's registries; this one asks the engine's own manager, so a
  // tween started but not registered would show up here.
  EXPECT_EQ(0u, engine::TweenManager::Get().activeCount());
}

TEST_F(TweenActions, ASequenceRunsItsDelayAndCallbackInPlace) {
  Widget& w = MakeWidget();
  int called = 0;
  // The steps run end to end: the delay to 1 s, the callback 0.5 s later at 1.5 s, the fade to 1.7
  // s and the turn to 1.8 s.
  engine::TweenPtr seq =
      tw::RunTween(w, tw::Sequence({tw::Delay(1), tw::SeqCallback(0.5f, [&] { ++called; }),
                                    tw::AlphaTo(0.2f, 0), tw::RotateTo(0.1f, 10)}));
  ASSERT_NE(nullptr, seq);
  RunFor(1.5 - kDt);
  EXPECT_EQ(0, called);
  RunFor(kDt);
  EXPECT_EQ(1, called) << "at 1.5 s";
  driver.Step(12);  // 1.6875 s
  EXPECT_GT(w.alpha(), 0);
  driver.Step(1);  // 1.703125 s
  EXPECT_EQ(0, w.alpha()) << "the fade ends at 1.7 s";
  EXPECT_TRUE(seq->IsActive()) << "and the turn runs after it";
  driver.Step(7);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FLOAT_EQ(10, w.rotation());
  EXPECT_EQ(1, called);
}

TEST_F(TweenActions, ABezierFlightBendsToTheSideOfItsDirection) {
  // The control points are fractions of the flight, along it and to its side. For the line from
  // (0, 0) to (100, 0), 0.2 and 0.2 give (20, 20), while 0.8 and 0.2 give (80, 20). The last
  // argument picks the side: 0 bends the same way as 1, and -1 mirrors the curve.
  const TWBezierFromTo up(1, 0, 0, 100, 0, 0.2, 0.2, 0.8, 0.2, 1);
  EXPECT_DOUBLE_EQ(20, up.control1().x);
  EXPECT_DOUBLE_EQ(20, up.control1().y);
  EXPECT_DOUBLE_EQ(80, up.control2().x);
  EXPECT_DOUBLE_EQ(20, up.control2().y);
  Widget& a = MakeWidget();
  Widget& b = MakeWidget();
  tw::RunTween(a, tw::BezierFromTo(1, 0, 0, 100, 0, 0.2, 0.2, 0.8, 0.2, 0));
  tw::RunTween(b, tw::BezierFromTo(1, 0, 0, 100, 0, 0.2, 0.2, 0.8, 0.2, -1));
  RunFor(0.5);
  // The cubic at t = 0.5 weighs its four points 1/8, 3/8, 3/8 and 1/8: x = 7.5 + 30 + 12.5 = 50
  // and y = 7.5 + 7.5 = 15.
  EXPECT_EQ((Vec2{50, 15}), a.xy());
  EXPECT_EQ((Vec2{50, -15}), b.xy());
  RunFor(0.5);
  EXPECT_EQ((Vec2{100, 0}), a.xy());
}

TEST_F(TweenActions, CountingTextsFormatEachStepAndStopWithTheirWidget) {
  PlayerPrefsMgr::DeleteKey(currency::Currency::kStoredCountryKey);
  currency::Currency::GenCurrency("US");
  auto& money = *Widget::Create<engine::gui::TextField>("money");
  auto& plain = *Widget::Create<engine::gui::TextField>("plain");
  // Currency mode divides by 10000, so 1234500 reads 123.450. The last two strings are put before
  // and after the number.
  tw::RunTween(money, tw::TextIntFromTo(0.5f, 0, 1234500, tw::NumberMode::Currency, "<", ">"));
  tw::RunTween(plain, tw::TextIntFromTo(0.5f, 10, 20, tw::NumberMode::Normal));
  driver.Step(1);
  EXPECT_EQ("10", plain.text()) << "10 + 10 / 32 rounds down";
  RunFor(0.5);
  EXPECT_EQ("<123.450>", money.text()) << "ten-thousandths of a dollar, untrimmed";
  EXPECT_EQ("20", plain.text());

  // Disposed half-way: no more writes, no completion.
  int writes = 0;
  bool completed = false;
  auto& field = *Widget::Create<CountingField>("field");
  field.writes = &writes;
  engine::TweenPtr t = tw::RunTween(field, tw::TextIntFromTo(1, 0, 1000, tw::NumberMode::Thousand));
  t->OnComplete([&] { completed = true; });
  RunFor(0.5);
  const int before = writes;
  EXPECT_GT(before, 0);
  field.Dispose();
  // Long enough to pass the end at 1 s, so a tween that had survived the disposal would show up
  // both as writes and as a completion.
  RunFor(1);
  EXPECT_EQ(before, writes);
  EXPECT_FALSE(completed);
  // The two left belong to money and plain. Their tweens have ended by now, so a widget's entry
  // outlasts an ended tween; disposal takes it away.
  EXPECT_EQ(2u, tw::counts().widgetsA) << "the disposed field's entry is gone";
}

TEST_F(TweenActions, RemoveSelfTakesTheObjectAway) {
  Object* o = Object::Create("gone");
  engine::Ref<Object> ref(o);
  tw::RunTween(*o, tw::RemoveSelf(0.25f));
  RunFor(0.25 - kDt);
  EXPECT_NE(nullptr, ref.get());
  // Step 16 reaches 0.25 s; one more step leaves room for the destruction to take effect.
  driver.Step(2);
  EXPECT_EQ(nullptr, ref.get());
}

// TweenTool's number roll: 0 to 1000 in 1 s at 1/256 s steps.
TEST(TweenToolTest, ANumberRollsInThreePhasesWhileItPulses) {
  engine::Engine e;
  engine::HeadlessDriver d(e, 1.0 / 256);
  auto& field = *Widget::Create<engine::gui::TextField>("n");
  TweenTool::RunNumber(field, 0, 1000, tw::NumberMode::Normal, "", "", 1);
  EXPECT_EQ("0", field.text()) << "the start value at once";
  // At t = n / 256: phase 1 counts 200 t / 0.117; phase 2 200 + 600 (t - 0.117) / 0.181;
  // phase 3 800 + 200 OutQuart((t - 0.298) / 0.702), OutQuart(f) = 1 - (1 - f)^4. The pulse
  // starts at 0.05 s, is 1.2 at 0.15 s and 1 again at 0.25 s.
  auto valueAt = [](double t) {
    // The phases join up, at 200 for t = 0.117 and at 800 for t = 0.298, and their lengths 0.117 +
    // 0.181 + 0.702 fill the 1 s.
    if (t < 0.117) return 200 * t / 0.117;
    if (t < 0.298) return 200 + 600 * (t - 0.117) / 0.181;
    const double f = std::min(1.0, (t - 0.298) / 0.702);
    return 800 + 200 * (1 - std::pow(1 - f, 4));
  };
  auto scaleAt = [](double t) {
    if (t <= 0.05) return 1.0;
    if (t <= 0.15) return 1 + 0.2 * (t - 0.05) / 0.1;
    if (t <= 0.25) return 1.2 - 0.2 * (t - 0.15) / 0.1;
    return 1.0;
  };
  int done = 0;
  // Totals since the start, placed around the joints: 12 and 15 lie on either side of the pulse's
  // start (step 12.8), 29 is the last step of phase 1, 38 is near the pulse's peak, 64 is its end
  // and 76 is the last step of phase 2.
  for (int steps : {12, 15, 29, 38, 53, 64, 76, 121, 200, 256}) {
    d.Step(steps - done);
    done = steps;
    const double t = steps / 256.0;
    const double want = valueAt(t);
    const auto got = std::stoll(field.text());
    // The text holds a whole number, so rounding alone can put it 0.5 off the curve; the rest is
    // slack for floating-point arithmetic.
    EXPECT_LE(std::fabs(static_cast<double>(got) - want), 0.51) << "at " << t << " s: " << got;
    EXPECT_NEAR(scaleAt(t), field.scale().x, 1e-3) << "at " << t << " s";
  }
  EXPECT_EQ("1000", field.text());
}

TEST_F(TweenActions, FlyingCoinsStartOneHundredthOfASecondApart) {
  ASSERT_NE(nullptr, engine::gui::Package::Add("Demo", ShellFixturePackage));
  engine::HeadlessDriver fine(engine, 1.0 / 256);
  auto& parent = *Widget::Create<engine::gui::Panel>("parent");
  engine::gui::Root::inst().AddChild(parent);
  auto& target = *Widget::Create<engine::gui::Graph>("target");
  target.SetSize({100, 100});
  target.SetXY({500, 900});
  // As the first child, the target takes index 0 and counts as one in the numbers below; the
  // coins' containers follow from index 1.
  parent.AddChild(target);
  int finished = 0;
  TweenTool::ShowFlyAni("ui://Demo/Btn", parent, target, 3, 100, 200, 60, [&] { ++finished; });
  // Made at 0.05, 0.06 and 0.07 s: steps 12.8, 15.36 and 17.92 of 1/256 s.
  const std::vector<std::pair<int, size_t>> counts{{12, 1}, {13, 2}, {15, 2},
                                                   {16, 3}, {17, 3}, {18, 4}};
  int done = 0;
  for (const auto& [steps, children] : counts) {
    fine.Step(steps - done);
    done = steps;
    EXPECT_EQ(children, parent.numChildren()) << "after step " << steps;
  }
  auto* coin = dynamic_cast<engine::gui::Panel*>(parent.GetChildAt(1));
  ASSERT_NE(nullptr, coin);
  EXPECT_FALSE(coin->touchable());
  ASSERT_EQ(1u, coin->numChildren());
  EXPECT_EQ((Vec2{60, 30}), coin->GetChildAt(0)->size()) << "60 wide, keeping 120 x 60";
  // Two more seconds let the three flights finish; the callback has then run once per coin, not
  // once for the batch.
  fine.Step(2 * 256);
  EXPECT_EQ(3, finished);
  EXPECT_EQ(1u, parent.numChildren()) << "each coin's container went with it";
}
