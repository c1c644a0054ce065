// The tween wrapper: its registries, manual tweens and what disposal does to them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/gui/Graph.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"

using engine::Object;
using engine::TweenPtr;
using engine::Tweens;
using engine::gui::Widget;

namespace {

// A fade of a widget's alpha, or a move of an object's x, over the action's duration.
class TestFade final : public TWAction {
 public:
  using TWAction::ApplyTween;
  TestFade(float to, float duration) : TWAction(duration), to_(to) {}

  // Takes its start value from the getter, so the fade runs from the widget's current alpha to
  // to_. Both lambdas hold a reference to the widget, so the tween must not tick after the widget
  // is gone.
  TweenPtr ApplyTween(Widget& w) override {
    TweenPtr t = Tweens::To<float>([&w] { return w.alpha(); }, [&w](float a) { w.SetAlpha(a); },
                                   to_, _duration);
    Tweens::BindTarget(*t, w);
    Finish(*t);
    return t;
  }
  TweenPtr ApplyTween(Object& o) override {
    TweenPtr t = Tweens::LocalMoveX(o, to_, _duration);
    Finish(*t);
    return t;
  }

  int completed = 0;

 private:
  // The callback holds this, so an action has to outlive its tween; the tests keep their actions
  // on the stack until the tweens have ended or been killed.
  void Finish(engine::Tween& t) {
    Configure(t);
    t.OnComplete([this] { ++completed; });
  }
  float to_;
};

class TweenWrapper : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::HeadlessDriver driver{engine};

  static Widget& MakeWidget(const char* name) { return *Widget::Create<engine::gui::Graph>(name); }
};

}  // namespace

TEST_F(TweenWrapper, ManualTweenCompletesOnTheThirdUpdateAndLeavesTheList) {
  Widget& w = MakeWidget("w");
  TestFade fade(0, 1);
  TweenPtr t = tw::RunTweenX(w, fade);
  ASSERT_TRUE(t);
  EXPECT_EQ(engine::UpdateType::Manual, t->updateType());
  driver.Step(30);
  EXPECT_FLOAT_EQ(1, w.alpha()) << "frames do not move a manual tween";
  EXPECT_EQ(1u, tw::counts().manual);

  // After 0.4 and 0.8 s the linear fade stands at 1 - 0.4 and 1 - 0.8; the third update passes the
  // 1 s end and stops at 0. Completion and removal from the list happen within that same update.
  const float want[] = {0.6f, 0.2f, 0};
  for (int i = 0; i < 3; ++i) {
    tw::UpdateTweenX(0.4f);
    EXPECT_NEAR(want[i], w.alpha(), 1e-5f) << "update " << i + 1;
    EXPECT_EQ(i == 2 ? 1 : 0, fade.completed) << "update " << i + 1;
    EXPECT_EQ(i == 2 ? 0u : 1u, tw::counts().manual) << "update " << i + 1;
  }
  EXPECT_EQ(0u, tw::TweenCount(w));
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenWrapper, AManualTweenKilledWithoutItsKillCallbackIsPassedOver) {
  Widget& a = MakeWidget("a");
  Widget& b = MakeWidget("b");
  TestFade fadeA(0, 1), fadeB(0, 1);
  TweenPtr ta = tw::RunTweenX(a, fadeA);
  tw::RunTweenX(b, fadeB);
  // The wrapper takes a killed tween out of its registries through the kill callback. With that
  // callback removed, Kill leaves a dead entry in the manual list, which UpdateTweenX has to step
  // over.
  ta->OnKill(nullptr);
  ta->Kill();
  tw::UpdateTweenX(0.5f);
  EXPECT_FLOAT_EQ(1, a.alpha());
  EXPECT_NEAR(0.5f, b.alpha(), 1e-5f) << "the others go on";
  EXPECT_EQ(2u, tw::counts().manual) << "still listed, inactive";
  tw::UpdateTweenX(0.5f);
  EXPECT_EQ(1, fadeB.completed);
  EXPECT_EQ(0, fadeA.completed);
  // The fade of b has left on completion; the one still listed is the dead one of a.
  EXPECT_EQ(1u, tw::counts().manual);
}

TEST_F(TweenWrapper, AWidgetDisposedMidFadeNeverCompletesAndLosesItsEntry) {
  struct Case {
    const char* name;
    bool manual;
  };
  for (const Case& k : {Case{"automatic", false}, Case{"manual", true}}) {
    Widget& w = MakeWidget(k.name);
    TestFade fade(0, 1);
    if (k.manual) {
      tw::RunTweenX(w, fade);
      tw::UpdateTweenX(0.5f);
    } else {
      tw::RunTween(w, fade);
      driver.RunFor(0.5);
    }
    // Alpha is about 0.5 by now. The bound is loose because the check is just that the fade has
    // started, not where a frame lands.
    EXPECT_LT(w.alpha(), 0.75f) << k.name << ": under way";
    EXPECT_EQ(1u, tw::TweenCount(w)) << k.name;
    w.Dispose();
    const tw::Counts c = tw::counts();
    EXPECT_EQ(0u, c.widgetsA + c.widgetsX + c.manual) << k.name << ": the entry is gone";
    // Both clocks run a further second, past the end of either kind of fade.
    tw::UpdateTweenX(1);
    driver.RunFor(1);
    EXPECT_EQ(0, fade.completed) << k.name;
  }
}

TEST_F(TweenWrapper, StopAllTweenKillsBothKindsWithoutCallbacks) {
  Widget& w = MakeWidget("w");
  Object* o = Object::Create("o");
  TestFade a(0, 1), x(0, 1), b(5, 1), y(5, 1);
  TweenPtr ta = tw::RunTween(w, a);
  TweenPtr tx = tw::RunTweenX(w, x);
  TweenPtr tb = tw::RunTween(*o, b);
  TweenPtr ty = tw::RunTweenX(*o, y);
  // The count adds up the frame-driven tween and the manual one.
  EXPECT_EQ(2u, tw::TweenCount(w));
  EXPECT_EQ(2u, tw::TweenCount(*o));
  bool killHeard = false;
  ta->OnKill([&] { killHeard = true; });  // replaced by the wrapper's on Stop
  tw::StopAllTween(w);
  tw::StopAllTween(*o);
  for (const TweenPtr& t : {ta, tx, tb, ty}) EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(killHeard);
  EXPECT_TRUE(tw::counts().empty());
  EXPECT_EQ(0u, w.onDisposed.Count()) << "no disposal handler left behind";
  tw::StopAllTween(w);  // nothing to stop
  driver.RunFor(2);
  EXPECT_EQ(0, a.completed + x.completed + b.completed + y.completed);
}

TEST_F(TweenWrapper, ClearAllTweenEmptiesAllFiveRegistries) {
  Widget& w = MakeWidget("w");
  Object* o = Object::Create("o");
  Object* bodyObject = Object::Create("body");
  auto* body = bodyObject->AddComponent<engine::Rigidbody>();
  TestFade a(0, 1), x(0, 1), b(5, 1), y(5, 1), r(0, 1);
  std::vector<TweenPtr> all{tw::RunTween(w, a), tw::RunTweenX(w, x), tw::RunTween(*o, b),
                            tw::RunTweenX(*o, y), tw::RunTweenX(*body, r)};
  const tw::Counts before = tw::counts();
  EXPECT_EQ(1u, before.widgetsA);
  EXPECT_EQ(1u, before.widgetsX);
  // A tween from RunTweenX is counted twice: in the manual list, which holds x, y and r here, and
  // under its target. That makes objectsY 2, for o and the body's object.
  EXPECT_EQ(3u, before.manual);
  EXPECT_EQ(1u, before.objectsB);
  EXPECT_EQ(2u, before.objectsY);
  tw::ClearAllTween();
  EXPECT_TRUE(tw::counts().empty());
  for (const TweenPtr& t : all) EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(0u, w.onDisposed.Count());
  w.Dispose();  // nothing of the wrapper's left to run
  EXPECT_TRUE(tw::counts().empty());
}

TEST_F(TweenWrapper, ARigidBodyTakesAnEmptyTweenOfTheActionsDuration) {
  Object* o = Object::Create("body");
  auto* body = o->AddComponent<engine::Rigidbody>();
  TestFade only(0, 1);
  // TestFade has no form for a body, so the inherited one runs: a tween that moves nothing and
  // lasts the action's 1 s.
  TweenPtr t = tw::RunTweenX(*body, only);
  ASSERT_TRUE(t);
  EXPECT_FLOAT_EQ(1, t->Duration());
  EXPECT_EQ(1u, tw::TweenCount(*o)) << "a body's tweens are its object's";
  tw::UpdateTweenX(0.6f);
  EXPECT_TRUE(t->IsActive());
  tw::UpdateTweenX(0.6f);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(tw::counts().empty());
}

TEST_F(TweenWrapper, AManualTweenOfADestroyedObjectLeavesTheList) {
  Object* o = Object::Create("o");
  TestFade move(5, 1);
  tw::RunTweenX(*o, move);
  tw::UpdateTweenX(0.2f);
  Object::Destroy(o);
  // The frame in between gives the destruction time to take effect before the next manual update.
  // The tween is then 0.2 s into its 1 s, so its entry has to go without a completion.
  driver.Step();
  tw::UpdateTweenX(0.2f);
  EXPECT_TRUE(tw::counts().empty()) << "no object, no entry";
  EXPECT_EQ(0, move.completed);
}
