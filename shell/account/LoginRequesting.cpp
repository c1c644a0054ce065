/*
 * Keeps at most one waiting dialog in a run-state slot and ties the UI root's touch switch to it:
 * showing turns touches off, hiding turns them on again. Both calls decide by the slot alone
 * whether there is anything to do.
 */
#include "shell/account/LoginRequesting.h"

#include "engine/core/RunState.h"
#include "engine/gui/Root.h"
#include "engine/gui/Transition.h"

namespace gui = engine::gui;

namespace {
struct RequestingTipsSlot {
  engine::Ref<LoginRequesting> open;
};
engine::Ref<LoginRequesting>& OpenTips() { return engine::RunState<RequestingTipsSlot>().open; }
}  // namespace

void LoginRequesting::ShowRequestingTips() {
  if (OpenTips()) return;
  gui::Root::inst().SetTouchable(false);
  auto* dialog = gui::Widget::Create<LoginRequesting>(kShortName);
  OpenTips() = engine::Ref<LoginRequesting>(dialog);
  dialog->Open();
}

void LoginRequesting::HideRequestingTips() {
  LoginRequesting* dialog = OpenTips().get();
  if (!dialog) return;
  // Closed before the slot is emptied, so the slot's reference still holds the dialog during the
  // call.
  dialog->Close();
  OpenTips() = {};
  gui::Root::inst().SetTouchable(true);
}

LoginRequesting* LoginRequesting::current() { return OpenTips().get(); }

void LoginRequesting::OnConstruct() { SetContentWith(kPackage, "请求中提示", FixMode::Center); }

void LoginRequesting::OnEnter() {
  if (gui::Panel* content = contentPane())
    if (gui::Transition* show = content->GetTransition(kShowTransition)) show->Play();
}
