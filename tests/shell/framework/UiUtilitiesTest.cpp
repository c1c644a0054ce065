// The name tree, the top layer and the package helpers on the Demo package.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graph.h"
#include "engine/gui/ListView.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/gui/TextField.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiEventSystem.h"
#include "shell/framework/SNameTree.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/SUiPackageExtend.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"
#include "tests/support/UiTestDriver.h"

using namespace engine;
using namespace engine::gui;

namespace {

// Loader handed to Package::Add: turns a package name into the text of its JSON file under the
// fixtures folder, so "Demo" reads shell/Demo.json. A file that cannot be opened gives nullopt,
// which is distinct from an empty text.
std::optional<std::string> FixturePackage(const std::string& name) {
  std::ifstream in(std::string(RB_FIXTURES_DIR) + "/shell/" + name + ".json");
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UiUtilities : public ::testing::Test {
 protected:
  // Declared in order of need: the driver refers to the engine and the UI driver to the driver,
  // and destruction runs the other way round.
  Engine engine;
  HeadlessDriver driver{engine};
  UiTestDriver ui{driver};
  Panel* frame = nullptr;

  // An ASSERT that fails here keeps the test body from running, so the tests may use frame without
  // checking it.
  void SetUp() override {
    ASSERT_NE(nullptr, Package::Add("Demo", FixturePackage));
    frame = dynamic_cast<Panel*>(Package::CreateObject("Demo", "Frame"));
    ASSERT_NE(nullptr, frame);
    Root::inst().AddChild(*frame);
  }
};

class Spin final : public TWAction {
 public:
  using TWAction::ApplyTween;
  Spin() : TWAction(1) {}
  TweenPtr ApplyTween(Widget& w) override {
    TweenPtr t = Tweens::Float(0, 90, _duration, [&w](float r) { w.SetRotation(r); });
    Tweens::BindTarget(*t, w);
    return t;
  }
  TweenPtr ApplyTween(Object& o) override { return Tweens::LocalRotate(o, 90, _duration); }
};

}  // namespace

TEST_F(UiUtilities, NameTreeFindsKeepsAndIndexesChildren) {
  SNameTree names(frame);
  // The tree keeps the node it makes, so this reference stays good and a second lookup gives the
  // same address. It is not used after SetOwner below, which starts a new cache.
  SNameTree& close = names["frame"]["closeButton"];
  ASSERT_NE(nullptr, close.asButton());
  EXPECT_EQ(&close, &names["frame"]["closeButton"]) << "kept";
  auto* list = dynamic_cast<ListView*>(frame->GetChild("list"));
  // When the owner is a list, digits name a child by position, counted from 0. On the frame, "3"
  // finds nothing even though the frame has children.
  EXPECT_EQ(list->GetChildAt(3), names["list"]["3"].asObject()) << "the fourth item";
  EXPECT_TRUE(names["3"].empty()) << "a panel that is no list has no child \"3\"";
  EXPECT_TRUE(names["list"]["9"].empty()) << "past the end";
  EXPECT_TRUE(names["list"]["-1"].empty());
  names.SetOwner(list);
  EXPECT_EQ(list->GetChildAt(0), names["0"].asObject()) << "a new owner, a new cache";
}

TEST_F(UiUtilities, NameTreeTypedViewsMatchTheKinds) {
  SNameTree names(frame);
  struct Case {
    const char* child;
    // Kinds overlap: okButton answers as button, label and component, and list as both component
    // and list, so a non-null asCom does not rule out a narrower kind.
    bool graph, button, label, com, text, list;
  };
  const Case cases[] = {
      {"bg", true, false, false, false, false, false},
      {"okButton", false, true, true, true, false, false},
      {"frame", false, false, false, true, false, false},
      {"tip", false, false, false, false, true, false},
      {"list", false, false, false, true, false, true},
  };
  for (const Case& k : cases) {
    SNameTree& n = names[k.child];
    EXPECT_EQ(k.graph, n.asGraph() != nullptr) << k.child;
    EXPECT_EQ(k.button, n.asButton() != nullptr) << k.child;
    EXPECT_EQ(k.label, n.asLabel() != nullptr) << k.child;
    EXPECT_EQ(k.com, n.asCom() != nullptr) << k.child;
    EXPECT_EQ(k.text, n.asTextField() != nullptr) << k.child;
    EXPECT_EQ(k.list, n.asList() != nullptr) << k.child;
    EXPECT_EQ(nullptr, n.asSlider()) << k.child;
    EXPECT_EQ(nullptr, n.treeNode()) << k.child;
  }
  names["okButton"].SetText("Go");
  EXPECT_EQ("Go", frame->GetChild("okButton")->text());
  names["okButton"].SetGrayed(true);
  EXPECT_TRUE(names["okButton"].grayed());
}

TEST_F(UiUtilities, NameTreeThroughANonPanelLogsAnError) {
  SNameTree bg(frame->GetChild("bg"));
  ScopedLogCapture log;
  EXPECT_TRUE(bg["x"].empty());
  ASSERT_EQ(1u, log->Count(LogLevel::Error));
  const std::string& line = log->entries().front().text;
  // Just the end of the line is compared, so whatever stands before it does not matter. The size
  // check comes first because the unsigned subtraction would wrap on a shorter line.
  const std::string tail = "not a component:bg";
  EXPECT_TRUE(line.size() >= tail.size() &&
              line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
      << line;
}

TEST_F(UiUtilities, AnEmptyNodeReadsEmptyIgnoresWritesAndRunsNoTween) {
  SNameTree names(frame);
  // A lookup that finds nothing still gives a node, one without a widget, so chained calls need no
  // null check.
  SNameTree& none = names["nothing"];
  ScopedLogCapture log;
  none.SetText("x");
  none.SetVisible(true);
  none.SetTouchable(true);
  none.SetGrayed(true);
  none.SetIcon("ui://Demo/close");
  EXPECT_EQ("", none.text());
  EXPECT_FALSE(none.visible());
  EXPECT_FALSE(none.touchable());
  EXPECT_FALSE(none.grayed());
  EXPECT_EQ("", none.icon());
  Spin spin;
  EXPECT_EQ(nullptr, none.RunTween(spin));
  EXPECT_EQ(nullptr, none.RunTweenX(spin));
  none.StopAllTween();
  // Going deeper from an empty node is silent, unlike the lookup through bg, which has a widget
  // that cannot hold children and logs an error.
  EXPECT_TRUE(none["deeper"]["still"].empty());
  EXPECT_TRUE(tw::counts().empty());
  EXPECT_TRUE(log->entries().empty()) << "quietly";

  SNameTree& ok = names["okButton"];
  // The same action now starts, which shows that the null results above came from the empty node
  // and not from Spin.
  ASSERT_TRUE(ok.RunTweenX(spin));
  EXPECT_EQ(1u, tw::TweenCount(*ok.asObject()));
  ok.StopAllTween();
  EXPECT_TRUE(tw::counts().empty());
}

TEST_F(UiUtilities, TopLayerSitsAboveEverythingAtOrderThousand) {
  STopUILayer& top = STopUILayer::instance();
  EXPECT_EQ(&top, &STopUILayer::instance());
  EXPECT_EQ("UITopLayer", top.name());
  EXPECT_EQ("UITopLayer", top.gameObject().name());
  EXPECT_EQ(1000, top.sortingOrder());
  EXPECT_FALSE(top.opaque());
  EXPECT_EQ(&Root::inst(), top.parent());
  Panel& toast = top.GetLayer("toast");
  // Layers are made on first request and kept by name; the index operator and GetLayer share that
  // register.
  EXPECT_EQ(&toast, &top["toast"]) << "same name, same layer";
  Panel& fx = top.SetLayerOrder("fx", 5);
  EXPECT_EQ(&fx, &top.GetLayer("fx")) << "SetLayerOrder made and registered it";
  EXPECT_EQ(5, fx.sortingOrder());
  EXPECT_NE(&top.CreateLayer("toast"), &toast) << "CreateLayer always makes one";

  // Widgets added later stay beneath it; it and its layers follow the root's size.
  auto* later = Widget::Create<Graph>("later");
  Root::inst().AddChild(*later);
  // The graph was added last, yet the top layer is still the last child: its sorting order of 1000
  // decides the place, not the order of adding.
  EXPECT_EQ(&top, Root::inst().GetChildAt(Root::inst().numChildren() - 1));
  UiEventSystem::Get().SetWindowSize({1080, 2160});
  EXPECT_EQ(2160, top.height());
  EXPECT_EQ(2160, toast.height());
}

TEST_F(UiUtilities, PlacementMathsWithAndWithoutThePivotAsAnchor) {
  auto* node = Widget::Create<Graph>("node");
  Root::inst().AddChild(*node);
  node->SetSize({50, 20});
  node->SetScale({2, 3});
  struct Case {
    bool asAnchor;
    float left, right, center, top, bottom, middle;
  };
  // x 100, w 50, sx 2; y 200, h 20, sy 3; pivot (0.5, 0.5).
  const Case cases[] = {{true, 50, 150, 100, 170, 230, 200}, {false, 100, 200, 150, 200, 260, 230}};
  for (const Case& k : cases) {
    // As anchor, x and y mark the pivot, here the centre of the 100 x 60 scaled size: left is 100
    // - 50 = 50 and bottom 200 + 30 = 230. Otherwise the helpers take them as the left top corner:
    // right is 100 + 100 = 200 and bottom 200 + 60 = 260.
    node->SetPivot({0.5f, 0.5f}, k.asAnchor);
    node->SetXY({100, 200});
    const char* how = k.asAnchor ? "as anchor" : "not as anchor";
    EXPECT_FLOAT_EQ(k.left, SUiPackageExtend::GetLeftX(*node)) << how;
    EXPECT_FLOAT_EQ(k.right, SUiPackageExtend::GetRightX(*node)) << how;
    EXPECT_FLOAT_EQ(k.center, SUiPackageExtend::GetCenterX(*node)) << how;
    EXPECT_FLOAT_EQ(k.top, SUiPackageExtend::GetTopY(*node)) << how;
    EXPECT_FLOAT_EQ(k.bottom, SUiPackageExtend::GetBottomY(*node)) << how;
    EXPECT_FLOAT_EQ(k.middle, SUiPackageExtend::GetCenterY(*node)) << how;
    // The GetTo functions give back the position that puts that edge there.
    EXPECT_FLOAT_EQ(100, SUiPackageExtend::GetToCenterX(*node, k.center)) << how;
    EXPECT_FLOAT_EQ(100, SUiPackageExtend::GetToRightX(*node, k.right)) << how;
    EXPECT_FLOAT_EQ(200, SUiPackageExtend::GetToBottomY(*node, k.bottom)) << how;
    EXPECT_FLOAT_EQ(k.right + (k.right - 100), SUiPackageExtend::GetFromRightX(*node, k.right))
        << how;
    SUiPackageExtend::SetToCenter(*node, 300, 400);
    EXPECT_FLOAT_EQ(300, SUiPackageExtend::GetCenterX(*node)) << how;
    EXPECT_FLOAT_EQ(400, SUiPackageExtend::GetCenterY(*node)) << how;
    SUiPackageExtend::SetToLeftTop(*node, 10, 20);
    EXPECT_FLOAT_EQ(10, SUiPackageExtend::GetLeftX(*node)) << how;
    EXPECT_FLOAT_EQ(20, SUiPackageExtend::GetTopY(*node)) << how;
    SUiPackageExtend::SetToCenterBottom(*node, 500, 900);
    EXPECT_FLOAT_EQ(500, SUiPackageExtend::GetCenterX(*node)) << how;
    EXPECT_FLOAT_EQ(900, SUiPackageExtend::GetBottomY(*node)) << how;
    // Moves x alone, so the bottom edge stays at the 900 set by SetToCenterBottom; this check
    // depends on that earlier call.
    SUiPackageExtend::SetToRight(*node, 700);
    EXPECT_FLOAT_EQ(700, SUiPackageExtend::GetRightX(*node)) << how;
    EXPECT_FLOAT_EQ(900, SUiPackageExtend::GetBottomY(*node)) << how << ": y unchanged";
  }
}

TEST_F(UiUtilities, ThrottledClicksCountOnUnscaledTime) {
  struct Case {
    float interval;
    int framesBetween;  // frames of 0.1 s from one tap's release to the next tap's press
    float timeScale;
    int calls;
  };
  // Two taps (press and release, a frame each) are 0.1 + framesBetween x 0.1 s apart.
  const Case cases[] = {
      {0.5f, 2, 1, 1},                // 0.3 s apart
      {0.5f, 2, 0, 1},                // 0.3 s apart while the game stands still
      {0.5f, 5, 1, 2},                // 0.6 s apart
      {0.5f, 5, 0, 2}, {0, 0, 1, 2},  // no interval: every click
  };
  driver.SetDelta(0.1);
  driver.RunFor(1.0);
  for (const Case& k : cases) {
    auto* b = Package::CreateObjectFromURL<Button>("ui://Demo/Btn");
    Root::inst().AddChild(*b);
    b->SetName("throttled");
    b->SetXY({600, 1200});
    int calls = 0;
    EXPECT_EQ(b, SUiPackageExtend::AddButtonClick(
                     b, [&] { ++calls; }, k.interval));
    Time::SetTimeScale(k.timeScale);
    ASSERT_TRUE(ui.Tap("GRoot/throttled"));
    // Starts at 1 because the second tap's press takes the last of the frames: with 5 between,
    // four are stepped here and the releases end up 0.6 s apart.
    for (int i = 1; i < k.framesBetween; ++i) driver.Step();
    ASSERT_TRUE(ui.Tap("GRoot/throttled"));
    EXPECT_EQ(k.calls, calls) << "interval " << k.interval << ", " << k.framesBetween
                              << " frames, time scale " << k.timeScale;
    // The time scale is global and would carry over into the next case. The button goes too, since
    // the next one takes the same name and Tap finds its target by path.
    Time::SetTimeScale(1);
    b->Dispose();
    driver.RunFor(1.0);
  }
  EXPECT_EQ(0u, SUiPackageExtend::throttledButtonCount()) << "each record went with its button";
}

TEST_F(UiUtilities, ThrottleRecordGoesWhenTheButtonLeavesTheStage) {
  auto* ok = dynamic_cast<Button*>(frame->GetChild("okButton"));
  SUiPackageExtend::AddButtonClick(
      ok, [] {}, 0.5f);
  // The record exists from registration on, before a click. It goes once the button is taken off
  // its parent, though nothing here disposes of the button.
  EXPECT_EQ(1u, SUiPackageExtend::throttledButtonCount());
  ok->RemoveFromParent();
  EXPECT_EQ(0u, SUiPackageExtend::throttledButtonCount());
  ScopedLogCapture log;
  EXPECT_EQ(nullptr, SUiPackageExtend::AddButtonClick(
                         nullptr, [] {}, 0.5f));
  EXPECT_TRUE(log->Contains("SUiPackageExtend AddButtonClick Error: no button"));
}

TEST_F(UiUtilities, ControllerPagesChildrenByAddressAndPointsBetweenWidgets) {
  // Hands back the widget it was given, so calls can be chained. Asking about a controller the
  // widget does not have answers false.
  EXPECT_EQ(frame, SUiPackageExtend::ApplyControllerPage(frame, "c1", "p2"));
  EXPECT_TRUE(SUiPackageExtend::IsControllerPage(frame, "c1", "p2"));
  EXPECT_FALSE(SUiPackageExtend::IsControllerPage(frame, "c1", "p1"));
  EXPECT_FALSE(SUiPackageExtend::IsControllerPage(frame, "none", "p2"));
  SUiPackageExtend::ApplyControllerPage(frame, "c1", "p9");
  EXPECT_TRUE(SUiPackageExtend::IsControllerPage(frame, "c1", "p2")) << "unknown page: kept";

  auto* row = SUiPackageExtend::AddChildWithURL<Panel>(*frame, "ui://Demo/Row");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(frame, row->parent());
  EXPECT_EQ(nullptr, SUiPackageExtend::AddChildWithURL(*frame, "ui://Demo/None"));

  // The close button's middle: (20 + 250 + 25, 20 + 0 + 25) on the stage, seen from the OK
  // button at (240, 300) of the frame.
  Widget* close = frame->GetChildByPath("frame.closeButton");
  Widget* ok = frame->GetChild("okButton");
  // The two 0.5 values pick the point within close as fractions of its size: its middle, at (295,
  // 45). Seen from ok at (240, 300), that is 295 - 240 = 55 and 45 - 300 = -255.
  const Vec2 p = SUiPackageExtend::ConvertToTargetXY(*close, *ok, 0.5f, 0.5f);
  EXPECT_NEAR(55, p.x, 1e-3f);
  EXPECT_NEAR(-255, p.y, 1e-3f);
}
