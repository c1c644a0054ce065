/*
 * Sends pointer and back-key input to small canvases built in each test and checks which widget
 * reacts and how. The usual path is to make a canvas and buttons, attach a ButtonLog, tap or drag,
 * and compare the counts of down, up and click. The tests cover gestures, press and disabled
 * looks, the order in which overlapping widgets are hit, and the settings that make a widget
 * ignore input. Counts add up over a test unless the log is reset, so later checks include earlier
 * taps.
 */
#include "UiTestSupport.h"

using namespace engine;

namespace {

// One pointer gesture and the events it must raise. Offsets are from the centre of a 200 by 80
// button, so its edges lie at 100 and 40: a release at x = 103 is outside, while a detour to y =
// 30 is still inside.
struct GestureCase {
  const char* name;
  bool interactable;
  Vec2 press;    // offset from the button's centre
  Vec2 via;      // offset visited first (in one frame) when not the press point
  Vec2 release;  // offset from the button's centre; moved there in 3 frames
  // Down and up are 1 in each case, even for a disabled button or a release outside. Only the
  // click depends on the gesture and on the interactable flag.
  int down, up, click;
};

}  // namespace

TEST_F(UiTest, ButtonGesturesRaiseDownUpAndClickAsTheyShould) {
  const GestureCase cases[] = {
      {"tap at the centre", true, {0, 0}, {0, 0}, {0, 0}, 1, 1, 1},
      {"small wobble inside", true, {0, 0}, {-4, 3}, {6, -5}, 1, 1, 1},
      {"drag past the threshold and back", true, {0, 0}, {0, 30}, {0, 0}, 1, 1, 0},
      {"drag away", true, {0, 0}, {0, 0}, {0, 40}, 1, 1, 0},
      {"release outside without dragging", true, {95, 0}, {95, 0}, {103, 0}, 1, 1, 0},
      {"disabled tap", false, {0, 0}, {0, 0}, {0, 0}, 1, 1, 0},
      {"disabled drag", false, {0, 0}, {0, 0}, {0, 40}, 1, 1, 0},
  };
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 80});
  ButtonLog log;
  log.Attach(*button);
  Vec2 c;
  ASSERT_TRUE(ui.CenterOf("Canvas/Button", c));
  // Every offset below is added to this centre, so a wrong one ends the test here instead of
  // failing all the cases.
  ASSERT_EQ(Str(Vec2(540, 960)), Str(c));
  for (const GestureCase& k : cases) {
    // Clears the counts in the same object. Attach ran once before the loop, and the button's
    // events must go on landing here.
    log = {};
    button->SetInteractable(k.interactable);
    driver.PointerDown(c + k.press);
    driver.Step();
    // Gives the detour a frame of its own, so the system sees the pointer there. Without it, "drag
    // past the threshold and back" would look like a plain tap and click.
    if (!(k.via == k.press)) {
      driver.PointerMove(c + k.via);
      driver.Step();
    }
    for (int i = 1; i <= 3; ++i) {
      // Covers the rest in thirds: for a release 40 away the pointer stands at about 13.3, 26.7
      // and 40, one position per frame.
      driver.PointerMove(c + k.via + (k.release - k.via) * (i / 3.0f));
      driver.Step();
    }
    driver.PointerUp(c + k.release);
    driver.Step();
    EXPECT_EQ(k.down, log.down) << k.name;
    EXPECT_EQ(k.up, log.up) << k.name;
    EXPECT_EQ(k.click, log.click) << k.name;
    // Holds after each gesture, so no pressed state leaks into the next case.
    EXPECT_FALSE(button->isPressed()) << k.name;
  }
}

TEST_F(UiTest, ButtonTapByPathRaisesPressReleaseAndClickOnce) {
  Canvas* canvas = MakeCanvas();
  // Panel and button both have an offset, so the tap only lands if the position is worked out
  // through all the parents.
  auto* panel = MakeRect("Panel", canvas->gameObject(), {100, -300}, {600, 600});
  Button* button = MakeButton("Button", panel->gameObject(), {-50, 20}, {200, 80});
  ButtonLog log;
  log.Attach(*button);
  ASSERT_TRUE(ui.Tap("Canvas/Panel/Button"));
  EXPECT_EQ(1, log.down);
  EXPECT_EQ(1, log.up);
  EXPECT_EQ(1, log.click);
  EXPECT_FALSE(ui.Tap("Canvas/Panel/Missing"));
}

TEST_F(UiTest, ButtonPressStateShowsWhileHeldAndTintsItsImage) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 80});
  auto* image = button->GetComponent<Image>();
  driver.PointerDown({540, 960});
  // Input is handled in a frame, so the state and the tint are read after a step. One step is
  // enough for the tint to reach its full colour.
  driver.Step();
  EXPECT_EQ(SelectionState::Pressed, button->currentSelectionState());
  EXPECT_EQ(button->colors().pressedColor, image->tint());
  driver.PointerUp({540, 960});
  driver.Step();
  EXPECT_EQ(SelectionState::Normal, button->currentSelectionState());
  EXPECT_EQ(Color::white(), image->tint());
}

TEST_F(UiTest, DisabledButtonSwapsToItsDisabledSpriteAndBack) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 80});
  auto* image = button->GetComponent<Image>();
  image->SetSprite("UI/ButtonGreen");
  button->SetDisabledSprite("UI/ButtonGrey");
  EXPECT_EQ("UI/ButtonGreen", image->activeSprite());
  button->SetInteractable(false);
  // No frame is stepped in this test: the change of sprite has to show as soon as the flag is set.
  // The image keeps its own sprite meanwhile, which is why it can come back below.
  EXPECT_EQ("UI/ButtonGrey", image->activeSprite());
  EXPECT_EQ(SelectionState::Disabled, button->currentSelectionState());
  button->SetInteractable(true);
  EXPECT_EQ("UI/ButtonGreen", image->activeSprite());
}

TEST_F(UiTest, RaycastBlockingImageKeepsTapsFromTheButtonBelow) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 80});
  // Made after the button under the same parent, so it lies on top and covers all of it.
  Image* cover = MakeImage("Cover", canvas->gameObject(), {0, 0}, {400, 400});
  ButtonLog log;
  log.Attach(*button);
  ui.TapAt({540, 960});
  EXPECT_EQ(0, log.down + log.up + log.click);
  EXPECT_TRUE(system.IsPointerOverUI({540, 960}));

  // An image that is no raycast target lets the tap through.
  cover->SetRaycastTarget(false);
  ui.TapAt({540, 960});
  EXPECT_EQ(1, log.click);

  // So does a canvas group that does not block raycasts.
  cover->SetRaycastTarget(true);
  cover->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  ui.TapAt({540, 960});
  EXPECT_EQ(2, log.click);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirstWhateverItsCreationOrder) {
  // The canvas with the higher order is created first, so creation order alone would put the other
  // one on top.
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* bottom = MakeCanvas("Bottom", 0);
  Button* a = MakeButton("A", top->gameObject(), {0, 0}, {200, 200});
  Button* b = MakeButton("B", bottom->gameObject(), {0, 0}, {200, 200});
  ButtonLog la, lb;
  la.Attach(*a);
  lb.Attach(*b);
  ui.TapAt({540, 960});
  EXPECT_EQ(1, la.click);
  EXPECT_EQ(0, lb.click);
  // Now below the other canvas at 0, so the same tap reaches B, and the count of A stays at 1 from
  // before.
  top->SetSortingOrder(-1);
  ui.TapAt({540, 960});
  EXPECT_EQ(1, la.click);
  EXPECT_EQ(1, lb.click);

  const auto hits = system.RaycastAll({540, 960});
  ASSERT_EQ(2u, hits.size());
  // Hits are listed front to back, batches the other way round: the canvas with order -1 is the
  // last hit but the first batch.
  EXPECT_EQ("B", hits[0].object->name());
  EXPECT_EQ("A", hits[1].object->name());
  ASSERT_EQ(2u, system.batches().size());
  EXPECT_EQ(-1, system.batches()[0].sortingOrder);
}

TEST_F(UiTest, LaterSiblingIsOnTopAndSiblingIndexChangesIt) {
  Canvas* canvas = MakeCanvas();
  Button* first = MakeButton("First", canvas->gameObject(), {0, 0}, {200, 200});
  Button* second = MakeButton("Second", canvas->gameObject(), {50, 0}, {200, 200});
  second->gameObject().SetTag("Front");
  ButtonLog l1, l2;
  l1.Attach(*first);
  l2.Attach(*second);
  // The buttons span x from 440 to 640 and from 490 to 690, so 560 lies on both and only their
  // order decides.
  ui.TapAt({560, 960});
  EXPECT_EQ(0, l1.click);
  EXPECT_EQ(1, l2.click);
  auto hits = system.RaycastAll({560, 960});
  ASSERT_EQ(2u, hits.size());
  EXPECT_EQ("Front", hits[0].tag);
  EXPECT_EQ("Untagged", hits[1].tag);
  // Moves the first button to the end of its siblings and so in front of the second.
  first->gameObject().SetAsLastSibling();
  ui.TapAt({560, 960});
  EXPECT_EQ(1, l1.click);
  // Off both buttons: nothing under the point.
  EXPECT_TRUE(system.RaycastAll({100, 100}).empty());
  EXPECT_FALSE(system.IsPointerOverUI({100, 100}));
}

TEST_F(UiTest, NonInteractableCanvasGroupStopsClicksButNotPresses) {
  Canvas* canvas = MakeCanvas();
  auto* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {800, 800});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  Button* button = MakeButton("Button", panel->gameObject(), {0, 0}, {200, 80});
  ButtonLog log;
  log.Attach(*button);
  group->SetInteractable(false);
  // Tap still returns true: it reports that the path was found and tapped, not that a click came
  // of it.
  ASSERT_TRUE(ui.Tap("Canvas/Panel/Button"));
  // The button's own flag was never changed; the answer takes in the group on its parent.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(1, log.down);
  EXPECT_EQ(0, log.click);
  group->SetInteractable(true);
  ASSERT_TRUE(ui.Tap("Canvas/Panel/Button"));
  EXPECT_EQ(1, log.click);
}

TEST_F(UiTest, InactiveAndDisabledWidgetsTakeNoTaps) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton("Button", canvas->gameObject(), {0, 0}, {200, 80});
  ButtonLog log;
  log.Attach(*button);
  button->gameObject().SetActive(false);
  ui.TapAt({540, 960});
  button->gameObject().SetActive(true);
  // The button is hit through its image, so with the image off there is nothing for the tap to
  // land on, though the button itself is active.
  button->GetComponent<Image>()->SetEnabled(false);
  ui.TapAt({540, 960});
  EXPECT_EQ(0, log.down);
  button->GetComponent<Image>()->SetEnabled(true);
  ui.TapAt({540, 960});
  EXPECT_EQ(1, log.click);
}

TEST_F(UiTest, BackActionReachesEveryListenerOfThatFrame) {
  int a = 0, b = 0, late = 0;
  // Declared before the first listener, which captures it by reference, and filled in further
  // down. It has its value by the time the first back action runs that listener.
  EventToken tb;
  system.AddBackKeyListener([&] {
    ++a;
    // Changes during the raise take effect from the next back action.
    system.RemoveBackKeyListener(tb);
    system.AddBackKeyListener([&] { ++late; });
  });
  tb = system.AddBackKeyListener([&] { ++b; });
  ui.Back();
  EXPECT_EQ(1, a);
  // Still called, although the listener before it has just removed it in this same raise.
  EXPECT_EQ(1, b);
  EXPECT_EQ(0, late);
  ui.Back();
  EXPECT_EQ(2, a);
  EXPECT_EQ(1, b);
  // The listener added by the first back action runs now. The second one, added during this raise,
  // has to wait, or the count would be 2.
  EXPECT_EQ(1, late);
  driver.Step(3);  // no back action, no call
  EXPECT_EQ(2, a);
}
