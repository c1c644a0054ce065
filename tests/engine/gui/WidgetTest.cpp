// Widget geometry, relations, gestures and lifetime on the stage.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/gui/Button.h"
#include "engine/gui/Config.h"
#include "engine/gui/Graph.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;
using namespace engine::gui;

namespace {

// The drawn rect of a widget from the last layout pass, as stage corners (y down).
struct StageRect {
  Vec2 topLeft, bottomRight;
};
StageRect Drawn(const Widget& w) {
  UiEventSystem::Get().UpdateLayout();
  const Rect r = w.rectTransform().worldRect();
  const float h = UiEventSystem::Get().screenSize().y;
  return {{r.x, h - (r.y + r.height)}, {r.x + r.width, h - r.y}};
}

}  // namespace

TEST_F(GuiTest, WidgetGeometryAgreesWithTheLayoutPass) {
  struct Case {
    const char* name;
    Vec2 pivot;
    bool asAnchor;
    Vec2 xy, scale;
    Vec2 topLeft, bottomRight;  // drawn, on the stage
    Vec2 localOrigin;           // LocalToGlobal({0, 0})
  };
  // A 50 x 80 graph inside a panel whose top-left is at (100, 200) on the stage.
  const Case cases[] = {
      {"top-left pivot", {0, 0}, false, {10, 20}, {1, 1}, {110, 220}, {160, 300}, {110, 220}},
      // The pivot point (35, 60) stays; the doubled rect grows around it.
      {"centre pivot, scaled",
       {0.5f, 0.5f},
       false,
       {10, 20},
       {2, 2},
       {85, 180},
       {185, 340},
       {85, 180}},
      // As anchor, x and y place the pivot itself.
      {"centre as anchor", {0.5f, 0.5f}, true, {10, 20}, {1, 1}, {85, 180}, {135, 260}, {110, 220}},
      {"bottom-right as anchor",
       {1, 1},
       true,
       {60, 100},
       {1, 1},
       {110, 220},
       {160, 300},
       {160, 300}},
  };
  auto* panel = Widget::Create<Panel>("panel");
  panel->SetSize({400, 300});
  root().AddChild(*panel);
  panel->SetXY({100, 200});
  for (const Case& k : cases) {
    auto* g = Widget::Create<Graph>(k.name);
    g->SetSize({50, 80});
    g->SetPivot(k.pivot, k.asAnchor);
    panel->AddChild(*g);
    g->SetXY(k.xy);
    g->SetScale(k.scale);
    ExpectNear(k.xy, g->xy(), std::string(k.name) + ": xy reads back");
    const StageRect d = Drawn(*g);
    ExpectNear(k.topLeft, d.topLeft, std::string(k.name) + ": drawn top-left");
    ExpectNear(k.bottomRight, d.bottomRight, std::string(k.name) + ": drawn bottom-right");
    ExpectNear(k.localOrigin, g->LocalToGlobal({0, 0}), std::string(k.name) + ": origin");
    ExpectNear({7, 9}, g->GlobalToLocal(g->LocalToGlobal({7, 9})), std::string(k.name) + ": back");
    g->Dispose();
  }
}

TEST_F(GuiTest, WidgetKeepsItsPlaceWhenMovedBetweenPanels) {
  auto* a = Widget::Create<Panel>("a");
  a->SetSize({500, 500});
  auto* b = Widget::Create<Panel>("b");
  b->SetSize({200, 100});
  root().AddChild(*a);
  root().AddChild(*b);
  b->SetXY({300, 400});
  auto* g = Widget::Create<Graph>("g");
  g->SetSize({40, 30});
  g->SetXY({15, 25});
  ExpectNear({15, 25}, g->xy(), "off the stage");
  a->AddChild(*g);
  ExpectNear({15, 25}, g->xy(), "in a");
  b->AddChild(*g);
  ExpectNear({15, 25}, g->xy(), "in b");
  ExpectNear({315, 425}, g->LocalToGlobal({0, 0}), "in b, on the stage");
  EXPECT_EQ(0u, a->numChildren());
  g->RemoveFromParent();
  ExpectNear({15, 25}, g->xy(), "back off the stage");
  ExpectNear({40, 30}, g->size(), "size kept throughout");
}

TEST_F(GuiTest, RelationsFollowARootResize) {
  Panel& frame = Show("Frame");
  frame.SetSize(root().size());
  frame.AddRelation(root(), RelationType::Size);
  auto* foot = Widget::Create<Graph>("foot");
  foot->SetSize({100, 50});
  root().AddChild(*foot);
  foot->SetXY({30, 1800});
  foot->AddRelation(root(), RelationType::Bottom);
  auto* mid = Widget::Create<Graph>("mid");
  mid->SetSize({100, 100});
  root().AddChild(*mid);
  mid->Center(true);
  ExpectNear({490, 910}, mid->xy(), "centred");

  // A taller window: the screen grows to 1080 x 2400 design pixels.
  UiEventSystem::Get().SetWindowSize({1080, 2400});
  driver.Step();
  ExpectNear({1080, 2400}, root().size(), "root");
  ExpectNear({1080, 2400}, frame.size(), "frame follows the root's size");
  ExpectNear({1080, 2400}, frame.GetChild("bg")->size(), "its bg follows the frame");
  ExpectNear({240, 300}, frame.GetChild("okButton")->xy(), "no relation: stays");
  ExpectNear({30, 2280}, foot->xy(), "keeps its distance to the bottom");
  ExpectNear({490, 1150}, mid->xy(), "stays centred");

  UiEventSystem::Get().SetWindowSize({540, 960});  // half scale: 1080 x 1920 again
  ExpectNear({1080, 1920}, frame.size(), "back");
  ExpectNear({30, 1800}, foot->xy(), "back");
}

TEST_F(GuiTest, TapClicksOnceAndNeverWhenUntouchable) {
  Panel& frame = Show("Frame");
  Widget* ok = frame.GetChild("okButton");
  ASSERT_NE(nullptr, ok);
  std::vector<std::string> heard;
  ok->onClick.Add([&](EventContext& c) { heard.push_back("ok<-" + c.initiator->name()); });
  frame.onClick.Add([&](EventContext& c) { heard.push_back("frame<-" + c.initiator->name()); });

  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  EXPECT_EQ((std::vector<std::string>{"ok<-title", "frame<-title"}), heard)
      << "once on the button, then up to its panel";

  heard.clear();
  ok->SetTouchable(false);
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  EXPECT_EQ((std::vector<std::string>{"frame<-bg"}), heard)
      << "the tap goes through to the frame's background beneath";

  heard.clear();
  ok->SetTouchable(true);
  ok->onClick.Add([](EventContext& c) { c.StopPropagation(); });
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  EXPECT_EQ((std::vector<std::string>{"ok<-title"}), heard) << "stopped at the button";
}

TEST_F(GuiTest, TouchEventsBubbleAndADragCancelsTheClick) {
  Panel& frame = Show("Frame");
  Widget* ok = frame.GetChild("okButton");
  std::vector<std::string> heard;
  for (Widget* w : {ok, static_cast<Widget*>(&frame)}) {
    const std::string n = w->name();
    w->onTouchBegin.Add([&heard, n](EventContext& c) {
      heard.push_back(n + ".begin#" + std::to_string(c.touchId));
    });
    w->onTouchEnd.Add([&heard, n](EventContext&) { heard.push_back(n + ".end"); });
    w->onClick.Add([&heard, n](EventContext&) { heard.push_back(n + ".click"); });
  }
  frame.onTouchMove.Add([&](EventContext&) { heard.push_back("Frame.move"); });
  Vec2 c;
  ASSERT_TRUE(ui.CenterOf("GRoot/Frame/okButton", c));
  ui.Drag(c, c + Vec2{0, -80}, 2);
  EXPECT_EQ((std::vector<std::string>{"okButton.begin#0", "Frame.begin#0", "Frame.move",
                                      "Frame.move", "okButton.end", "Frame.end"}),
            heard);
}

TEST_F(GuiTest, TwoFingersOnOneWidgetAreTwoGestures) {
  Panel& frame = Show("Frame");
  std::vector<std::string> heard;
  auto record = [&heard](const char* what) {
    return [&heard, what](EventContext& c) {
      heard.push_back(std::string(what) + "#" + std::to_string(c.touchId));
    };
  };
  frame.onTouchBegin.Add(record("begin"));
  frame.onTouchMove.Add(record("move"));
  frame.onTouchEnd.Add(record("end"));
  Vec2 c;
  ASSERT_TRUE(ui.CenterOf("GRoot/Frame", c));
  driver.PointerDown(c);
  driver.PointerDown(c + Vec2{30, 0}, 7);
  driver.Step();
  EXPECT_EQ(2, Input::touchCount());
  driver.PointerMove(c + Vec2{30, 100}, 7);
  driver.Step();
  // Finger 7 lifts first: finger 0's press is still its own and ends on its release.
  driver.PointerUp(c + Vec2{30, 100}, 7);
  driver.Step();
  driver.PointerUp(c);
  driver.Step();
  EXPECT_EQ((std::vector<std::string>{"begin#0", "begin#7", "move#7", "end#7", "end#0"}), heard);
  EXPECT_EQ(0, Input::touchCount());
}

TEST_F(GuiTest, ButtonShowsItsDownPageWhileHeld) {
  Panel& frame = Show("Frame");
  auto* ok = dynamic_cast<Button*>(frame.GetChild("okButton"));
  ASSERT_NE(nullptr, ok);
  Controller* state = ok->GetController("button");
  ASSERT_NE(nullptr, state);
  Vec2 c;
  ASSERT_TRUE(ui.CenterOf("GRoot/Frame/okButton", c));
  driver.PointerDown(c);
  driver.Step();
  EXPECT_EQ("down", state->selectedPage());
  EXPECT_TRUE(ok->isPressed());
  driver.PointerUp(c);
  driver.Step();
  EXPECT_EQ("up", state->selectedPage());
}

TEST_F(GuiTest, DisposedFiresOnceAndSettersDoNothingAfter) {
  Panel& frame = Show("Frame");
  Widget* ok = frame.GetChild("okButton");
  int frameDisposed = 0, okDisposed = 0, removed = 0;
  std::vector<std::string> order;
  frame.onDisposed.Add([&] {
    ++frameDisposed;
    order.push_back("Frame");
  });
  ok->onDisposed.Add([&] {
    ++okDisposed;
    order.push_back("okButton");
  });
  frame.onRemovedFromStage.Add([&] {
    ++removed;
    order.push_back("removed");
  });
  Ref<Widget> ref(&frame);
  frame.Dispose();
  frame.Dispose();
  EXPECT_EQ(1, frameDisposed);
  EXPECT_EQ(1, okDisposed);
  EXPECT_EQ(1, removed);
  EXPECT_EQ((std::vector<std::string>{"removed", "okButton", "Frame"}), order)
      << "off the stage first, then children before their panel";
  EXPECT_FALSE(ref) << "its object is gone";
  EXPECT_EQ(0u, root().numChildren());
  // The memory stays until the end of the frame; setters are ignored.
  frame.SetXY({5, 5});
  frame.SetSize({1, 1});
  frame.SetVisible(false);
  frame.SetText("x");
  frame.Dispose();
  EXPECT_EQ(1, frameDisposed);
  driver.Step();

  // Destroyed by the engine instead (a scene switch, say): still once.
  Panel& other = Show("Frame");
  int otherDisposed = 0;
  other.onDisposed.Add([&] { ++otherDisposed; });
  Object::Destroy(&other.gameObject());
  driver.Step();
  EXPECT_EQ(1, otherDisposed);
}

TEST_F(GuiTest, StageEventsFollowTheRoot) {
  auto* p = Widget::Create<Panel>("p");
  auto* g = Widget::Create<Graph>("g");
  p->AddChild(*g);
  int added = 0, removed = 0;
  g->onAddedToStage.Add([&] { ++added; });
  g->onRemovedFromStage.Add([&] { ++removed; });
  EXPECT_FALSE(g->onStage());
  root().AddChild(*p);
  EXPECT_TRUE(g->onStage());
  EXPECT_EQ(1, added);
  p->RemoveChild(*g);
  EXPECT_EQ(1, removed);
  p->AddChild(*g);
  EXPECT_EQ(2, added);
  root().RemoveChild(*p);
  EXPECT_EQ(2, removed);
  EXPECT_FALSE(g->onStage());
}

TEST_F(GuiTest, SortingOrderKeepsAWidgetAboveItsSiblings) {
  auto* top = Widget::Create<Graph>("top");
  top->SetSortingOrder(10);
  root().AddChild(*top);
  auto* a = Widget::Create<Graph>("a");
  auto* b = Widget::Create<Graph>("b");
  root().AddChild(*a);
  root().AddChild(*b);
  auto names = [&] {
    std::string s;
    for (Widget* w : root().children()) s += w->name() + " ";
    return s;
  };
  EXPECT_EQ("a b top ", names());
  a->SetSortingOrder(20);
  EXPECT_EQ("b top a ", names());
  root().SetChildIndex(*b, 5);
  EXPECT_EQ("b top a ", names()) << "an unordered child stays below the ordered ones";
}

TEST_F(GuiTest, TransitionPlaysItsTracksOnGameTime) {
  Panel& frame = Show("Frame");
  Transition* shake = frame.GetTransition("shake");
  ASSERT_NE(nullptr, shake);
  Widget* inner = frame.GetChild("frame");
  int done = 0;
  shake->Play([&] { ++done; });
  driver.Step(3);  // 0.05 s: half way to 40
  ExpectNear({30, 20}, inner->xy(), "half way out", 1e-2f);
  driver.Step(3);  // 0.1 s: out
  ExpectNear({40, 20}, inner->xy(), "out", 1e-2f);
  EXPECT_TRUE(shake->playing());
  driver.Step(7);
  ExpectNear({20, 20}, inner->xy(), "back");
  EXPECT_EQ(1, done);
  EXPECT_FALSE(shake->playing());
}

TEST_F(GuiTest, ButtonClicksPlayPackageSoundsThroughTheListenerPause) {
  auto rec = std::make_unique<RecordingAudioBackend>();
  RecordingAudioBackend* backend = rec.get();
  AudioSystem::Get().SetBackend(std::move(rec));
  ClipLibrary::Get().Register("Sounds/click", 0.2f);
  Config::Get().buttonSound = "ui://Demo/click";
  Config::Get().buttonSoundVolumeScale = 0.5f;
  Panel& frame = Show("Frame");
  auto* ok = dynamic_cast<Button*>(frame.GetChild("okButton"));
  ASSERT_NE(nullptr, ok);

  AudioSystem::Get().SetListenerPause(true);  // the game's sound held by an open dialog
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  ASSERT_EQ(1u, backend->Count("PlayVoice")) << backend->Describe();
  EXPECT_EQ("Sounds/click", backend->Of("PlayVoice")[0].clip);
  EXPECT_FLOAT_EQ(0.5f, backend->Of("PlayVoice")[0].volume);
  EXPECT_EQ(0u, backend->Count("PauseVoice")) << "the root's source ignores the listener pause";

  ok->SetSound("Sounds/own");  // a clip nobody registered
  ScopedLogCapture log;
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  EXPECT_EQ(1u, backend->Count("PlayVoice"));
  EXPECT_TRUE(log->Contains("Failed to play sound 'Sounds/own': no such clip"));

  ok->SetSound("");
  Root::inst().DisableSound();
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  Root::inst().PlaySound("ui://Demo/click");
  EXPECT_EQ(1u, backend->Count("PlayVoice")) << "the root's sound is off";
  Root::inst().EnableSound();
  ASSERT_TRUE(ui.Tap("GRoot/Frame/okButton"));
  EXPECT_EQ(2u, backend->Count("PlayVoice")) << "and on again";
}
