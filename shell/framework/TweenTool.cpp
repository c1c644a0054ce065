/*
 * Builds widget effects out of tween actions and starts them with tw::RunTween, often several at
 * once on the same widget so that scale, path and alpha run side by side. Both number rolls share
 * RunPhases and differ in the action they supply for a phase. Flying icons go from FlyMany through
 * one of the two CreateFlyCoin makers to MakeFlyCoin and Scatter, and the second maker ends in
 * RunBezierJump, as ShowIconFlyToEffect does. Callbacks that run later hold an engine::Ref to the
 * widget and test it before use, because the widget may be gone by then.
 */
#include "shell/framework/TweenTool.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/gui/TextField.h"
#include "engine/tween/Tweens.h"
#include "shell/framework/RandomUtil.h"
#include "shell/framework/STopUILayer.h"
#include "shell/framework/SUiPackageExtend.h"
#include "shell/framework/actions/TWTextIntFromTo.h"

namespace gui = engine::gui;
using engine::Ease;
using engine::Vec2;
using Master::RandomUtil;

// Alpha goes to 0 before the wait, so when the callback makes the node visible it is still fully
// transparent and AlphaTo brings it in without a flash.
void TweenTool::DelayShow(gui::Widget& node, float delay) {
  node.SetAlpha(0);
  node.SetVisible(false);
  engine::Ref<gui::Widget> ref(&node);
  tw::RunTween(node, tw::Sequence({tw::Delay(delay), tw::Callback([ref] {
                                     if (gui::Widget* w = ref.get()) w->SetVisible(true);
                                   }),
                                   tw::AlphaTo(0.3f, 1)}));
}

// Neighbouring phases share a bound, so the count never jumps between them, and the three time
// shares add up to 1. With from 0, to 1000 and 10 s, it reaches 200 after 1.17 s, 800 after 2.98 s
// and 1000 at 10 s.
void TweenTool::RunPhases(gui::Widget& field, int64_t from, int64_t to, float duration,
                          const Phase& phase) {
  // The subtraction is done in double because to - from could overflow int64_t. Rounding of very
  // large values touches the inner bounds alone: the last phase is given the exact end value.
  const double span = static_cast<double>(to) - static_cast<double>(from);
  const auto b1 = static_cast<int64_t>(static_cast<double>(from) + span * 0.2);
  const auto b2 = static_cast<int64_t>(static_cast<double>(from) + span * 0.8);
  tw::RunTween(field, tw::Sequence({phase(duration * 0.117f, from, b1, Ease::Linear),
                                    phase(duration * 0.181f, b1, b2, Ease::Linear),
                                    phase(duration * 0.702f, b2, to, Ease::OutQuart)}));
  // Runs beside the count and is over after a quarter of the duration. It ends at scale 1,
  // whatever scale the field had before.
  tw::RunTween(field, tw::Sequence({tw::Delay(duration * 0.05f), tw::ScaleTo(duration * 0.1f, 1.2f),
                                    tw::ScaleTo(duration * 0.1f, 1.0f)}));
}

void TweenTool::RunNumber(gui::Widget& textField, int64_t from, int64_t to,
                          tw::NumberMode numberMode, const std::string& prefix,
                          const std::string& suffix, float duration) {
  // Sets the start text right away, so the field does not show its old content until the first
  // phase writes to it.
  textField.SetText(TWTextIntFromTo::Text(from, numberMode, true, prefix, suffix));
  RunPhases(textField, from, to, duration,
            [numberMode, prefix, suffix](float d, int64_t a, int64_t b, Ease e) {
              return tw::TextIntFromTo(d, a, b, numberMode, prefix, suffix, e);
            });
}

void TweenTool::RunTemplateValue(gui::TextField& textField, int64_t from, int64_t to,
                                 const std::string& key, float duration) {
  // The template variable gets its start value and is flushed here, for the same reason as the
  // start text in RunNumber.
  textField.SetVar(key, std::to_string(from));
  textField.FlushVars();
  RunPhases(textField, from, to, duration, [key](float d, int64_t a, int64_t b, Ease e) {
    return tw::TextTemplateValueFromTo(d, a, b, key, e);
  });
}

void TweenTool::RunBezierJump(gui::Widget& node, float normalScale, float toX, float toY,
                              Callback onFinish) {
  tw::RunTween(node, tw::ScaleTo(0.3f, normalScale));
  engine::Ref<gui::Widget> ref(&node);
  tw::ActionPtr later = tw::Callback([ref, normalScale, toX, toY, onFinish] {
    gui::Widget* w = ref.get();
    // A node lost during the wait ends the effect here, and onFinish is then not called.
    if (!w || w->isDisposed()) return;
    tw::RunTween(*w, tw::Sequence({tw::ScaleTo(0.4f, 1.5f * normalScale, Ease::InQuad),
                                   tw::ScaleTo(0.5f, 0.7f * normalScale, Ease::OutQuad)}));
    // The start point is read when this callback runs and not when RunBezierJump was called, so a
    // node that moved during the wait takes off from where it is now.
    tw::RunTween(*w, tw::Sequence({tw::BezierFromTo(0.6f, w->x(), w->y(), toX, toY, 0.2, 0.2, 0.8,
                                                    0.2, RandomUtil::sign()),
                                   tw::Callback([onFinish] {
                                     // Callers may pass an empty callback, and calling an empty
                                     // std::function would throw.
                                     if (onFinish) onFinish();
                                   })}));
    tw::ActionPtr fade = tw::AlphaTo(0.25f, 0);
    fade->SetDelay(0.65f);
    tw::RunTween(*w, fade);
    tw::RunTween(*w, tw::Sequence({tw::Delay(0.65f), tw::ScaleTo(0.15f, 1.3f * normalScale),
                                   tw::RemoveSelf(0)}));
  });
  later->SetDelay(0.32f);
  tw::RunTween(node, later);
}

gui::Widget* TweenTool::MakeFlyCoin(const std::string& iconUrl, gui::Panel& parent, float startX,
                                    float startY, float width) {
  gui::Widget* icon = gui::Package::CreateObjectFromURL(iconUrl);
  // Tested before the container is made, so a bad address leaves nothing behind on parent.
  if (!icon) {
    engine::Log::Warning("Failed to fly the icon '" + iconUrl + "': no such item");
    return nullptr;
  }
  auto* container = gui::Widget::Create<gui::Panel>("FlyCoin");
  container->SetTouchable(false);
  parent.AddChild(*container);
  container->AddChild(*icon);
  // The container goes with its icon, however the icon goes.
  engine::Ref<gui::Panel> box(container);
  // The handler holds a Ref and not the bare pointer, and leaves a container that is already
  // disposed alone.
  icon->onDisposed.Add([box] {
    if (gui::Panel* p = box.get(); p && !p->isDisposed()) p->Dispose();
  });
  // A width of 0 or less keeps the icon's own size, and the second test guards the division. A 200
  // x 100 icon with width 60 becomes 60 x 30.
  if (width > 0 && icon->width() > 0)
    icon->SetSize({width, width * icon->height() / icon->width()});
  // With the pivot in the middle and used as the anchor, the SetXY below places the icon's centre.
  icon->SetPivot({0.5f, 0.5f}, true);
  icon->SetXY({startX, startY});
  return icon;
}

// Picks a point around the start on a flattened ring: the reach is scaled by 10 across but by 6
// down, and is drawn separately for x and y. A draw of 3 gives 60 degrees; with both reaches 10,
// that is 50 across and about 52 down before the small jitter.
Vec2 TweenTool::Scatter(float startX, float startY) {
  const float angle =
      20.0f * static_cast<float>(RandomUtil::FromTo(0, 18)) * engine::Mathf::Deg2Rad;
  const float x = startX + std::cos(angle) * static_cast<float>(RandomUtil::FromTo(8, 25)) * 10 +
                  static_cast<float>(RandomUtil::FromTo(-10, 10));
  const float y = startY + std::sin(angle) * static_cast<float>(RandomUtil::FromTo(8, 25)) * 6 +
                  static_cast<float>(RandomUtil::FromTo(-2, 4));
  return {x, y};
}

gui::Widget* TweenTool::CreateFlyCoin(const std::string& iconUrl, gui::Panel& parent,
                                      gui::Widget& flyToTarget, float delay, float startX,
                                      float startY, float width, Callback onFinish) {
  gui::Widget* icon = MakeFlyCoin(iconUrl, parent, startX, startY, width);
  if (!icon) return nullptr;
  const Vec2 scatter = Scatter(startX, startY);
  // Worked out once, before the flight: a target that moves afterwards is not followed.
  const Vec2 target = SUiPackageExtend::ConvertToTargetXY(flyToTarget, parent, 0.5f, 0.5f);
  engine::Ref<gui::Widget> ref(icon);
  tw::RunTween(
      *icon, tw::Sequence({tw::MoveTo(delay + 0.2f, scatter, Ease::OutQuart),
                           tw::MoveTo(0.8f, target, Ease::OutQuart), tw::Callback([ref, onFinish] {
                             // Called before the icon is looked up, because the callback may
                             // itself dispose the icon; the test below then stops the closing
                             // tweens.
                             if (onFinish) onFinish();
                             gui::Widget* w = ref.get();
                             if (!w || w->isDisposed()) return;
                             tw::RunTween(*w, tw::AlphaTo(0.2f, 0));
                             // Takes as long as the RemoveSelf delay that follows, so the swelling
                             // is complete when the icon goes.
                             tw::RunTween(*w, tw::ScaleTo(0.3f, 2.0f));
                           }),
                           tw::RemoveSelf(0.3f)}));
  return icon;
}

gui::Widget* TweenTool::CreateFlyCoin2(const std::string& iconUrl, gui::Panel& parent,
                                       gui::Widget& flyToTarget, float delay, float startX,
                                       float startY, float width, Callback onFinish) {
  gui::Widget* icon = MakeFlyCoin(iconUrl, parent, startX, startY, width);
  if (!icon) return nullptr;
  const Vec2 scatter = Scatter(startX, startY);
  const Vec2 target = SUiPackageExtend::ConvertToTargetXY(flyToTarget, parent, 0.5f, 0.5f);
  engine::Ref<gui::Widget> ref(icon);
  // There is no RemoveSelf in this sequence because RunBezierJump disposes the icon. It also
  // passes on onFinish, so an icon lost while scattering never reports.
  tw::RunTween(*icon, tw::Sequence({tw::MoveTo(delay + 0.2f, scatter, Ease::OutQuart),
                                    tw::Callback([ref, target, onFinish] {
                                      if (gui::Widget* w = ref.get(); w && !w->isDisposed())
                                        RunBezierJump(*w, 1, target.x, target.y, onFinish);
                                    })}));
  return icon;
}

namespace {
using Maker = gui::Widget* (*)(const std::string&, gui::Panel&, gui::Widget&, float, float, float,
                               float, TweenTool::Callback);

// The step counts twice, once in the launch time and once in the scatter time. Icon 10 has step
// 0.1: it is made after 0.15 s and its scatter move takes 0.2 + 0.2 = 0.4 s, which draws the swarm
// apart.
void FlyMany(Maker make, const std::string& iconUrl, gui::Panel& parent, gui::Widget& flyToTarget,
             int count, float startX, float startY, float width,
             const TweenTool::Callback& onOneFinish) {
  engine::Ref<gui::Panel> into(&parent);
  engine::Ref<gui::Widget> to(&flyToTarget);
  for (int i = 0; i < count; ++i) {
    const float step = static_cast<float>(i) * 0.01f;
    // The capture by value copies the address text and the callback, which are references here and
    // may not outlive this call.
    tw::RunTween(parent, tw::Callback(step + 0.05f, [=] {
                   gui::Panel* p = into.get();
                   gui::Widget* t = to.get();
                   // An icon skipped here does not call onOneFinish, so callers cannot rely on
                   // exactly count calls.
                   if (p && t && !p->isDisposed())
                     make(iconUrl, *p, *t, step + 0.1f, startX, startY, width, onOneFinish);
                 }));
  }
}
}  // namespace

void TweenTool::ShowFlyAni(const std::string& iconUrl, gui::Panel& parent, gui::Widget& flyToTarget,
                           int count, float startX, float startY, float width,
                           Callback onOneFinish) {
  FlyMany(&CreateFlyCoin, iconUrl, parent, flyToTarget, count, startX, startY, width, onOneFinish);
}

void TweenTool::ShowFlyAni2(const std::string& iconUrl, gui::Panel& parent,
                            gui::Widget& flyToTarget, int count, float startX, float startY,
                            float width, Callback onOneFinish) {
  FlyMany(&CreateFlyCoin2, iconUrl, parent, flyToTarget, count, startX, startY, width, onOneFinish);
}

void TweenTool::ShowIconFlyToEffect(gui::Widget& iconObj, gui::Widget& targetIcon,
                                    float normalScale, Callback onFinish) {
  STopUILayer& top = STopUILayer::instance();
  // The jump runs inside the top layer, so the target's centre is needed in that layer's
  // coordinates.
  const Vec2 target = SUiPackageExtend::ConvertToTargetXY(targetIcon, top, 0.5f, 0.5f);
  ShowIconFlyToEffect(iconObj, target, normalScale, std::move(onFinish));
}

void TweenTool::ShowIconFlyToEffect(gui::Widget& iconObj, Vec2 target, float normalScale,
                                    Callback onFinish) {
  // Tweens still running on the icon would compete with the jump for its position and scale.
  engine::Tweens::Kill(&iconObj);
  STopUILayer& top = STopUILayer::instance();
  // Must be read before AddChild: once the icon has a new parent, its old place on screen can no
  // longer be derived from it.
  const Vec2 centre = SUiPackageExtend::ConvertToTargetXY(iconObj, top, 0.5f, 0.5f);
  top.AddChild(iconObj);
  iconObj.SetPivot({0.5f, 0.5f}, true);
  iconObj.SetXY(centre);
  iconObj.SetVisible(true);
  // The jump disposes iconObj at its end, so the caller gives the widget up with this call.
  RunBezierJump(iconObj, normalScale, target.x, target.y, std::move(onFinish));
}
