#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "progression/Reward.h"
#include "screens/UIMenu.h"

class UIRewardPanel;

// A queue of rewards shown one after the other in its own reward panel, behind a two-colour
// background, then the caller's continuation. Each time it gets the focus back (after its own
// push, after each panel closes) it shows the next reward at the end of that frame; with the
// queue empty it hides itself and runs the continuation.
class UIRewardsController final : public UIMenu {
 public:
  static constexpr const char* kTemplate = "UI/RewardsController";

  struct Fields {
    engine::Image* backgroundGradient = nullptr;
  };
  UIRewardsController() = default;
  explicit UIRewardsController(const Fields& fields);

  // A new controller from the template under the scene's UIAppCanvas, inactive, with its panel.
  static UIRewardsController* Create();
  // Hides the background and creates the panel.
  void Init();

  // Keeps the continuation (replacing an earlier one), appends the merged rewards and pushes the
  // controller; while it is on the stack already, it only appends.
  void Show(std::vector<std::unique_ptr<Reward>> rewards, std::function<void()> continuation);
  bool IsShowingRewards() const;
  void SetBackgroundColor(engine::Color color1, engine::Color color2);

  void OnFocusGained() override;
  void OnPop() override;

  UIRewardPanel* rewardPopup() const { return _rewardPopup.get(); }
  engine::Image* backgroundGradient() const { return _backgroundGradient.get(); }
  size_t queuedCount() const { return _rewardQueue.size(); }
  bool isOnStack() const { return _onStack; }

 private:
  engine::Routine ShowNextAtEndOfFrame();

  engine::Ref<engine::Image> _backgroundGradient;
  std::deque<std::unique_ptr<Reward>> _rewardQueue;
  // The reward the panel shows, kept until the next one.
  std::unique_ptr<Reward> _shownReward;
  engine::Ref<UIRewardPanel> _rewardPopup;
  std::function<void()> _onRewardShown;
  bool _onStack = false;
};
