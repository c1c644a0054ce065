/*
 * Feeds queued rewards to a single UIRewardPanel, one per focus gain. Show fills the queue and
 * pushes the controller; OnFocusGained then starts a coroutine that takes rewards until the panel
 * accepts one. When that panel closes, the returning focus starts the next round, and an empty
 * queue ends the run with Hide and the continuation.
 */
#include "screens/UIRewardsController.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "progression/Reward.h"
#include "progression/RewardFactory.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIMenuStack.h"
#include "screens/UIRewardPanel.h"

UIRewardsController::UIRewardsController(const Fields& fields)
    : _backgroundGradient(fields.backgroundGradient) {}

UIRewardsController* UIRewardsController::Create() {
  UIAppCanvas* canvas = engine::Object::FindObjectOfType<UIAppCanvas>();
  engine::Object* o =
      engine::Resources::Instantiate(kTemplate, canvas ? &canvas->gameObject() : nullptr);
  if (!o) return nullptr;
  o->SetActive(false);
  UIRewardsController* controller = o->GetComponent<UIRewardsController>();
  if (controller) controller->Init();
  return controller;
}

void UIRewardsController::Init() {
  if (engine::Image* background = _backgroundGradient.get())
    background->gameObject().SetActive(false);
  _rewardPopup = UIRewardPanel::Create();
}

void UIRewardsController::Show(std::vector<std::unique_ptr<Reward>> rewards,
                               std::function<void()> continuation) {
  _onRewardShown = std::move(continuation);
  // Merges only the rewards of this call; those already waiting in the queue are left as they are.
  RewardFactory::Merge(rewards);
  for (std::unique_ptr<Reward>& reward : rewards)
    if (reward) _rewardQueue.push_back(std::move(reward));
  // On the stack already, the next focus gain takes the new rewards.
  if (_onStack) return;
  _onStack = true;
  UIMenu::Show();
}

// The reward on display has already left the queue, so the last one is recognised by its panel
// being on top of the stack.
bool UIRewardsController::IsShowingRewards() const {
  if (!_rewardQueue.empty()) return true;
  UIRewardPanel* panel = _rewardPopup.get();
  return panel && UIMenuStack::Instance().Peek() == panel;
}

void UIRewardsController::SetBackgroundColor(engine::Color color1, engine::Color color2) {
  if (engine::Image* background = _backgroundGradient.get()) {
    background->gameObject().SetActive(true);
    background->SetGradient(color1, color2);
  }
}

void UIRewardsController::OnFocusGained() {
  UIMenu::OnFocusGained();
  StartCoroutine(ShowNextAtEndOfFrame());
}

void UIRewardsController::OnPop() { _onStack = false; }

engine::Routine UIRewardsController::ShowNextAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  UIRewardPanel* panel = _rewardPopup.get();
  // A reward the panel cannot show gives no focus back, so the next one follows at once.
  while (!_rewardQueue.empty()) {
    // The member owns the reward while the panel shows it; taking the next one destroys it.
    _shownReward = std::move(_rewardQueue.front());
    _rewardQueue.pop_front();
    // Without a panel the queue is simply emptied, and the continuation still runs.
    if (!panel) continue;
    engine::Ref<UIRewardsController> self(this);
    const bool pushed = panel->Show(*_shownReward, [self](engine::Color from, engine::Color to) {
      if (UIRewardsController* controller = self.get()) controller->SetBackgroundColor(from, to);
    });
    if (pushed) co_return;
  }
  Hide();
  // The continuation may show more rewards, which replaces it: run a copy.
  if (std::function<void()> done = _onRewardShown) done();
}
