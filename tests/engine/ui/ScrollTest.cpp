/*
 * Exercises paged scrolling, free scrolling and the layout groups that size their content. The two
 * fixtures build a tree in SetUp and run one frame; the tests then move it with drags, taps or
 * direct calls and compare positions and event logs. Expected rects are world rects with y growing
 * upwards and the screen centre at (540, 960), so a centred 600 by 400 view starts at (240, 760).
 * The layout tests at the end need no input: they build a tree, call UpdateLayout once per change
 * and read sizes back.
 */
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// The handlers capture this log by pointer, so it must stay at one address while the view can
// raise events.
struct PageLog {
  std::vector<int> changed, ended;
  void Attach(PageView& v) {
    v.onPageChanged.Add([this](int p) { changed.push_back(p); });
    v.onChangeEnded.Add([this](int p) { ended.push_back(p); });
  }
};

}  // namespace

class PageViewTest : public UiTest {
 protected:
  PageView* view = nullptr;
  PageLog log;
  void SetUp() override {
    Canvas* canvas = MakeCanvas();
    Image* frame = MakeImage("Pages", canvas->gameObject(), {0, 0}, {600, 400});
    view = frame->gameObject().AddComponent<PageView>();
    for (int i = 0; i < 3; ++i) {
      auto* page = RectTransform::Create("Page" + std::to_string(i));
      page->gameObject().AddComponent<Image>();
      view->AddPage(page->gameObject());
    }
    // Attached after the pages are added, so the log holds only what happens from the first frame
    // on.
    log.Attach(*view);
    driver.Step();
  }
  // Updates the layout before reading, because a caller may have moved the content without running
  // a frame, as after JumpToPage(0).
  Rect PageRect(int i) {
    system.UpdateLayout();
    return view->content()
        ->gameObject()
        .GetChild(static_cast<size_t>(i))
        ->GetComponent<RectTransform>()
        ->worldRect();
  }
  void Settle() { driver.RunFor(0.5); }
};

TEST_F(PageViewTest, PagesSitSideBySideOneViewWide) {
  EXPECT_EQ(3, view->pageCount());
  for (int i = 0; i < 3; ++i)
    ExpectRectNear({240.0f + 600.0f * static_cast<float>(i), 760, 600, 400}, PageRect(i));
}

// The page change is reported on release, while the end event waits until the snap has finished.
// The drag of 400 is 2/3 of the 600 wide page, so it goes on to page 1; the later one of 200 is
// 1/3 and falls back.
TEST_F(PageViewTest, DragSnapsToTheNearestPageAndRaisesBothEventsOnce) {
  ui.Drag({800, 960}, {400, 960});  // two thirds of a page to the left
  EXPECT_EQ((std::vector<int>{1}), log.changed);
  EXPECT_TRUE(log.ended.empty());
  Settle();
  EXPECT_EQ((std::vector<int>{1}), log.changed);
  EXPECT_EQ((std::vector<int>{1}), log.ended);
  EXPECT_EQ(1, view->currentPage());
  // Page 1 now fills the view, where page 0 was before.
  ExpectRectNear({240, 760, 600, 400}, PageRect(1));

  // A short drag falls back to the same page: no page change, one more end.
  ui.Drag({500, 960}, {700, 960});
  Settle();
  EXPECT_EQ((std::vector<int>{1}), log.changed);
  EXPECT_EQ((std::vector<int>{1, 1}), log.ended);
  ExpectRectNear({240, 760, 600, 400}, PageRect(1));
}

// There is no page before the first, so the drag springs back to page 0: nothing changed, yet the
// end of the movement is still reported.
TEST_F(PageViewTest, DragIsClampedAtTheEnds) {
  ui.Drag({400, 960}, {1000, 960});  // to the right from the first page
  Settle();
  EXPECT_TRUE(log.changed.empty());
  EXPECT_EQ((std::vector<int>{0}), log.ended);
  ExpectRectNear({240, 760, 600, 400}, PageRect(0));
}

// With the time scale at 0, the animation can only finish if it ignores scaled time. GoToPage
// reports the change at once, before any frame runs.
TEST_F(PageViewTest, GoToPageAnimatesOnUnscaledTimeAndClamps) {
  Time::SetTimeScale(0);
  view->GoToPage(2);
  EXPECT_EQ((std::vector<int>{2}), log.changed);
  driver.Step();
  EXPECT_TRUE(view->isMoving());
  Settle();
  EXPECT_FALSE(view->isMoving());
  EXPECT_EQ((std::vector<int>{2}), log.ended);
  ExpectRectNear({240, 760, 600, 400}, PageRect(2));
  // Page 2 is the last, so there is no next page and the view stays there.
  view->NextPage();
  Settle();
  EXPECT_EQ(2, view->currentPage());
  // A jump needs no frames: both the event and the new position are checked straight away.
  view->JumpToPage(0);
  EXPECT_EQ((std::vector<int>{2, 0}), log.changed);
  ExpectRectNear({240, 760, 600, 400}, PageRect(0));
  // The scale is set through a static call, not on the fixture's engine, so the test puts it back
  // itself.
  Time::SetTimeScale(1);
}

TEST_F(PageViewTest, ButtonOnAPageClicksOnATapButNotWhenThePageIsDragged) {
  Object* page = view->content()->gameObject().GetChild(0);
  Button* button = MakeButton("Play", *page, {0, 0}, {200, 100});
  ButtonLog bl;
  bl.Attach(*button);
  ui.TapAt({540, 960});
  EXPECT_EQ(1, bl.click);
  // The press lands on the button, which gets its down and up, but the movement turns it into a
  // page drag and the click is withheld. The distance of 340 is more than half of 600, so page 1
  // is chosen.
  ui.Drag({540, 960}, {200, 960});
  Settle();
  EXPECT_EQ(1, bl.click);
  EXPECT_EQ(2, bl.down);
  EXPECT_EQ(2, bl.up);
  EXPECT_EQ(1, view->currentPage());
}

TEST_F(PageViewTest, StartingPageAppliesWithoutEvents) {
  Canvas* canvas = MakeCanvas("Other");
  auto* frame = MakeImage("Pages", canvas->gameObject(), {0, 0}, {600, 400});
  auto* other = frame->gameObject().AddComponent<PageView>();
  PageLog ol;
  ol.Attach(*other);
  // These pages are created as plain objects, yet the last check reads a RectTransform from one of
  // them after AddPage.
  for (int i = 0; i < 3; ++i) other->AddPage(*Object::Create("P" + std::to_string(i)));
  other->SetStartingPage(2);
  driver.Step();
  EXPECT_EQ(2, other->currentPage());
  EXPECT_TRUE(ol.changed.empty());
  EXPECT_TRUE(ol.ended.empty());
  system.UpdateLayout();
  ExpectRectNear(
      {240, 760, 600, 400},
      other->content()->gameObject().GetChild(2)->GetComponent<RectTransform>()->worldRect());
}

class ScrollRectTest : public UiTest {
 protected:
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  void SetUp() override {
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage("Scroll", canvas->gameObject(), {0, 0}, {400, 400});
    scroll = viewport->gameObject().AddComponent<ScrollRect>();
    content = RectTransform::Create("Content", &viewport->gameObject());
    // Anchors and pivot sit on the viewport's top edge, so anchoredPosition.y is the distance
    // scrolled: 0 at the top, 1000 - 400 = 600 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // The items are created with width 0 and get the full 400 from the group.
    list->childControlWidth = true;
    for (int i = 0; i < 10; ++i)
      MakeButton("Item" + std::to_string(i), content->gameObject(), {}, {0, 100});
    scroll->SetContent(content);
    driver.Step();
  }
};

TEST_F(ScrollRectTest, DragScrollsTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(1000, content->size().y);
  EXPECT_FLOAT_EQ(1, scroll->verticalNormalizedPosition());
  struct Case {
    float dragY;
    float contentY;
  };
  // Each drag starts where the last one ended: 0 + 300 = 300, 300 + 2000 stops at 600, 600 - 150 =
  // 450, and 450 - 5000 stops at 0.
  const Case cases[] = {{300, 300}, {2000, 600}, {-150, 450}, {-5000, 0}};
  for (const Case& k : cases) {
    ui.Drag({540, 900}, {540, 900 + k.dragY});
    EXPECT_FLOAT_EQ(k.contentY, content->anchoredPosition().y) << "drag " << k.dragY;
  }
  // The normalized position runs the other way from the offset: 1 is the top, 0 the bottom.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(600, content->anchoredPosition().y);
  EXPECT_FLOAT_EQ(0, scroll->verticalNormalizedPosition());
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(300, content->anchoredPosition().y);
}

TEST_F(ScrollRectTest, ViewportClipsItemsAndTapsOutsideItMissThem) {
  system.UpdateLayout();
  auto* item5 = UiTestDriver::Get<Image>("Canvas/Scroll/Content/Item5");
  ASSERT_NE(nullptr, item5);
  ASSERT_TRUE(item5->hasClip());
  ExpectRectNear({340, 760, 400, 400}, item5->clipRect());
  // Item 5 lies below the viewport until the list is scrolled up by 200.
  ExpectRectNear({340, 560, 400, 100}, item5->worldRect());
  EXPECT_FALSE(ui.IsReachable("Canvas/Scroll/Content/Item5"));
  // The item's lower edge rises from 560 to 760, the viewport's own lower edge, so the whole item
  // is now inside.
  ui.Drag({540, 900}, {540, 1100});
  EXPECT_TRUE(ui.IsReachable("Canvas/Scroll/Content/Item5"));
  ButtonLog bl;
  bl.Attach(*item5->GetComponent<Button>());
  ASSERT_TRUE(ui.Tap("Canvas/Scroll/Content/Item5"));
  EXPECT_EQ(1, bl.click);
}

TEST_F(UiTest, VerticalLayoutStacksChildrenWithPaddingSpacingAndAlignment) {
  Canvas* canvas = MakeCanvas();
  auto* box = MakeRect("List", canvas->gameObject(), {0, 0}, {500, 10});
  auto* list = box->gameObject().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 500 - 10 - 20 leaves the inner width of 470, and 30 and
  // 40 go into the height.
  list->padding = {10, 20, 30, 40};
  list->spacing = 5;
  list->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = MakeRect("A", box->gameObject(), {}, {100, 50});
  RectTransform* b = MakeRect("B", box->gameObject(), {}, {200, 70});
  RectTransform* hidden = MakeRect("Hidden", box->gameObject(), {}, {200, 70});
  // An inactive child takes neither height nor spacing; counted, it would add 5 + 70 to the box.
  hidden->gameObject().SetActive(false);
  system.UpdateLayout();
  EXPECT_FLOAT_EQ(30 + 50 + 5 + 70 + 40, box->size().y);
  const Rect r = box->worldRect();
  // The box grows around its centre, so its lower edge is 960 - 195 / 2 = 862.5.
  ExpectRectNear({290, 862.5f, 500, 195}, r);
  // Centred in the inner width 470 that starts 10 from the left.
  ExpectRectNear({r.x + 10 + 185, r.y + r.height - 30 - 50, 100, 50}, a->worldRect());
  ExpectRectNear({r.x + 10 + 135, r.y + r.height - 30 - 50 - 5 - 70, 200, 70}, b->worldRect());
  list->childControlWidth = true;
  system.UpdateLayout();
  EXPECT_FLOAT_EQ(470, a->worldRect().width);
}

TEST_F(UiTest, GridLayoutFillsRowsAndFitsItsHeight) {
  struct Case {
    GridConstraint constraint;
    int count;
    int columns;
    float height;
  };
  const Case cases[] = {
      {GridConstraint::FixedColumnCount, 3, 3, 10 + 2 * 100 + 20 + 10},
      {GridConstraint::Flexible, 0, 4,
       10 + 2 * 100 + 20 + 10},  // (500 - 20 + 20) / 120 = 4 columns
  };
  Canvas* canvas = MakeCanvas();
  for (const Case& k : cases) {
    auto* box = MakeRect("Grid", canvas->gameObject(), {0, 0}, {500, 0});
    auto* grid = box->gameObject().AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 10, 10};
    grid->cellSize = {100, 100};
    grid->spacing = {20, 20};
    grid->constraint = k.constraint;
    grid->constraintCount = k.count;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i)
      cells.push_back(MakeRect("C" + std::to_string(i), box->gameObject(), {}, {1, 1}));
    system.UpdateLayout();
    EXPECT_EQ(k.columns, grid->columns());
    EXPECT_FLOAT_EQ(k.height, box->size().y);
    const Rect r = box->worldRect();
    const int last = 5;
    // Rows fill from the top left. Cell 5 is in the second row both times: in column 2 of 3, 240
    // from the inner left edge, or in column 1 of 4, 120 from it.
    ExpectRectNear(
        {r.x + 10 + (last % k.columns) * 120.0f,
         r.y + r.height - 10 - (last / k.columns + 1) * 100.0f - (last / k.columns) * 20.0f, 100,
         100},
        cells[last]->worldRect());
    Object::DestroyImmediate(&box->gameObject());
  }
}

TEST_F(UiTest, NestedFittedListsSeeTheirChildrenFinalSizes) {
  Canvas* canvas = MakeCanvas();
  auto* outer = MakeRect("Outer", canvas->gameObject(), {0, 0}, {400, 0});
  outer->gameObject().AddComponent<VerticalLayoutGroup>();
  auto* inner = MakeRect("Inner", outer->gameObject(), {}, {400, 0});
  inner->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 10;
  for (int i = 0; i < 3; ++i) MakeRect("I" + std::to_string(i), inner->gameObject(), {}, {400, 50});
  MakeRect("Tail", outer->gameObject(), {}, {400, 30});
  // A single pass has to size the inner list before the outer one: 3 * 50 + 2 * 10 = 170, then 170
  // + 30 = 200. Outer first would still see an inner height of 0.
  system.UpdateLayout();
  EXPECT_FLOAT_EQ(170, inner->size().y);
  EXPECT_FLOAT_EQ(200, outer->size().y);
}
