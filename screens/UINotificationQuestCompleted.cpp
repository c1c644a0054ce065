/*
 * Plays the bar's completion in two steps. Init sets the starting state with the text hidden and
 * the bar at half, so it must run before OnShown, which builds the sequence that fills the bar,
 * reveals the text and flashes the fill.
 */
#include "screens/UINotificationQuestCompleted.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

void UINotificationQuestCompleted::Init(const std::string& monsterId) {
  if (engine::Label* text = _text.get()) text->gameObject().SetActive(false);
  if (engine::Image* image = _monsterImage.get()) image->SetSprite("Monsters/" + monsterId);
  if (engine::Slider* slider = _slider.get()) slider->SetValue(kSliderStart);
}

void UINotificationQuestCompleted::OnShown() {
  engine::Slider* slider = _slider.get();
  if (!slider) return;
  if (_sequence) _sequence->Kill();
  _sequence = engine::Sequence::Create();
  _sequence->SetTarget(*this);
  // Steps are appended end to end: wait until 0.4 s, fill from 0.5 to 1 until 0.7 s, show the
  // text, then flash until 1.0 s.
  _sequence->AppendInterval(kFillDelay).Append(engine::UiTweens::Value(*slider, 1, kFillDuration));
  engine::Ref<UINotificationQuestCompleted> self(this);
  _sequence->AppendCallback([self] {
    if (auto* panel = self.get())
      if (engine::Label* text = panel->_text.get()) text->gameObject().SetActive(true);
  });
  // The flash is optional: without a fill image the sequence ends with the text.
  if (engine::Image* fill = _missionSliderFillImage.get()) {
    const engine::Color start = fill->color();
    engine::Ref<engine::Image> fillRef(fill);
    _sequence->Append(engine::UiTweens::Tint(*fill, engine::Color::white(), kFlashDuration)
                          ->SetEase(engine::Ease::Flash, kFlashes)
                          .shared_from_this());
    _sequence->AppendCallback([fillRef, start] {
      if (engine::Image* f = fillRef.get()) f->SetColor(start);
    });
  }
}

void UINotificationQuestCompleted::OnDestroy() {
  if (_sequence) _sequence->Kill();
  _sequence.reset();
}
