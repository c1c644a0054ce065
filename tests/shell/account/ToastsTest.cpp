// Toasts on the top layer, the waiting dialog, and the mask that follows the shell's dialogs.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "shell/account/BigTips.h"
#include "shell/account/DialogMask.h"
#include "shell/account/LoginBigTips.h"
#include "shell/account/LoginRequesting.h"
#include "shell/account/NoNetWorkDialog.h"
#include "shell/framework/SDialogManager.h"
#include "shell/framework/SPlayer.h"
#include "tests/shell/account/AccountUiTestSupport.h"

namespace gui = engine::gui;

namespace {

class Toasts : public AccountUi {
 protected:
  // The positions in these tests are worked out from this size: 540 is half the width, 864 is 0.45
  // x 1920 and a rise of 192 is 0.1 x 1920. A failed assertion here keeps the test body from
  // running with other numbers.
  void SetUp() override {
    ASSERT_EQ(1080, gui::Root::inst().width());
    ASSERT_EQ(1920, gui::Root::inst().height());
  }
  // New toasts are added at the end of the layer, so the last child is the newest. Null when the
  // layer is empty.
  static gui::Widget* Newest() {
    const auto children = LoginBigTips::topLayer().children();
    return children.empty() ? nullptr : children.back();
  }
};

}  // namespace

TEST_F(Toasts, OneToastGrowsRisesAndGoes) {
  LoginBigTips::ShowTips("Login Successful");
  // The handle turns false once the widget is disposed, so the test can hold it past the toast's
  // end, where a raw pointer would dangle.
  const engine::Ref<gui::Widget> tips(Newest());
  ASSERT_TRUE(tips);
  EXPECT_EQ("Login Successful", tips->text());
  EXPECT_FALSE(tips->touchable());
  EXPECT_EQ(engine::Vec2(540, 864), tips->xy());
  EXPECT_EQ(0, tips->alpha());
  // The toast starts at full width and a tenth of its height, and unfolds to full height by 0.2 s.
  EXPECT_EQ(engine::Vec2(1, 0.1f), tips->scale());
  EXPECT_EQ(1080, tips->width());
  EXPECT_EQ(1u, LoginBigTips::shownTips().size());

  Frames(6);  // 0.1 s
  EXPECT_NEAR(1, tips->alpha(), 1e-4);
  EXPECT_EQ(864, tips->y()) << "the rise waits 0.3 s";
  Frames(6);  // 0.2 s
  EXPECT_NEAR(1, tips->scale().y, 1e-4);
  // Frames are a sixtieth of a second and add up: 6 + 6 + 48 = 60, one second. At that age the
  // toast stops counting but stays on screen.
  Frames(48);  // 1 s
  EXPECT_TRUE(LoginBigTips::shownTips().empty()) << "no longer counted";
  Frames(30);  // 1.5 s
  EXPECT_NEAR(672, tips->y(), 0.01) << "864 - 0.1 x 1920";
  EXPECT_NEAR(1, tips->alpha(), 1e-4);
  // 90 + 11 = 101 frames is 1.683 s and one more makes 1.7 s, so the end is pinned to a single
  // frame.
  Frames(11);
  EXPECT_TRUE(tips) << "still fading at 1.683 s";
  Frames(1);  // 1.7 s
  EXPECT_FALSE(tips) << "disposed once faded";
}

TEST_F(Toasts, ABurstKeepsTwoAndReplacesTheNewest) {
  LoginBigTips::ShowTips("one");
  const engine::Ref<gui::Widget> first(Newest());
  Seconds(0.5);
  LoginBigTips::ShowTips("two");
  const engine::Ref<gui::Widget> second(Newest());
  Seconds(0.25);
  ASSERT_EQ(2u, LoginBigTips::shownTips().size());
  // The first is 0.75 s old and the second 0.25 s, so both still count. With two counted, the
  // newest gives way and the older one stays.
  LoginBigTips::ShowTips("three");
  const engine::Ref<gui::Widget> third(Newest());
  EXPECT_EQ((std::vector<gui::Widget*>{first.get(), third.get()}), LoginBigTips::shownTips());
  // The replaced toast had already reached its full alpha, so a lower value three frames later
  // shows that it is fading and was not cut off.
  const float secondAlpha = second->alpha();
  Frames(3);
  EXPECT_LT(second->alpha(), secondAlpha) << "fading out";
  Frames(3);  // 0.1 s
  EXPECT_FALSE(second) << "faded out in 0.1 s and disposed";
  // The 6 frames above and these 1.4 s make 1.5 s for the third, when its rise is over. The first
  // is then 2.25 s old.
  Seconds(1.4);  // 1.5 s after the third
  EXPECT_NEAR(692, third->y(), 0.01) << "placed as the second toast: 864 - 192 + 20";
  EXPECT_FALSE(first) << "the first went at 1.7 s";
}

TEST_F(Toasts, ASecondWithinASecondEndsLowerAndAnEarlyDisposeUncounts) {
  LoginBigTips::ShowTips("one");
  const engine::Ref<gui::Widget> first(Newest());
  Seconds(0.5);
  LoginBigTips::ShowTips("two");
  const engine::Ref<gui::Widget> second(Newest());
  Seconds(1.5);
  // With one toast counted when it was shown, this one ends 20 lower than a lone toast: 672 + 20.
  EXPECT_NEAR(692, second->y(), 0.01);

  EXPECT_FALSE(first) << "gone at 1.7 s";

  // One disposed early (with its layer's children, say) leaves the count at once.
  LoginBigTips::ShowTips("three");
  gui::Widget* third = Newest();
  // The second is 1.5 s old here: still on screen, but past the one second for which it counts.
  ASSERT_EQ(std::vector<gui::Widget*>{third}, LoginBigTips::shownTips())
      << "the second stopped counting at 1 s";
  third->Dispose();
  EXPECT_TRUE(LoginBigTips::shownTips().empty());
  LoginBigTips::ShowTips("four");
  const engine::Ref<gui::Widget> fourth(Newest());
  Seconds(1.5);
  EXPECT_NEAR(672, fourth->y(), 0.01) << "n is 0 again";
}

TEST_F(Toasts, GeneralToastsStartMidScreenAndNeedTheirResource) {
  BigTips::ShowTips("Saved");
  auto* tips = dynamic_cast<BigTips*>(Newest());
  ASSERT_NE(nullptr, tips);
  const engine::Ref<gui::Widget> handle(tips);
  EXPECT_EQ("Saved", tips->title());
  // The general toast starts at half the height, 1920 / 2, not at 864, and rises by the same 192.
  EXPECT_EQ(engine::Vec2(540, 960), tips->xy());
  EXPECT_EQ(1u, BigTips::countedTips());
  Seconds(1.5);
  EXPECT_NEAR(768, tips->y(), 0.01) << "960 - 192";
  EXPECT_EQ(0u, BigTips::countedTips());
  Seconds(0.25);
  EXPECT_FALSE(handle);

  BigTips::ShowTips(6);  // no text under "NetworkError": the name itself
  ASSERT_NE(nullptr, Newest());
  EXPECT_EQ("NetworkError", Newest()->text());
  BigTips::ClearBigTips();
  // The frame lets the cleared toasts leave the layer before its children are counted.
  Frames(1);
  EXPECT_EQ(0u, LoginBigTips::topLayer().numChildren());

  // This comes last because the toasts after it have no package to be built from. The call must
  // then log one line and add nothing to the layer.
  gui::Package::Remove("Common");
  BigTips::ShowTips("lost");
  EXPECT_EQ(1u, LinesWith("需要适配tips的路径"));
  EXPECT_EQ(0u, LoginBigTips::topLayer().numChildren());
}

TEST_F(Toasts, TheWaitingDialogOpensOnceAndHoldsTouches) {
  LoginRequesting::ShowRequestingTips();
  LoginRequesting* open = LoginRequesting::current();
  ASSERT_NE(nullptr, open);
  EXPECT_FALSE(gui::Root::inst().touchable());
  EXPECT_TRUE(SPlayer::isRunning()) << "opened by hand: the loop goes on";
  EXPECT_FALSE(SDialogManager::instance().hasAnyDialog());
  LoginRequesting::ShowRequestingTips();
  EXPECT_EQ(open, LoginRequesting::current()) << "a second show opens nothing";
  size_t spinners = 0;
  // The comparison adds 1 for each match, so two dialogs under the same name would give 2.
  for (gui::Widget* w : gui::Root::inst().children()) spinners += w->name() == "LoginRequesting";
  EXPECT_EQ(1u, spinners);
  LoginRequesting::HideRequestingTips();
  EXPECT_EQ(nullptr, LoginRequesting::current());
  EXPECT_TRUE(gui::Root::inst().touchable());
  // Hiding twice is allowed. Touches are switched on or off and not counted, so the extra call
  // changes nothing.
  LoginRequesting::HideRequestingTips();
  EXPECT_TRUE(gui::Root::inst().touchable());
}

TEST_F(Toasts, TheMaskShowsExactlyWhileAShellDialogIsOpen) {
  engine::Object* mask = engine::Object::Create("mask");
  mask->AddComponent<DialogMask>();
  EXPECT_FALSE(mask->activeSelf());
  LoginRequesting::ShowRequestingTips();
  // The mask follows SDialogManager, and the waiting dialog is not registered there.
  EXPECT_FALSE(mask->activeSelf()) << "the waiting dialog does not count";
  LoginRequesting::HideRequestingTips();

  int closed = 0;
  // The first argument is the callback for the dialog's button. The counter shows that one tap
  // runs it exactly once.
  const SDialog::Args args{std::function<void()>([&closed] { ++closed; })};
  NoNetWorkDialog* dialog = NoNetWorkDialog::OpenDialog(args);
  EXPECT_TRUE(mask->activeSelf());
  Seconds(0.5);
  ASSERT_TRUE(ui.Tap("GRoot/NoNetWorkDialog/NoNetWorkDialog/ok"));
  // No frame runs after the tap, so closing the dialog has to hide the mask right away.
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(1, closed);
  EXPECT_FALSE(dialog->isOpen());
}
