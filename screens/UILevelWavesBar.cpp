#include "screens/UILevelWavesBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "progression/LevelData.h"

UILevelWavesBar::UILevelWavesBar(const Fields& fields)
    : _progressSlider(fields.progressSlider),
      _backgroundImage(fields.backgroundImage),
      _progressSliderBackgroundImage(fields.progressSliderBackgroundImage),
      _progressSliderForegroundImage(fields.progressSliderForegroundImage),
      _chestImage(fields.chestImage) {}

float UILevelWavesBar::Progress01(const LevelData& level) {
  if (level.GetWaveMaxCount() <= 1) return 1;
  return level.GetProgress01();
}

void UILevelWavesBar::Init(LevelData& level) {
  Unsubscribe();
  _level = &level;
  UpdateProgress();
  level.Events().WaveStartedEvent.Add(this, &UILevelWavesBar::OnWaveStarted);
  level.Events().WaveCompletedEvent.Add(this, &UILevelWavesBar::OnWaveCompleted);
}

void UILevelWavesBar::Unsubscribe() {
  if (!_level) return;
  _level->Events().WaveStartedEvent.Remove(this, &UILevelWavesBar::OnWaveStarted);
  _level->Events().WaveCompletedEvent.Remove(this, &UILevelWavesBar::OnWaveCompleted);
  _level = nullptr;
}

void UILevelWavesBar::OnDestroy() { Unsubscribe(); }

void UILevelWavesBar::UpdateProgress() {
  engine::Slider* slider = _progressSlider.get();
  if (!slider || !_level) return;
  const float previous = slider->value();
  engine::Ref<UILevelWavesBar> self(this);
  engine::Ref<engine::Slider> bar(slider);
  engine::UiTweens::Value(*slider, Progress01(*_level), 0.3f)->OnComplete([self, bar, previous] {
    UILevelWavesBar* waves = self.get();
    engine::Slider* s = bar.get();
    if (waves && s) waves->OnUpdateProgressDone(previous < 1 && s->value() >= 1);
  });
}

void UILevelWavesBar::OnUpdateProgressDone(bool beenFilledUp) {
  if (!beenFilledUp) return;
  ++_flashCount;
  if (engine::Image* foreground = _progressSliderForegroundImage.get()) {
    const engine::Color start = foreground->color();
    engine::Ref<engine::Image> ref(foreground);
    engine::UiTweens::Tint(*foreground, engine::Color::white(), 0.5f)
        ->SetEase(engine::Ease::Flash, 4)
        .OnComplete([ref, start] {
          if (engine::Image* image = ref.get()) image->SetColor(start);
        });
  }
  if (engine::Image* chest = _chestImage.get())
    engine::Tweens::PunchScale(chest->gameObject(), {0.75f, 0.75f, 0.75f}, 0.25f, 10, 1)
        ->SetEase(engine::Ease::InQuart);
}
