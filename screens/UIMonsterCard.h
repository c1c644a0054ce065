#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

class MuseumData;
class UIGameButton;

// One museum monster: its picture and level, the kills towards the next level, the coins of one
// payment and, while awake, the payment bar and the time before it falls asleep. A tap wakes a
// sleeping monster. A locked card (nothing collected yet) is half transparent and takes no tap.
class UIMonsterCard final : public engine::Component {
 public:
  static constexpr float kLockedAlpha = 0.5f;

  struct Fields {
    UIGameButton* button = nullptr;
    engine::Image* overlayImage = nullptr;
    engine::Image* monsterImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Label* levelText = nullptr;
    engine::Label* coinsPaymentText = nullptr;
    engine::Label* awakenTimerText = nullptr;
    engine::Label* monsterCountText = nullptr;
    engine::Slider* monsterCountSlider = nullptr;
    engine::Slider* paymentTimerSlider = nullptr;
    engine::Object* lockedText = nullptr;
    engine::Object* monsterFrame = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
  };
  explicit UIMonsterCard(const Fields& fields);

  // A card from "UI/UIMonsterCard" (null when the template is missing).
  static UIMonsterCard* Create(MuseumData& museumData, engine::Object* parent = nullptr);
  UIMonsterCard& Init(MuseumData& museumData);
  void UpdateContent();
  void UpdateTimer();
  void OnMonsterCardClicked();

  void OnDestroy() override;

  UIGameButton* Button() const { return _button.get(); }
  MuseumData* data() const { return _museumData; }
  bool isTimerRunning() const { return static_cast<bool>(_timerCR); }

 private:
  void OnMuseumChanged(MuseumData* data);
  engine::Routine TimerRoutine();

  engine::Ref<UIGameButton> _button;
  engine::Ref<engine::Image> _overlayImage;
  engine::Ref<engine::Image> _monsterImage;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Label> _levelText;
  engine::Ref<engine::Label> _coinsPaymentText;
  engine::Ref<engine::Label> _awakenTimerText;
  engine::Ref<engine::Label> _monsterCountText;
  engine::Ref<engine::Slider> _monsterCountSlider;
  engine::Ref<engine::Slider> _paymentTimerSlider;
  engine::Ref<engine::Object> _lockedText;
  engine::Ref<engine::Object> _monsterFrame;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  MuseumData* _museumData = nullptr;
  engine::Coroutine _timerCR;
  bool _listening = false;
};
