/*
 * Builds each toast from the UI package, puts it on the top layer and drives it with tweens bound
 * to its widget. A per-run list holds the counted toasts: ShowTips first makes room in it, then
 * appends the new one. A toast leaves the list through its one-second timer, its disposal or a
 * newer toast that pushes it out, and its tag turns a second removal into a no-op.
 */
#include "shell/account/LoginBigTips.h"

#include <algorithm>

#include "engine/core/RunState.h"
#include "engine/gui/Label.h"
#include "engine/gui/Package.h"
#include "engine/gui/Root.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/tw.h"

namespace gui = engine::gui;

namespace {

// The counted toasts of this run, oldest first.
struct LoginBigTipsList {
  std::vector<engine::Ref<gui::Widget>> list;
};

// References that have become empty are dropped on every call, so callers may dereference each
// entry they get.
std::vector<engine::Ref<gui::Widget>>& List() {
  auto& list = engine::RunState<LoginBigTipsList>().list;
  std::erase_if(list, [](const engine::Ref<gui::Widget>& w) { return !w; });
  return list;
}

LoginBigTips::TipsData* DataOf(gui::Widget& tips) {
  return tips.gameObject().GetComponent<LoginBigTips::TipsData>();
}

// The toast's data must be attached before its first tween, or the tween is missing from
// tweenList.
engine::TweenPtr Bound(engine::TweenPtr tween, gui::Widget& tips) {
  engine::Tweens::BindTarget(*tween, tips);
  if (LoginBigTips::TipsData* data = DataOf(tips)) data->tweenList.push_back(tween);
  return tween;
}

engine::TweenPtr Fade(gui::Widget& tips, float to, float duration) {
  engine::TweenPtr t = engine::Tweens::To<float>(
      [&tips] { return tips.alpha(); }, [&tips](float a) { tips.SetAlpha(a); }, to, duration);
  t->SetEase(engine::Ease::Linear);
  return Bound(t, tips);
}

// Holds a Ref, because the toast may already be disposed by other code when the tween ends.
void DisposeWhenDone(const engine::TweenPtr& tween, gui::Widget& tips) {
  tween->OnComplete([keep = engine::Ref<gui::Widget>(&tips)] {
    if (gui::Widget* w = keep.get(); w && !w->isDisposed()) w->Dispose();
  });
}

}  // namespace

void LoginBigTips::TipsData::OnDestroy() { tweenList.clear(); }

gui::Panel& LoginBigTips::topLayer() { return STopUILayer::instance(); }

std::vector<gui::Widget*> LoginBigTips::shownTips() {
  std::vector<gui::Widget*> out;
  for (const auto& w : List()) out.push_back(w.get());
  return out;
}

void LoginBigTips::Uncount(gui::Widget& tips) {
  TipsData* data = DataOf(tips);
  if (!data || data->tag != 1) return;
  data->tag = 0;
  std::erase_if(List(), [&tips](const engine::Ref<gui::Widget>& w) { return w.get() == &tips; });
}

void LoginBigTips::KillTweens(gui::Widget& tips) {
  engine::Tweens::Kill(&tips);
  if (TipsData* data = DataOf(tips)) data->tweenList.clear();
}

void LoginBigTips::ShowTips(const std::string& text) {
  auto& list = List();
  if (list.size() >= 2) {
    gui::Widget* newest = list.back().get();
    list.pop_back();
    if (TipsData* data = DataOf(*newest)) {
      // Stops the fade-in and the delayed fade-out, which would compete with the short fade over
      // the same alpha. The one-second timer dies with them, so the tag is cleared by hand.
      KillTweens(*newest);
      data->tag = 0;
    }
    DisposeWhenDone(Fade(*newest, 0, 0.1f), *newest);
  }

  gui::Widget* tips = gui::Package::CreateObjectFromURL(kTipsUrl);
  if (!tips) return;
  tips->SetText(text);
  topLayer().AddChild(*tips);
  tips->gameObject().AddComponent<TipsData>();
  if (auto* panel = dynamic_cast<gui::Panel*>(tips)) panel->SetOpaque(false);
  tips->SetTouchable(false);
  // Taken before the append, so it counts the other toasts only: 0 or 1.
  const size_t n = List().size();
  List().emplace_back(tips);

  const gui::Root& root = gui::Root::inst();
  const float w = root.width();
  const float h = root.height();
  tips->SetWidth(w);
  tips->SetPivot({0.5f, 0.5f}, true);
  tips->SetAlpha(0);
  tips->SetScale({1, 0.1f});
  tips->SetXY({0.5f * w, 0.45f * h});
  // The tweens' accessors hold a bare pointer to the toast, so none may outlive it.
  tips->onDisposed.Add([tips] {
    Uncount(*tips);
    KillTweens(*tips);
  });

  Fade(*tips, 1, 0.1f);
  Bound(
      engine::Tweens::To<engine::Vec2>([tips] { return tips->scale(); },
                                       [tips](engine::Vec2 s) { tips->SetScale(s); }, {1, 1}, 0.2f),
      *tips)
      ->SetEase(engine::Ease::OutBack);
  // With a root height of 1000 a toast starts at 450 and rises to 350, or to 370 when another one
  // is counted.
  const float toY = tips->y() - 0.1f * h + static_cast<float>(std::min<size_t>(n, 15)) * 20;
  Bound(engine::Tweens::To<float>([tips] { return tips->y(); }, [tips](float y) { tips->SetY(y); },
                                  toY, 1.2f),
        *tips)
      ->SetEase(engine::Ease::OutSine)
      .SetDelay(0.3f);
  Bound(tw::EmptyTween(1), *tips)->OnComplete([tips] { Uncount(*tips); });
  engine::TweenPtr out = Fade(*tips, 0, 0.2f);
  // The rise ends at 0.3 + 1.2 = 1.5 s, just as this fade begins.
  out->SetDelay(1.5f);
  DisposeWhenDone(out, *tips);
}
