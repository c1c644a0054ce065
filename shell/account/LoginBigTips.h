#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::gui {
class Panel;
class Widget;
}  // namespace engine::gui

// The account flows' toasts: a label that grows in near the middle of the top layer, rises and
// fades out after 1.7 s. A toast counts as shown for its first second; at most two count at a
// time, and in a burst each new one replaces the newest, which fades out in 0.1 s. A counted
// toast places the next one 20 units lower.
class LoginBigTips final {
 public:
  static constexpr const char* kTipsUrl = "ui://UserLogin/新通用提示";

  // Attached to each toast: tag 1 while it is counted, and the tweens running on it.
  class TipsData final : public engine::Component {
   public:
    int tag = 1;
    std::vector<engine::TweenPtr> tweenList;
    void OnDestroy() override;
  };

  static void ShowTips(const std::string& text);
  static engine::gui::Panel& topLayer();
  // The toasts counted as shown, oldest first.
  static std::vector<engine::gui::Widget*> shownTips();

 private:
  static void Uncount(engine::gui::Widget& tips);
  static void KillTweens(engine::gui::Widget& tips);
};
