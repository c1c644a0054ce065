#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class MonsterMisionEvents;
class MonsterMissionData;
class Reward;
class UIGameButton;

// One monster's quest in the quests popup: locked (a dark silhouette) until the monster was
// killed once, then its quest with progress, a claim button once complete, and the done state
// after the claim. The chest button asks the popup for the reward bubble at this box.
class UIQuestBox final : public engine::Component {
 public:
  static constexpr engine::Color kUnlockedColor{1, 1, 1, 1};
  static constexpr engine::Color kLockedColor{0, 0, 0, 0.5f};
  using ChestClicked = std::function<void(engine::Object& pivot, const std::string& monsterId)>;

  struct Fields {
    engine::Object* questStatusBoxDone = nullptr;
    engine::Object* questStatusBoxLocked = nullptr;
    engine::Object* questStatusBoxDescription = nullptr;
    engine::Object* statusBox = nullptr;
    engine::Label* questDescriptionText = nullptr;
    engine::Label* rewardTitle = nullptr;
    engine::Label* missionProgressText = nullptr;
    engine::Image* monsterImage = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Slider* missionSlider = nullptr;
    UIGameButton* claimButton = nullptr;
    UIGameButton* chestButton = nullptr;
    engine::Object* rewardInfoPivot = nullptr;
  };
  explicit UIQuestBox(const Fields& fields);

  // A box from "UI/MonsterQuestBox" (null when the template is missing).
  static UIQuestBox* Create(MonsterMisionEvents& events, MonsterMissionData& data,
                            ChestClicked onChestClicked, engine::Object* parent = nullptr);
  UIQuestBox& Init(MonsterMisionEvents& events, MonsterMissionData& data,
                   ChestClicked onChestClicked);

  void RefreshUI();
  void UpdateMissionSlider();
  void UpdateData(MonsterMissionData& data);
  void OnClaimButtonClicked();
  bool IsUnlocked() const;
  bool IsMissionCompleted() const;
  bool IsRewardClaimed() const;

  engine::Object* RewardInfoPivot() const { return _rewardInfoPivot.get(); }
  MonsterMissionData* data() const { return _data; }

  void OnDestroy() override;

 private:
  void OnChestClicked();
  void OnMonsterRewardClaimed(MonsterMissionData& data,
                              std::vector<std::unique_ptr<Reward>>& rewards);

  engine::Ref<engine::Object> _questStatusBoxDone;
  engine::Ref<engine::Object> _questStatusBoxLocked;
  engine::Ref<engine::Object> _questStatusBoxDescription;
  engine::Ref<engine::Object> _statusBox;
  engine::Ref<engine::Label> _questDescriptionText;
  engine::Ref<engine::Label> _rewardTitle;
  engine::Ref<engine::Label> _missionProgressText;
  engine::Ref<engine::Image> _monsterImage;
  engine::Ref<engine::Image> _rewardImage;
  engine::Ref<engine::Slider> _missionSlider;
  engine::Ref<UIGameButton> _claimButton;
  engine::Ref<UIGameButton> _chestButton;
  engine::Ref<engine::Object> _rewardInfoPivot;
  MonsterMisionEvents* _events = nullptr;
  MonsterMissionData* _data = nullptr;
  ChestClicked _onChestClicked;
};
