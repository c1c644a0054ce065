#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

class MonsterMissionData;
class Reward;
class UIBadge;
class UIGameButton;
class UINextWorldPopup;
class UIQuestPopup;
class UIWorldRenderer;
class WorldData;

// One world of the carousel: its background and effects, its quest button (unlocked world) or
// the unlock panel (locked world), and on the last unlocked world the next-world button with
// the next world's unlock progress. The page owns its world's quests popup.
class UIWorldPage final : public engine::Component {
 public:
  struct Fields {
    UINextWorldPopup* nextWorldPopup = nullptr;
    UIGameButton* nextWorldButton = nullptr;
    UIGameButton* questButton = nullptr;
    engine::Image* questImage = nullptr;
    UIBadge* questBadge = nullptr;
    UIBadge* nextWorldBadge = nullptr;
    engine::Label* nextWorldUnlockCompletionText = nullptr;
    UIWorldRenderer* worldRenderer = nullptr;
    engine::RectTransform* target = nullptr;
  };
  explicit UIWorldPage(const Fields& fields);

  UIWorldPage& Init(WorldData& worldData, std::function<void()> nextWorldButtonClicked);
  bool IsUnlocked() const;
  bool IsNextWorldLocked() const;
  bool IsNextWorldReady() const;
  bool CanShowNextWorldBadge() const { return IsNextWorldLocked() && IsNextWorldReady(); }
  void UpdateNextWorldButtonState();
  void UpdateNextWorldButtonText();
  void ShowNextWorldButton();
  void HideNextWorldButton();
  void SetupBackground();
  void UpdateNextWorldBadge();
  void UpdateQuestBadge();
  void OnNextWorldButtonClicked();
  void OnQuestButtonClicked();
  void OnWorldUnlocked();
  void UpdateNextWorldPanel();
  void OnMonsterRewardClaimed(MonsterMissionData& data,
                              std::vector<std::unique_ptr<Reward>>& rewards);
  void OnPageEnter() {}
  void OnPageExit() {}
  void UpdateWorld(const std::string&) {}
  // The effects draw over the canvas like the hero, so they hide with it under a popup.
  void SetEffectsVisible(bool visible);

  UIGameButton* NextButton() const { return _nextWorldButton.get(); }
  UIGameButton* QuestButton() const { return _questButton.get(); }
  UINextWorldPopup* NextWorldPopup() const { return _nextWorldPopup.get(); }
  UIQuestPopup* QuestPopup() const { return _questPopup.get(); }
  UIWorldRenderer* Renderer() const { return _worldRenderer.get(); }
  engine::RectTransform* Target() const { return _target.get(); }
  const std::string& WorldId() const;
  float TargetOffsetY() const;

  void OnDestroy() override;

 private:
  engine::Ref<UINextWorldPopup> _nextWorldPopup;
  engine::Ref<UIGameButton> _nextWorldButton;
  engine::Ref<UIGameButton> _questButton;
  engine::Ref<engine::Image> _questImage;
  engine::Ref<UIBadge> _questBadge;
  engine::Ref<UIBadge> _nextWorldBadge;
  engine::Ref<engine::Label> _nextWorldUnlockCompletionText;
  engine::Ref<UIWorldRenderer> _worldRenderer;
  engine::Ref<engine::RectTransform> _target;
  WorldData* _worldData = nullptr;
  engine::Ref<UIQuestPopup> _questPopup;
  std::function<void()> _nextWorldButtonClicked;
  bool _listening = false;
};
