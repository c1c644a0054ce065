/*
 * Creates a toast from the UI package, puts it on the top layer and lets the added-to-stage event
 * start its animation. A per-run list holds the toasts that still count towards the limit of two;
 * a toast leaves it after one second, on removal from the stage or when a newer one pushes it out.
 * The list holds Refs, so it does not keep a toast alive.
 */
#include "shell/account/BigTips.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "shell/account/ResultCode.h"
#include "shell/account/TipsConst.h"
#include "shell/framework/LanguageMgr.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/Util.h"
#include "shell/framework/tw.h"

namespace gui = engine::gui;
using Configure::Tips::TipsConst;

namespace {

struct BigTipsList {
  std::vector<engine::Ref<BigTips>> list;
};

std::vector<engine::Ref<BigTips>>& List() {
  auto& list = engine::RunState<BigTipsList>().list;
  // Entries whose toast has been destroyed are dropped on each access, so the size and back()
  // below deal with live toasts.
  std::erase_if(list, [](const engine::Ref<BigTips>& t) { return !t; });
  return list;
}

}  // namespace

void BigTips::ShowTips(const std::string& text) {
  if (!gui::Package::GetItemByURL(TipsConst::TipsPath, false)) {
    engine::Log::Error(kMissingResource);
    return;
  }
  auto* tips = gui::Package::CreateObjectFromURL<BigTips>(TipsConst::TipsPath);
  if (!tips) {
    engine::Log::Error(kMissingResource);
    return;
  }
  tips->SetMsg(text);
  STopUILayer::instance().AddChild(*tips);
}

void BigTips::ShowTips(int code) {
  const std::string name = ResultCodeName(code);
  std::string text;
  // A code without a text table entry shows its name instead of an empty toast.
  if (!LanguageMgr::Instance().GetTextByKey(name, text)) text = name;
  Util::LogDebug("ShowTips", {text});
  ShowTips(text);
}

void BigTips::ClearBigTips() {
  try {
    gui::Root& root = gui::Root::inst();
    if (root.isDisposed()) return;
    STopUILayer& layer = STopUILayer::instance();
    if (layer.isDisposed()) return;
    // Works on a copy, because disposing a toast can change the layer's own child list during the
    // walk.
    const std::vector<gui::Widget*> children = layer.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (!(*it)->isDisposed() && (*it)->name() == TipsConst::UiName) (*it)->Dispose();
  } catch (const std::exception& e) {
    Util::LogWarning("BigTips", {e.what()});
  }
}

size_t BigTips::countedTips() { return List().size(); }

void BigTips::Awake() {
  Label::Awake();
  onAddedToStage.Add([this] { OnAdded(); });
  onRemovedFromStage.Add([this] { CostTipsCount(); });
}

void BigTips::OnAdded() {
  auto& list = List();
  if (list.size() >= 2) {
    // The newest toast gives way, not the oldest. Setting its flag first keeps its later removal
    // from being counted again, and stopping its tweens keeps the old fade and move from competing
    // with this one.
    BigTips* newest = list.back().get();
    list.pop_back();
    newest->_isCostCount = true;
    tw::StopAllTween(*newest);
    tw::RunTween(*newest, tw::AlphaTo(0.1f, 0));
    tw::RunTween(*newest, tw::RemoveSelf(0.1f));
  }
  SetOpaque(false);
  SetTouchable(false);
  const size_t n = List().size();
  List().emplace_back(this);
  const gui::Root& root = gui::Root::inst();
  const float w = root.width();
  const float h = root.height();
  SetWidth(w);
  SetPivot({0.5f, 0.5f}, true);
  SetAlpha(0);
  SetScale({1, 0.1f});
  SetXY({0.5f * w, TipsConst::TipsHeightPercent * h});
  tw::RunTween(*this, tw::AlphaTo(0.1f, 1));
  tw::RunTween(*this, tw::ScaleTo(0.2f, 1, engine::Ease::OutBack));
  // With a height of 1000, the first toast moves by 0 * 20 - 100 = -100 and a second by 20 - 100 =
  // -80, so the two end 20 units apart.
  const float rise = static_cast<float>(std::min<size_t>(n, 15)) * 20 - 0.1f * h;
  tw::RunTween(*this,
               tw::Sequence({tw::Delay(0.3f), tw::MoveBy(1.2f, 0, rise, engine::Ease::OutSine)}));
  // Frees the slot at one second, while the toast itself stays until 1.5 + 0.2 = 1.7 s.
  tw::RunTween(*this, tw::Callback(1, [self = engine::Ref<BigTips>(this)] {
    if (BigTips* t = self.get()) t->CostTipsCount();
  }));
  tw::RunTween(*this, tw::Sequence({tw::Delay(1.5f), tw::AlphaTo(0.2f, 0), tw::RemoveSelf(0)}));
}

void BigTips::CostTipsCount() {
  // Both the timer and the removal event lead here; the flag makes the second call do nothing.
  if (_isCostCount || !parent()) return;
  _isCostCount = true;
  std::erase_if(List(), [this](const engine::Ref<BigTips>& t) { return t.get() == this; });
}
