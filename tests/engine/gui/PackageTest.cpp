// Building widgets from the Demo package (tests/fixtures/shell/Demo.json).
#include "engine/gui/Button.h"
#include "engine/gui/Graph.h"
#include "engine/gui/ListView.h"
#include "engine/gui/TextField.h"
#include "tests/engine/gui/GuiTestSupport.h"

using namespace engine;
using namespace engine::gui;

namespace {

class DemoFrame final : public Panel {
 public:
  bool awoken = false;
  void Awake() override {
    Panel::Awake();
    awoken = true;
  }
};

}  // namespace

TEST_F(GuiTest, PackageFindsChildrenByDottedPath) {
  Panel& frame = Show("Frame");
  Widget* close = frame.GetChildByPath("frame.closeButton");
  ASSERT_NE(nullptr, close);
  EXPECT_NE(nullptr, dynamic_cast<Button*>(close)) << "Btn extends Button";
  EXPECT_EQ(close, dynamic_cast<Panel*>(frame.GetChild("frame"))->GetChild("closeButton"));
  // The instance's size wins over the component's, and the size relation of its bg follows.
  ExpectNear({250, 0}, close->xy(), "closeButton in frame");
  ExpectNear({50, 50}, close->size(), "closeButton size");
  ExpectNear({50, 50}, frame.GetChildByPath("frame.closeButton.bg")->size(), "its bg");
  ExpectNear({270, 20}, close->LocalToGlobal({0, 0}), "closeButton on the stage");
  EXPECT_EQ(nullptr, frame.GetChildByPath("frame.missing"));
  EXPECT_EQ(nullptr, frame.GetChildByPath("bg.inside")) << "a graph holds no children";
  EXPECT_EQ(nullptr, frame.GetChildByPath(""));
}

TEST_F(GuiTest, PackageControllerPagesSelectByNameAndGearsFollow) {
  Panel& frame = Show("Frame");
  Controller* c1 = frame.GetController("c1");
  ASSERT_NE(nullptr, c1);
  Widget* tip = frame.GetChild("tip");
  ASSERT_NE(nullptr, tip);
  int changes = 0;
  c1->onChanged.Add([&](Controller&) { ++changes; });
  EXPECT_EQ("p1", c1->selectedPage());
  EXPECT_FALSE(tip->gameObject().activeSelf()) << "shown on p2 only";

  c1->SetSelectedPage("p2");
  EXPECT_EQ(1, c1->selectedIndex());
  EXPECT_EQ("p2", c1->selectedPage());
  EXPECT_TRUE(tip->gameObject().activeSelf());
  EXPECT_EQ(1, changes);

  c1->SetSelectedPage("p2");
  c1->SetSelectedPage("p9");
  c1->SetSelectedIndex(7);
  EXPECT_EQ(1, changes) << "no change, an unknown page, an index out of range";
  EXPECT_EQ("p2", c1->selectedPage());
  EXPECT_TRUE(tip->visible()) << "the gear hides the object, the widget stays visible";
}

TEST_F(GuiTest, PackageBuildsTheUserClassByAddress) {
  auto* frame = Package::CreateObjectFromURL<DemoFrame>("ui://Demo/Frame");
  ASSERT_NE(nullptr, frame);
  EXPECT_TRUE(frame->awoken);
  EXPECT_EQ("Frame", frame->name());
  EXPECT_EQ(5u, frame->numChildren());
  ExpectNear({600, 400}, frame->size(), "the component's size");
  EXPECT_NE(nullptr, dynamic_cast<Button*>(frame->GetChild("okButton")));
  EXPECT_EQ("OK", frame->GetChild("okButton")->text()) << "the instance's title";
  EXPECT_NE(nullptr, frame->GetTransition("shake"));
  EXPECT_FALSE(frame->onStage());
}

TEST_F(GuiTest, PackageUnknownNamesGiveNoneAndAWarning) {
  struct Case {
    const char* url;
    const char* warning;
  };
  const Case cases[] = {
      {"ui://Demo/Nope", "Failed to create 'ui://Demo/Nope': no such item"},
      {"ui://Other/Frame", "Failed to create 'ui://Other/Frame': package 'Other' is not loaded"},
      {"Demo/Frame", "Failed to create 'Demo/Frame': not a package address"},
      {"ui://Demo/close", "Failed to create 'ui://Demo/close': not a component"},
  };
  for (const Case& k : cases) {
    ScopedLogCapture log;
    EXPECT_EQ(nullptr, Package::CreateObjectFromURL(k.url)) << k.url;
    EXPECT_TRUE(log->Contains(k.warning)) << k.url;
    EXPECT_EQ(1u, log->Count(LogLevel::Warning)) << k.url;
  }
  ScopedLogCapture log;
  EXPECT_EQ(nullptr, Package::GetItemByURL("ui://Demo/Nope"));
  EXPECT_TRUE(log->Contains("Failed to find 'ui://Demo/Nope': no such item"));
  EXPECT_EQ("UI/close", Package::ResolveSprite("ui://Demo/close"));
  EXPECT_EQ("Sounds/click", Package::ResolveSound("ui://Demo/click"));
  EXPECT_EQ("UI/plain", Package::ResolveSprite("UI/plain")) << "a plain path is a path";
}

TEST_F(GuiTest, PackageThatCannotBeReadIsNotAdded) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    const char* warning;
  };
  const Case cases[] = {
      {"Missing", std::nullopt,
       "Failed to add UI package 'Missing': no file 'UI/Packages/Missing'"},
      {"Broken", std::string("{\"items\": [1,"),
       "Failed to add UI package 'Broken': not a package (no \"items\" object)"},
      {"NoItems", std::string("{\"name\": \"NoItems\"}"),
       "Failed to add UI package 'NoItems': not a package (no \"items\" object)"},
  };
  for (const Case& k : cases) {
    ScopedLogCapture log;
    EXPECT_EQ(nullptr, Package::Add(k.name, [&](const std::string&) { return k.text; })) << k.name;
    EXPECT_TRUE(log->Contains(k.warning)) << k.name;
    EXPECT_FALSE(Package::Has(k.name)) << k.name;
  }
  EXPECT_TRUE(Package::Has("Demo"));
  EXPECT_EQ(Package::Get("Demo"), Package::Add("Demo", FixturePackage)) << "added once";
}

TEST_F(GuiTest, PackageBadValuesAreReportedAndTakeDefaults) {
  const std::string text = R"({"items": {"C": {"type": "component", "size": "big",
      "children": [{"type": "graph", "name": "g", "size": [10, 20], "fill": "mauve"},
                   {"type": "wobble", "name": "w"}]}}})";
  ASSERT_NE(nullptr, Package::Add("Odd", [&](const std::string&) { return text; }));
  ScopedLogCapture log;
  auto* c = dynamic_cast<Panel*>(Package::CreateObject("Odd", "C"));
  ASSERT_NE(nullptr, c);
  EXPECT_TRUE(
      log->Contains("Failed to read 'ui://Odd/C' of a UI package: 'size' is not two numbers"));
  EXPECT_TRUE(log->Contains("Failed to read 'ui://Odd/C' of a UI package: 'fill' is not a colour"));
  EXPECT_TRUE(
      log->Contains("Failed to read 'ui://Odd/C' of a UI package: unknown child type 'wobble'"));
  EXPECT_EQ(1u, c->numChildren());
  auto* g = dynamic_cast<Graph*>(c->GetChild("g"));
  ASSERT_NE(nullptr, g);
  EXPECT_EQ(Color::white(), g->color());
  ExpectNear({10, 20}, g->size(), "graph size");
}

TEST_F(GuiTest, ListLinesItemsUpAndCountsThemByIndex) {
  Panel& frame = Show("Frame");
  auto* list = dynamic_cast<ListView*>(frame.GetChild("list"));
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(5, list->numItems());
  // Rows of 30 with a gap of 4.
  const float want[] = {0, 34, 68, 102, 136};
  for (size_t i = 0; i < 5; ++i) ExpectNear({0, want[i]}, list->GetChildAt(i)->xy(), "row");

  std::vector<int> rendered;
  list->itemRenderer = [&](int i, Widget& item) {
    rendered.push_back(i);
    item.SetText("row " + std::to_string(i));
  };
  list->SetNumItems(2);
  EXPECT_EQ((std::vector<int>{0, 1}), rendered);
  EXPECT_EQ("row 1", list->GetChildAt(1)->text());
  Widget* pooled = list->GetFromPool();
  ASSERT_NE(nullptr, pooled);
  EXPECT_FALSE(pooled->isDisposed()) << "a row taken back to the pool comes out again";
  list->AddChild(*pooled);
  ExpectNear({0, 68}, pooled->xy(), "the third row after the other two");
}
