// Shell dialogs and their manager: the loop stops while one is open, the hide list, the
// animations (automatic tweens, so they play while the manual ones stand still), the wait list,
// throttled clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/HideGo.h"
#include "shell/framework/SDialogManager.h"
#include "shell/framework/SPlayer.h"
#include "shell/framework/TWAction.h"
#include "shell/framework/tw.h"
#include "tests/shell/framework/DialogTestSupport.h"
#include "tests/shell/framework/ShellFixture.h"
#include "tests/support/UiTestDriver.h"

namespace {

// Puts the dialog trace on one line with single spaces, so a test can compare the whole life cycle
// at once or search it for a single step.
std::string Joined() {
  std::string out;
  for (const auto& p : DialogTrace()) out += (out.empty() ? "" : " ") + p;
  return out;
}

// A value moved by a manual tween, 1 per second.
struct ManualValue final : TWAction {
  using TWAction::ApplyTween;
  float value = 0;
  // 100 units in 100 seconds make the value equal to the game seconds the tween has been stepped,
  // so one quarter-second frame adds 0.25.
  ManualValue() : TWAction(100) {}
  engine::TweenPtr ApplyTween(engine::gui::Widget&) override { return nullptr; }
  // The setter writes through this object's address, so the action must live as long as its tween.
  // The tests keep it in a local variable for that reason.
  engine::TweenPtr ApplyTween(engine::Object& o) override {
    engine::TweenPtr t = engine::Tweens::Float(0, 100, _duration, [this](float x) { value = x; });
    engine::Tweens::BindTarget(*t, o);
    Configure(*t);
    return t;
  }
};

// Starts the player with the test package loaded and one object, the HUD, on the hide list. It
// then counts running changes and records dialog announcements, so a test can compare loop state,
// visibility and events after each step.
class Dialogs : public ShellFixture {
 protected:
  Dialogs() {
    // The trace is shared by all tests of the process, so it is cleared here and again in the
    // destructor.
    DialogTrace().clear();
    // The dialogs build their content from this package, so it has to be there before one is
    // opened.
    EXPECT_NE(nullptr, engine::gui::Package::Add("DialogTest", DialogTestPackage));
    hud = engine::Object::Create("hud");
    auto* hide = engine::Object::Create("hideList")->AddComponent<HideGo>();
    hide->list.emplace_back(hud);
    SPlayer::instance().CheckInit();
    Frames(1);  // the sound manager starts
    SPlayer::listener().OnRunningChange(this, [this] { ++runningChanges; });
    // What type_index::name() returns is up to the compiler. Expected values therefore go through
    // Open() and Closed() with the same typeid instead of literal class names.
    SDialogManager::listener().OnDialogOpen(
        this, [this](std::type_index t) { heard.push_back(std::string("open:") + t.name()); });
    SDialogManager::listener().OnDialogClose(
        this, [this](std::type_index t) { heard.push_back(std::string("close:") + t.name()); });
  }
  ~Dialogs() override { DialogTrace().clear(); }

  static std::string Open(const std::type_info& t) { return std::string("open:") + t.name(); }
  static std::string Closed(const std::type_info& t) { return std::string("close:") + t.name(); }

  SDialogManager& manager = SDialogManager::instance();
  engine::UiTestDriver ui{driver};
  engine::Object* hud = nullptr;
  int runningChanges = 0;
  std::vector<std::string> heard;
};

}  // namespace

// Follows one dialog from opening to disposal. Loop state, sound, hide list and events change
// inside the calls themselves, while the exit step waits for the closing animation.
TEST_F(Dialogs, AnOpenDialogStopsTheLoopHidesTheListAndHoldsManualTweens) {
  engine::Object* target = engine::Object::Create("target");
  ManualValue manual;
  // Started before the dialog opens, so that it can show whether the loop holds it while the
  // dialog is up.
  tw::RunTweenX(*target, manual);
  LogOn();

  TestDialog* dialog = TestDialog::OpenDialog();
  ASSERT_NE(nullptr, dialog);
  // The second call returns the object already open, and the single log line below confirms that
  // it was not opened again.
  EXPECT_EQ(dialog, TestDialog::OpenDialog()) << "one dialog per class";
  EXPECT_EQ(1u, LinesWith("zqx 进入 Open: True False").size()) << "opened once";
  EXPECT_EQ(1u, LinesWith("zqx Open 结束").size());
  EXPECT_EQ("TestDialog.init TestDialog.enter TestDialog.touch", Joined());
  EXPECT_TRUE(TestDialog::isShowing());
  EXPECT_EQ(1u, manager.dialogCount());
  EXPECT_FALSE(SPlayer::isRunning());
  EXPECT_EQ(1, runningChanges);
  EXPECT_TRUE(engine::AudioListener::pause()) << "sound on: the game's sound holds";
  EXPECT_FALSE(hud->activeSelf()) << "the hide list is hidden";
  EXPECT_EQ(std::vector<std::string>{Open(typeid(TestDialog))}, heard);
  EXPECT_EQ("TestDialog", dialog->name());
  EXPECT_EQ("TestDialog", dialog->contentPane()->name());
  EXPECT_EQ(&engine::gui::Root::inst(), dialog->parent());

  // Two seconds, far longer than the 0.4 s opening animation. The dialog's alpha arrives while the
  // manual value stays at 0.
  Frames(8);
  EXPECT_EQ(0, manual.value) << "manual tweens stand still";
  EXPECT_EQ(1, dialog->alpha()) << "its own animation played";

  // Both objects are disposed during the frame after Close, so the test holds Refs, which turn
  // false then, instead of reading dead pointers. The layer's is taken now because the dialog
  // drops its own pointer on closing.
  const engine::Ref<TestDialog> handle(dialog);
  const engine::Ref<engine::gui::Graph> layer(dialog->modalLayer());
  dialog->Close();
  EXPECT_FALSE(TestDialog::isShowing());
  EXPECT_TRUE(SPlayer::isRunning());
  EXPECT_EQ(2, runningChanges);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ("TestDialog.init TestDialog.enter TestDialog.touch TestDialog.close", Joined());
  Frames(1);
  // The value is exactly one frame's worth: the two seconds spent standing still are not made up
  // afterwards.
  EXPECT_EQ(0.25f, manual.value) << "running again";
  EXPECT_FALSE(handle) << "disposed once its 0.2 s fade is over";
  EXPECT_FALSE(layer);
  EXPECT_EQ("TestDialog.init TestDialog.enter TestDialog.touch TestDialog.close TestDialog.exit",
            Joined());
  EXPECT_EQ((std::vector<std::string>{Open(typeid(TestDialog)), Closed(typeid(TestDialog))}),
            heard);

  // The old dialog is gone by now, so the class has none showing and a new object is built.
  // Opening with null arguments works as well.
  TestDialog* next = TestDialog::OpenDialog(nullptr);
  EXPECT_NE(nullptr, next) << "a closed dialog is not reopened: a new one";
  EXPECT_TRUE(next->isOpen());
}

// Stops at the middle and the end of each animation and compares the values with the easing
// formulas worked out by hand.
TEST_F(Dialogs, OpenAndCloseAnimations) {
  // Steps of 0.05 s land exactly on the halfway points: four frames for the 0.4 s opening and two
  // for the 0.2 s closing.
  driver.SetDelta(0.05);
  const SDialog::Args args{std::string("hello")};
  TestDialog* dialog = TestDialog::OpenDialog(&args);
  // The arguments are the first entry, so a dialog has its data before its init step runs.
  EXPECT_EQ("TestDialog.data:hello", DialogTrace().front());
  engine::gui::Graph* layer = dialog->modalLayer();
  ASSERT_NE(nullptr, layer);
  EXPECT_EQ("DialogModalLayer", layer->name());
  EXPECT_EQ(engine::gui::Root::inst().size(), layer->size());
  EXPECT_EQ(0, layer->alpha());
  EXPECT_EQ(0.7f, dialog->scale().x);
  EXPECT_EQ(0, dialog->alpha());
  EXPECT_FALSE(dialog->touchable()) << "no touches until it has opened";
  EXPECT_EQ(engine::Vec2(0.5f, 0.5f), dialog->pivot());
  // (1080 - 340 * 2) by (1920 - 810 * 2) leaves a box of 400 x 300. The position is that of the
  // top left corner, though the pivot is in the middle.
  EXPECT_EQ(engine::Vec2(340, 810), dialog->xy()) << "centred on the 1080 x 1920 root";

  Frames(4);  // 0.2 s
  EXPECT_NEAR(0.7f, layer->alpha(), 1e-4f) << "the modal layer in 0.2 s";
  // The alpha runs evenly over 0.4 s while the layer needs 0.2 s, so at this moment one is halfway
  // and the other done.
  EXPECT_NEAR(0.5f, dialog->alpha(), 1e-4f);
  // OutBounce(0.5) = 7.5625 (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  EXPECT_NEAR(0.7f + 0.3f * 0.765625f, dialog->scale().x, 1e-4f);
  EXPECT_FALSE(dialog->touchable());
  Frames(4);  // 0.4 s
  EXPECT_NEAR(1, dialog->alpha(), 1e-4f);
  EXPECT_NEAR(1, dialog->scale().x, 1e-4f);
  EXPECT_TRUE(dialog->touchable());
  EXPECT_TRUE(dialog->focusable());

  const engine::Ref<TestDialog> handle(dialog);
  dialog->Close();
  // The dialog lets go of the layer, but the layer itself lives on until its fade ends, which is
  // why its alpha can still be read below.
  EXPECT_EQ(nullptr, dialog->modalLayer()) << "forgotten at once";
  EXPECT_FALSE(dialog->touchable());
  EXPECT_FALSE(dialog->contentPane()->GetChild("okButton")->touchable()) << "all touch off";
  Frames(2);  // 0.1 s
  // InCirc(0.5) = 1 - sqrt(0.75).
  EXPECT_NEAR(1 + 0.2f * (1 - std::sqrt(0.75f)), dialog->scale().x, 1e-4f);
  EXPECT_NEAR(0.5f, dialog->alpha(), 1e-4f);
  EXPECT_NEAR(0.35f, layer->alpha(), 1e-4f) << "the layer fades from 0.7 in 0.2 s";
  EXPECT_EQ(std::string::npos, Joined().find("exit"));
  Frames(2);  // 0.2 s
  EXPECT_FALSE(handle);
  EXPECT_NE(std::string::npos, Joined().find("TestDialog.exit"));
}

// The loop and the hide list follow the number of open dialogs, not the closing of any one. A
// dialog opened past the manager leaves the loop alone but still hides the list.
TEST_F(Dialogs, TwoDialogsAndOneByHand) {
  TestDialog* first = TestDialog::OpenDialog();
  OtherDialog* second = OtherDialog::OpenDialog();
  EXPECT_EQ(2u, manager.dialogCount());
  EXPECT_EQ(first, manager.GetDialog<TestDialog>());
  first->Close();
  EXPECT_FALSE(SPlayer::isRunning()) << "one of two closed: still stopped";
  EXPECT_FALSE(hud->activeSelf());
  manager.CloseDialog<OtherDialog>();
  // The object can still be read here because no frame has run and its closing animation has not
  // started to move.
  EXPECT_FALSE(second->isOpen());
  EXPECT_TRUE(SPlayer::isRunning()) << "the last one closed";
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(2, runningChanges);
  // Half a second lets both closing animations finish before the next part begins.
  Frames(2);

  // Created and opened directly instead of through OpenDialog, so the manager does not count it.
  auto* hand = engine::gui::Widget::Create<HandDialog>("HandDialog");
  hand->Open();
  EXPECT_TRUE(SPlayer::isRunning()) << "not the manager's: the loop runs";
  EXPECT_FALSE(manager.hasAnyDialog());
  EXPECT_FALSE(hud->activeSelf()) << "but the hide list is hidden";
  EXPECT_EQ(Open(typeid(HandDialog)), heard.back()) << "and it is announced";
  hand->Close();
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(2, runningChanges);

  TestDialog::OpenDialog();
  OtherDialog::OpenDialog();
  manager.CloseAllDialog();
  EXPECT_FALSE(manager.hasAnyDialog());
  EXPECT_TRUE(SPlayer::isRunning());

  FullDialog* full = FullDialog::OpenDialog();
  const engine::Vec2 root = engine::gui::Root::inst().size();
  EXPECT_EQ(root, full->size()) << "a full dialog takes the root's size";
  EXPECT_EQ(root, full->contentPane()->size()) << "and its content follows";
  EXPECT_EQ(engine::Vec2(0, 0), full->xy());
}

// Openers wait while a dialog is open and for one second after the last close or the last queued
// entry, and then run one per frame.
TEST_F(Dialogs, TheWaitListRunsOneOpenerASecondAfterTheLastDialog) {
  std::vector<std::string> ran;
  TestDialog* dialog = TestDialog::OpenDialog();
  // The opener runs in a later frame and captures by reference, so the list it writes to must
  // still exist then.
  manager.AddDialogToWaitList([&] {
    ran.push_back("A");
    OtherDialog::OpenDialog();
  });
  Frames(8);
  EXPECT_TRUE(ran.empty()) << "a dialog is open";
  dialog->Close();
  Frames(3);
  EXPECT_TRUE(ran.empty()) << "0.75 s after the close";
  Frames(1);
  EXPECT_EQ(std::vector<std::string>{"A"}, ran) << "1 s after the close";
  EXPECT_TRUE(OtherDialog::isShowing());
  manager.CloseDialog<OtherDialog>();

  manager.AddDialogToWaitList([&] { ran.push_back("B"); });
  manager.AddDialogToWaitList([&] { ran.push_back("C"); });
  // Queued last but put at index 0, so it runs ahead of B and C and shows that the list's order
  // decides, not the time of adding.
  manager.InsertDialogToWaitList([&] { ran.push_back("first"); }, 0);
  Frames(3);
  EXPECT_EQ(1u, ran.size()) << "1 s after the last was queued, not before";
  Frames(1);
  EXPECT_EQ((std::vector<std::string>{"A", "first"}), ran);
  // These openers open no dialog, so the next one follows in the very next frame without another
  // second's wait.
  Frames(1);
  EXPECT_EQ((std::vector<std::string>{"A", "first", "B"}), ran) << "one per frame";
  Frames(1);
  EXPECT_EQ((std::vector<std::string>{"A", "first", "B", "C"}), ran);
  EXPECT_EQ(0u, manager.waitCount());
}

TEST_F(Dialogs, ClicksAreThrottledOnGameTimeAndCloseButtonsClose) {
  driver.SetDelta(0.1);
  TestDialog* dialog = TestDialog::OpenDialog();
  Frames(10);  // open, and 1 s of game time
  // The path goes from the root to the dialog, its content pane and the button. The dialog and its
  // pane carry the same name, so it appears twice.
  const char* ok = "GRoot/TestDialog/TestDialog/okButton";
  ASSERT_TRUE(ui.IsReachable(ok));
  ASSERT_TRUE(ui.Tap(ok));
  EXPECT_EQ(1, dialog->okClicks);
  Frames(1);
  ASSERT_TRUE(ui.Tap(ok));  // 0.3 s after the first
  EXPECT_EQ(1, dialog->okClicks);
  Frames(1);
  // The ignored tap does not restart the wait. Measured from it, this tap would come after just
  // 0.3 s and be dropped too.
  ASSERT_TRUE(ui.Tap(ok));  // 0.6 s after the last that counted
  EXPECT_EQ(2, dialog->okClicks);

  // An unknown button path leaves a log line with the dialog's name and its package item, and the
  // call returns without adding anything.
  dialog->AddButtonClick("frame.nothing", [] {});
  EXPECT_EQ(
      1u,
      LinesWith("Dialog:AddButtonClick could not found button:TestDialog, in:ui://DialogTest/Box")
          .size());

  // The test attaches no handler to this button, so the closing comes from the dialog's own
  // set-up.
  ASSERT_TRUE(ui.Tap("GRoot/TestDialog/TestDialog/frame/closeButton"));
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FALSE(TestDialog::isShowing());
}
