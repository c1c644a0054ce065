#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "shell/framework/tw.h"

namespace engine::gui {
class Panel;
class TextField;
class Widget;
}  // namespace engine::gui

// Ready-made effects on widgets, built from the tween actions and run with tw::RunTween: a
// delayed fade-in, number rolls, a jump along a Bezier curve and flying icons. Random draws go
// through the shell's random utilities (the engine's seeded source).
class TweenTool final {
 public:
  using Callback = std::function<void()>;

  // Hidden at alpha 0; after delay shown, then faded in over 0.3 s.
  static void DelayShow(engine::gui::Widget& node, float delay);
  // The start value at once (the currency form trimmed), then a count in three phases: to
  // from + 0.2 (to - from) over 11.7 % of duration, to from + 0.8 (to - from) over 18.1 %
  // (both linear, bounds cut to whole numbers), to `to` over 70.2 % (OutQuart). Meanwhile a
  // pulse: after 5 % to scale 1.2 and back to 1, each over 10 %.
  static void RunNumber(engine::gui::Widget& textField, int64_t from, int64_t to,
                        tw::NumberMode numberMode, const std::string& prefix,
                        const std::string& suffix, float duration);
  // The same phases and pulse on the template variable key.
  static void RunTemplateValue(engine::gui::TextField& textField, int64_t from, int64_t to,
                               const std::string& key, float duration);
  // Scale to normalScale over 0.3 s; at 0.32 s a swell (1.5 x over 0.4 s, InQuad) and shrink
  // (0.7 x over 0.5 s, OutQuad), a flight to (toX, toY) along a Bezier curve over 0.6 s (on a
  // random side) that calls onFinish at its end, a fade to 0 over 0.25 s after 0.65 s, and
  // after 0.65 s a last swell to 1.3 x over 0.15 s, then the node is disposed.
  static void RunBezierJump(engine::gui::Widget& node, float normalScale, float toX, float toY,
                            Callback onFinish);
  // An icon from its package address in a new untouchable container on parent (width wide,
  // keeping its aspect, when width > 0; centred on (startX, startY)), scattered, flown to the
  // centre of flyToTarget; onFinish, then faded, swollen and disposed; the container goes with
  // the icon. Null, with a warning, when the address names nothing.
  static engine::gui::Widget* CreateFlyCoin(const std::string& iconUrl, engine::gui::Panel& parent,
                                            engine::gui::Widget& flyToTarget, float delay,
                                            float startX, float startY, float width,
                                            Callback onFinish);
  // Scattered the same way, then a RunBezierJump (normal scale 1) to flyToTarget's centre.
  static engine::gui::Widget* CreateFlyCoin2(const std::string& iconUrl, engine::gui::Panel& parent,
                                             engine::gui::Widget& flyToTarget, float delay,
                                             float startX, float startY, float width,
                                             Callback onFinish);
  // count icons: the i-th made after i 0.01 + 0.05 s with a scatter delay of i 0.01 + 0.1 s.
  static void ShowFlyAni(const std::string& iconUrl, engine::gui::Panel& parent,
                         engine::gui::Widget& flyToTarget, int count, float startX, float startY,
                         float width, Callback onOneFinish);
  static void ShowFlyAni2(const std::string& iconUrl, engine::gui::Panel& parent,
                          engine::gui::Widget& flyToTarget, int count, float startX, float startY,
                          float width, Callback onOneFinish);
  // The icon's running tweens stopped, the icon moved into the top layer where it stands on
  // screen, centred on its pivot, shown, and jumped to the target's centre (or to the point, in
  // the top layer's coordinates).
  static void ShowIconFlyToEffect(engine::gui::Widget& iconObj, engine::gui::Widget& targetIcon,
                                  float normalScale, Callback onFinish);
  static void ShowIconFlyToEffect(engine::gui::Widget& iconObj, engine::Vec2 target,
                                  float normalScale, Callback onFinish);

 private:
  static engine::gui::Widget* MakeFlyCoin(const std::string& iconUrl, engine::gui::Panel& parent,
                                          float startX, float startY, float width);
  static engine::Vec2 Scatter(float startX, float startY);
  using Phase =
      std::function<tw::ActionPtr(float duration, int64_t from, int64_t to, engine::Ease ease)>;
  static void RunPhases(engine::gui::Widget& field, int64_t from, int64_t to, float duration,
                        const Phase& phase);
};
