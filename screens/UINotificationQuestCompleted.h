#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "screens/UINotificationPanel.h"

// The banner's "quest completed" content: the monster's picture and a half-full bar that fills
// once the banner is in, then the text and a white flash of the bar.
class UINotificationQuestCompleted final : public UINotificationPanel {
 public:
  static constexpr float kSliderStart = 0.5f;
  static constexpr float kFillDelay = 0.4f;
  static constexpr float kFillDuration = 0.3f;
  static constexpr float kFlashDuration = 0.3f;
  static constexpr int kFlashes = 6;

  struct Fields {
    engine::Image* monsterImage = nullptr;
    engine::Image* missionSliderFillImage = nullptr;
    engine::Label* text = nullptr;
    engine::Slider* slider = nullptr;
  };
  UINotificationQuestCompleted() = default;
  explicit UINotificationQuestCompleted(const Fields& fields)
      : _monsterImage(fields.monsterImage),
        _missionSliderFillImage(fields.missionSliderFillImage),
        _text(fields.text),
        _slider(fields.slider) {}

  // Hides the text, shows "Monsters/" + monsterId, the bar at half.
  void Init(const std::string& monsterId);
  void OnShown() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _monsterImage;
  engine::Ref<engine::Image> _missionSliderFillImage;
  engine::Ref<engine::Label> _text;
  engine::Ref<engine::Slider> _slider;
  engine::SequencePtr _sequence;
};
