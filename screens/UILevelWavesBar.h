#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class LevelData;

// The battle's wave progress with its chest: the slider follows the waves started, and the bar
// flashes once, the chest bouncing, on the update that fills it.
class UILevelWavesBar final : public engine::Component {
 public:
  struct Fields {
    engine::Slider* progressSlider = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* progressSliderBackgroundImage = nullptr;
    engine::Image* progressSliderForegroundImage = nullptr;
    engine::Image* chestImage = nullptr;
  };
  UILevelWavesBar() = default;
  explicit UILevelWavesBar(const Fields& fields);

  void Init(LevelData& level);
  void UpdateProgress();
  void OnUpdateProgressDone(bool beenFilledUp);
  void OnWaveStarted() { UpdateProgress(); }
  void OnWaveCompleted() {}

  // The level's progress, 1 for a level of one wave or none (nothing is left to fill).
  static float Progress01(const LevelData& level);

  engine::Slider* progressSlider() const { return _progressSlider.get(); }
  engine::Image* chestImage() const { return _chestImage.get(); }
  engine::Image* foregroundImage() const { return _progressSliderForegroundImage.get(); }
  int flashCount() const { return _flashCount; }

 private:
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Image> _progressSliderBackgroundImage;
  engine::Ref<engine::Image> _progressSliderForegroundImage;
  engine::Ref<engine::Image> _chestImage;
  LevelData* _level = nullptr;
  int _flashCount = 0;
};
