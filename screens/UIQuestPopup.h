#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class MonsterMissionData;
class Reward;
class UIGameButton;
class UIQuestBox;
class UIRewardsController;

// The monster quests of one world: a box per monster, a countdown to the next renewal while the
// popup has the focus, and one reward bubble moved to whichever box's chest was tapped. Every
// quests popup hears every claim; only the claimed world's popup redeems and reveals it.
class UIQuestPopup final : public UIMenuPopup {
 public:
  static constexpr float kTimerRefresh = 0.4f;
  static constexpr float kRewardInfoDuration = 2;
  static constexpr const char* kCardsAmount = "\u00d71";
  static constexpr const char* kNoTimer = "-";

  struct Fields {
    engine::Label* newQuestTimer = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Object* content = nullptr;
    engine::Object* rewardInfo = nullptr;
    engine::Label* coinAmountText = nullptr;
    engine::Label* cardsAmountText = nullptr;
    UIGameButton* rewardInfoButton = nullptr;
  };
  explicit UIQuestPopup(const Fields& fields);

  // A popup from "UI/UIQuestPopup" under the scene's UIAppCanvas, initialised, not shown.
  static UIQuestPopup* Create(const std::string& worldId);
  void Init(const std::string& worldId);

  void Awake() override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnDestroy() override;

  void OnChestClicked(engine::Object& pivot, const std::string& monsterId);
  void HideRewardInfo();
  void OnMonsterRewardClaimed(MonsterMissionData& data,
                              std::vector<std::unique_ptr<Reward>>& rewards);
  void OnMonsterMissionRefreshed();
  void OnCloseButtonClicked() { Hide(); }

  const std::string& worldId() const { return _worldId; }
  UIQuestBox* Box(const std::string& monsterId) const;
  bool isTimerRunning() const { return static_cast<bool>(_timerCR); }
  UIRewardsController* rewardsController() const { return _menuRewardController.get(); }

 private:
  engine::Routine TimerRoutine();
  engine::Routine RewardInfoRoutine();

  engine::Ref<engine::Label> _newQuestTimer;
  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<engine::Object> _content;
  engine::Ref<engine::Object> _rewardInfo;
  engine::Ref<engine::Label> _coinAmountText;
  engine::Ref<engine::Label> _cardsAmountText;
  engine::Ref<UIGameButton> _rewardInfoButton;
  engine::Ref<UIRewardsController> _menuRewardController;
  std::map<std::string, engine::Ref<UIQuestBox>> _boxes;
  std::string _worldId;
  engine::Coroutine _rewardPanelCR;
  engine::Coroutine _timerCR;
  bool _listening = false;
};
