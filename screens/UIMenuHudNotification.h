#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

class MonsterMissionManager;
class UINotificationNewWeapon;
class UINotificationPanel;
class UINotificationQuestCompleted;

// The slide-in banner of the menu: it drops in from above, holds, and goes back up, one banner
// at a time; later ones wait for the one on show. The component sits on an object that stays
// active; the banner (_mainPanel) below it is shown only while it runs. The content is set
// when the event arrives, so a banner that waited shows the latest event's monster.
class UIMenuHudNotification final : public engine::Component {
 public:
  static constexpr float kSlideDuration = 0.25f;
  static constexpr float kHoldDuration = 2;

  struct Fields {
    engine::RectTransform* mainPanel = nullptr;
    UINotificationNewWeapon* newWeapon = nullptr;
    UINotificationQuestCompleted* questCompleted = nullptr;
  };
  explicit UIMenuHudNotification(const Fields& fields);

  void Init(MonsterMissionManager& questManager);
  void OnMonsterMissionCompleted(const std::string& monsterId);
  // Nothing in the game calls it yet.
  void ShowNotification(UINotificationPanel& panel);
  engine::Routine Animate(engine::Ref<UINotificationPanel> panel);
  void OnDestroy() override;

  bool isShowing() const { return _sequence != nullptr; }

 private:
  engine::Ref<engine::RectTransform> _mainPanel;
  engine::Ref<UINotificationNewWeapon> _newWeapon;
  engine::Ref<UINotificationQuestCompleted> _questCompleted;
  MonsterMissionManager* _questManager = nullptr;
  float _widgetHeight = 0;
  float _defaultY = 0;
  engine::SequencePtr _sequence;
};
