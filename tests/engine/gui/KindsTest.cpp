// The smaller kinds: loaders, bars, groups, trees and movie clips.
#include "engine/gui/Graph.h"
#include "engine/gui/Group.h"
#include "engine/gui/Loader.h"
#include "engine/gui/MovieClip.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextField.h"
#include "engine/gui/Tree.h"
#include "engine/ui/Image.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;
using namespace engine::gui;

namespace {

Graph* AddGraph(Panel& parent, const char* name, Vec2 size) {
  auto* g = Widget::Create<Graph>(name);
  g->DrawRect(size.x, size.y, 0, Color::black(), Color::white());
  parent.AddChild(*g);
  return g;
}

}  // namespace

TEST_F(GuiTest, LoaderShowsAComponentAnImageOrNothing) {
  auto* l = Widget::Create<Loader>("l");
  l->SetSize({100, 100});
  l->SetUrl("ui://Demo/Row");
  Panel* nested = l->component();
  ASSERT_NE(nullptr, nested);
  EXPECT_EQ(&l->gameObject(), nested->gameObject().parent());
  EXPECT_FALSE(l->image().enabled());
  Ref<Widget> was(nested);

  l->SetIcon("ui://Demo/close");
  EXPECT_FALSE(was) << "the nested panel goes with the address";
  EXPECT_EQ(nullptr, l->component());
  EXPECT_EQ("UI/close", l->image().sprite());
  EXPECT_TRUE(l->image().enabled());
  EXPECT_EQ("ui://Demo/close", l->icon());

  ScopedLogCapture log;
  l->SetUrl("ui://Demo/click");
  EXPECT_TRUE(log->Contains("Failed to show 'ui://Demo/click': not an image"));
  EXPECT_FALSE(l->image().enabled());
  l->SetUrl("Icons/plain");
  EXPECT_EQ("Icons/plain", l->image().sprite()) << "a sprite path as it is";
}

TEST_F(GuiTest, ProgressBarAndSliderFollowTheirValue) {
  auto* bar = Widget::Create<ProgressBar>("bar");
  bar->SetSize({200, 20});
  AddGraph(*bar, "bar", {200, 20});
  auto* title = Widget::Create<TextField>("title");
  bar->AddChild(*title);
  struct Case {
    float value, width;
    const char* title;
  };
  const Case cases[] = {{25, 50, "25%"}, {150, 200, "100%"}, {-5, 0, "0%"}, {33.4f, 66.8f, "33%"}};
  for (const Case& k : cases) {
    bar->SetValue(k.value);
    EXPECT_NEAR(k.width, bar->GetChild("bar")->width(), 1e-3f) << k.value;
    EXPECT_EQ(k.title, title->text()) << k.value;
  }

  // A slider the player sets: 400 wide from stage x 100.
  auto* s = Widget::Create<Slider>("slider");
  s->SetSize({400, 40});
  AddGraph(*s, "track", {400, 40});
  AddGraph(*s, "bar", {400, 40});
  root().AddChild(*s);
  s->SetXY({100, 500});
  std::vector<float> heard;
  s->onChanged.Add([&] { heard.push_back(s->value()); });
  ui.TapAt(ToScreen({200, 520}));
  EXPECT_FLOAT_EQ(25, s->value());
  ui.Drag(ToScreen({200, 520}), ToScreen({400, 520}), 2);
  EXPECT_FLOAT_EQ(75, s->value());
  ui.TapAt(ToScreen({900, 520}));
  EXPECT_FLOAT_EQ(75, s->value()) << "outside the slider";
  EXPECT_EQ((std::vector<float>{25, 50, 75}), heard);
}

TEST_F(GuiTest, GroupShowsAndHidesItsMembers) {
  auto* p = Widget::Create<Panel>("p");
  auto* g = Widget::Create<Group>("g");
  p->AddChild(*g);
  Graph* a = AddGraph(*p, "a", {10, 10});
  Graph* b = AddGraph(*p, "b", {10, 10});
  Graph* c = AddGraph(*p, "c", {10, 10});
  Group::SetMembership(*a, g);
  Group::SetMembership(*b, g);
  b->SetVisible(false);
  g->SetVisible(false);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(a->visible()) << "its own flag stays";
  EXPECT_TRUE(c->gameObject().activeSelf()) << "no member";
  g->SetVisible(true);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf()) << "hidden by itself";
  EXPECT_EQ(g, Group::GroupOf(*a));
}

TEST_F(GuiTest, TreeListsExpandedNodesDepthFirst) {
  auto* tree = Widget::Create<Tree>("tree");
  tree->SetDefaultItem("ui://Demo/Row");
  tree->SetSize({300, 400});
  tree->treeNodeRender = [](TreeNode& n, Widget& cell) { cell.SetText(n.data); };
  auto node = [](const char* name, bool folder = false) {
    auto n = std::make_unique<TreeNode>(folder);
    n->data = name;
    return n;
  };
  TreeNode& a = tree->rootNode().AddChild(node("a", true));
  TreeNode& b = tree->rootNode().AddChild(node("b"));
  a.AddChild(node("a1"));
  a.AddChild(node("a2"));
  auto shown = [&] {
    std::string s;
    for (Widget* w : tree->children())
      if (w->visible())
        s += w->text() + "@" + std::to_string(static_cast<int>(w->x())) + "," +
             std::to_string(static_cast<int>(w->y())) + " ";
    return s;
  };
  EXPECT_EQ("a@0,0 b@0,30 ", shown());
  a.SetExpanded(true);
  EXPECT_EQ("a@0,0 a1@30,30 a2@30,60 b@0,90 ", shown()) << "children indented by 30";
  EXPECT_EQ(&a, a.cell()->treeNode());
  Ref<Widget> a1cell(a.GetChildAt(0)->cell());
  tree->rootNode().RemoveChild(a);
  EXPECT_FALSE(a1cell) << "a removed node's cells are disposed";
  EXPECT_EQ("b@0,0 ", shown());
  EXPECT_EQ(1u, tree->numChildren());
  EXPECT_EQ(&b, tree->GetChildAt(0)->treeNode());
}

TEST_F(GuiTest, MovieClipStepsItsFramesOnGameTime) {
  driver.SetDelta(0.05);
  auto* m = Widget::Create<MovieClip>("m");
  m->SetFrames({"Fx/f0", "Fx/f1", "Fx/f2"});
  m->SetInterval(0.1f);
  m->SetLoop(false);
  int ended = 0;
  m->onPlayEnd.Add([&] { ++ended; });
  driver.Step();  // started
  driver.Step(2);
  EXPECT_EQ(1, m->frame());
  driver.Step(2);
  EXPECT_EQ(2, m->frame());
  driver.Step(6);
  EXPECT_EQ(2, m->frame()) << "stays on the last frame";
  EXPECT_EQ(1, ended);
  EXPECT_FALSE(m->playing());
}
