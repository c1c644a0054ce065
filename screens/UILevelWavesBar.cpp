/*
 * Moves a slider to a level's wave progress and plays an effect when it fills. Init binds the
 * level and subscribes to its events; a started wave leads to UpdateProgress, whose tween ends in
 * OnUpdateProgressDone. The tween callbacks run after the calls that made them have returned, so
 * they hold references and check them before use.
 */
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

// The level belongs to the battle controller; as with the HUD's hub, the handlers hold the bar
// weakly and act only for the level it is bound to, so no removal touches a level that is gone.
void UILevelWavesBar::Init(LevelData& level) {
  // Set before UpdateProgress, which returns at once without a level. Binding a level B after A
  // also silences A's handlers, as their bound pointer no longer matches.
  _level = &level;
  UpdateProgress();
  engine::Ref<UILevelWavesBar> self(this);
  LevelData* bound = &level;
  level.Events().WaveStartedEvent.Add([self, bound] {
    if (UILevelWavesBar* bar = self.get(); bar && bar->_level == bound) bar->OnWaveStarted();
  });
  level.Events().WaveCompletedEvent.Add([self, bound] {
    if (UILevelWavesBar* bar = self.get(); bar && bar->_level == bound) bar->OnWaveCompleted();
  });
}

void UILevelWavesBar::UpdateProgress() {
  engine::Slider* slider = _progressSlider.get();
  if (!slider || !_level) return;
  // Taken before the tween moves the slider, to tell a fill from a bar that was already full: 0.75
  // to 1 passes true, 1 to 1 passes false.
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
    // Kept so that the end of the tint puts the picture's own colour back, wherever the ease
    // leaves it.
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
