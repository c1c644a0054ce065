/*
 * Checks the order in which the menu stack notifies menus as they are pushed and popped, and what
 * happens when requests overlap. Peek follows a request at once, while the notifications and the
 * switching on and off can wait for a running animation. The menus write their callbacks into one
 * shared list, and Run returns what was added during the given frames. A popup animation lasts 12
 * frames, a plain menu's just one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/MenuFixture.h"

namespace {

using Notes = std::vector<std::string>;

class UIMenuStackTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // A failed assertion in the base setup returns only from that function, so it has to be asked
    // for here before the menus are made.
    if (HasFatalFailure()) return;
    a = Make<UIMenu>("A");
    p = Make<UIMenuPopup>("P");
    q = Make<UIMenuPopup>("Q");
    // A plain menu waits one frame in each animation.
    a->Show();
    ASSERT_EQ(Run(1), Notes{"A.OnFocusGained"});
    notes.clear();
  }

  // P over A, fully open.
  void OpenP() {
    // Twelve frames finish the push, and the notes are cleared so that a test sees only what it
    // causes itself.
    p->Show();
    driver.Step(12);
    ASSERT_EQ(notes.back(), "P.OnFocusGained");
    notes.clear();
  }

  Probe<UIMenu>* a = nullptr;
  Probe<UIMenuPopup>* p = nullptr;
  Probe<UIMenuPopup>* q = nullptr;
};

TEST_F(UIMenuStackTest, APopupOverAPageIsNotifiedInOrderAsItOpensAndCloses) {
  p->Show();
  EXPECT_EQ(notes, (Notes{"A.OnFocusLost", "P.OnPush"})) << "inside Push";
  // The popup notes down from within its own OnPush whether it is the top, so the stack must be
  // changed before the callback runs.
  EXPECT_TRUE(p->topAtPush) << "Peek is the popup inside Push";
  EXPECT_EQ(stack().Peek(), p);
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_EQ(Run(11), Notes{}) << "the push animation waits 0.2 s";
  EXPECT_EQ(Run(1), Notes{"P.OnFocusGained"});

  notes.clear();
  p->Hide();
  // The popup loses focus and is popped before the menu below hears that it is gaining focus; the
  // gained note follows when the animation ends.
  EXPECT_EQ(notes, (Notes{"P.OnFocusLost", "P.OnPop", "A.OnFocusGaining"})) << "inside Pop";
  EXPECT_EQ(stack().Peek(), a);
  EXPECT_EQ(Run(11), Notes{});
  EXPECT_TRUE(p->gameObject().activeSelf()) << "still animating";
  EXPECT_EQ(Run(1), Notes{"A.OnFocusGained"});
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_TRUE(a->gameObject().activeSelf()) << "the menu under it stayed active";
}

TEST_F(UIMenuStackTest, APushDuringAPopActivatesTheFrameAfterThePopEnds) {
  OpenP();
  p->Hide();
  q->Show();
  // A is told that it gains focus and at once that it loses it, as Q is already the top.
  EXPECT_EQ(notes, (Notes{"P.OnFocusLost", "P.OnPop", "A.OnFocusGaining", "A.OnFocusLost"}));
  EXPECT_EQ(stack().Peek(), q) << "Peek follows at once";
  EXPECT_FALSE(q->gameObject().activeSelf()) << "the push waits for the pop";

  EXPECT_EQ(Run(11), Notes{});
  // The pop still finishes its own sequence, so A gets this note although Q has been the top for
  // 12 frames. Q is pushed one frame later and then needs 12 frames of its own.
  EXPECT_EQ(Run(1), Notes{"A.OnFocusGained"});
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_FALSE(q->gameObject().activeSelf());
  EXPECT_EQ(Run(1), Notes{"Q.OnPush"});
  EXPECT_TRUE(q->gameObject().activeSelf());
  EXPECT_EQ(Run(11), Notes{});
  EXPECT_EQ(Run(1), Notes{"Q.OnFocusGained"});
}

TEST_F(UIMenuStackTest, APopInThePushsFrameWaitsForThePushToEnd) {
  p->Show();
  stack().Pop();
  // The pop has already changed Peek, but none of its notes come yet. P completes its push,
  // gaining focus at frame 12, and starts to close in frame 13.
  EXPECT_EQ(notes, (Notes{"A.OnFocusLost", "P.OnPush"}));
  EXPECT_EQ(stack().Peek(), a);
  EXPECT_EQ(Run(11), Notes{});
  EXPECT_EQ(Run(1), Notes{"P.OnFocusGained"});
  EXPECT_EQ(Run(1), (Notes{"P.OnFocusLost", "P.OnPop", "A.OnFocusGaining"}));
  EXPECT_EQ(Run(11), Notes{});
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_EQ(Run(1), Notes{"A.OnFocusGained"});
  EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(UIMenuStackTest, TwoPushesInOneFrameAnimateTogether) {
  p->Show();
  q->Show();
  // Unlike a pop, a running push does not hold back another push. P loses focus before its
  // animation is over, and still gets its gained note in the same frame as Q.
  EXPECT_EQ(notes, (Notes{"A.OnFocusLost", "P.OnPush", "P.OnFocusLost", "Q.OnPush"}));
  EXPECT_TRUE(p->gameObject().activeSelf());
  EXPECT_TRUE(q->gameObject().activeSelf());
  EXPECT_EQ(Run(12), (Notes{"P.OnFocusGained", "Q.OnFocusGained"}));
  EXPECT_EQ(stack().Peek(), q);
}

TEST_F(UIMenuStackTest, HideByAMenuThatIsNotTheTopPopsNothingAndWarns) {
  OpenP();
  p->Hide();
  driver.Step(12);
  notes.clear();
  p->Hide();  // a close button pressed again on the closed popup
  EXPECT_TRUE(log->Contains("P should not be allowed to Pop() the Peek() menu, which is: A"));
  EXPECT_EQ(stack().Peek(), a);
  // Twenty frames are longer than a popup animation, so a pop started by the refused call would
  // have shown up.
  EXPECT_EQ(Run(20), Notes{});
  EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(UIMenuStackTest, HideOnAnEmptyStackNamesNoTop) {
  ASSERT_EQ(stack().Pop(), a);
  // A plain menu needs one frame to close, so after two the stack is empty and at rest.
  driver.Step(2);
  ASSERT_EQ(stack().Peek(), nullptr);
  log->Clear();
  p->Hide();
  EXPECT_TRUE(log->Contains("P should not be allowed to Pop() the Peek() menu, which is: "));
  EXPECT_EQ(stack().Pop(), nullptr) << "an empty stack pops nothing";
  EXPECT_EQ(Run(5), Notes{});
}

TEST_F(UIMenuStackTest, AMenuAlreadyOnTheStackIsNotPushedAgain) {
  OpenP();
  a->Show();
  EXPECT_TRUE(log->Contains("Failed to push 'A': it is already on the menu stack"));
  EXPECT_EQ(notes, Notes{}) << "P keeps the focus";
  EXPECT_EQ(stack().Peek(), p);
  // Two pops tell how often A is stored: the first gives P, the second gives A, and then nothing
  // is left. The 12 frames between them let P finish closing.
  ASSERT_EQ(stack().Pop(), p);
  EXPECT_EQ(stack().Peek(), a) << "A is on the stack once";
  driver.Step(12);
  ASSERT_EQ(stack().Pop(), a);
  EXPECT_EQ(stack().Peek(), nullptr);
}

TEST_F(UIMenuStackTest, EachLoadOfTheSceneStartsWithANewEmptyStack) {
  ASSERT_EQ(stack().Peek(), a);
  engine.LoadSceneNow("Game");
  // Asked before stack() is used again, since that call hands out a stack even though none exists
  // at this moment.
  EXPECT_FALSE(UIMenuStack::IsCreated()) << "the stack went with the scene";
  EXPECT_EQ(stack().Peek(), nullptr);
}

}  // namespace
