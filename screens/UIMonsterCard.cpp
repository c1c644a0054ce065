/*
 * Shows one museum monster as a card and keeps it current. Create instantiates the template and
 * Init ties the card to its MuseumData, subscribes to the museum's events and switches the parts
 * that depend on the unlocked state. UpdateContent redraws everything from the data, on Init and
 * on each matching event, and ends by restarting the timer. While the monster is awake, a routine
 * refreshes the countdown and payment bar every frame; once it sleeps, the routine redraws the
 * card and stops.
 */
#include "screens/UIMonsterCard.h"

#include <string>

#include "engine/resources/Resources.h"
#include "foundation/App.h"
#include "foundation/tables/MuseumConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/MuseumData.h"
#include "progression/MuseumEvents.h"
#include "progression/Player.h"
#include "progression/PlayerMuseumManager.h"
#include "screens/UIGameButton.h"
#include "screens/templates/MenuTemplates.h"

namespace {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

// Switches the whole object, not just the component: a Ref to an engine::Object is used directly,
// any other part through the object it sits on.
template <class T>
void ShowObject(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) {
    if constexpr (std::is_same_v<T, engine::Object>)
      p->SetActive(on);
    else
      p->gameObject().SetActive(on);
  }
}

}  // namespace

UIMonsterCard::UIMonsterCard(const Fields& f)
    : _button(f.button),
      _overlayImage(f.overlayImage),
      _monsterImage(f.monsterImage),
      _backgroundImage(f.backgroundImage),
      _levelText(f.levelText),
      _coinsPaymentText(f.coinsPaymentText),
      _awakenTimerText(f.awakenTimerText),
      _monsterCountText(f.monsterCountText),
      _monsterCountSlider(f.monsterCountSlider),
      _paymentTimerSlider(f.paymentTimerSlider),
      _lockedText(f.lockedText),
      _monsterFrame(f.monsterFrame),
      _canvasGroup(f.canvasGroup) {}

// Null when the template cannot be instantiated or has no card component, so callers must check.
UIMonsterCard* UIMonsterCard::Create(MuseumData& museumData, engine::Object* parent) {
  engine::Object* o = engine::Resources::Instantiate(MenuTemplates::kMonsterCard, parent);
  UIMonsterCard* card = o ? o->GetComponent<UIMonsterCard>() : nullptr;
  return card ? &card->Init(museumData) : nullptr;
}

UIMonsterCard& UIMonsterCard::Init(MuseumData& museumData) {
  const bool unlocked = museumData.IsUnlocked();
  if (UIGameButton* button = _button.get()) {
    Extensions::OnClick(*button, this, &UIMonsterCard::OnMonsterCardClicked);
    button->SetInteractable(unlocked);
    button->SetEnabled(unlocked);
  }
  _museumData = &museumData;
  // Init may run again with other data without subscribing twice, because OnMuseumChanged compares
  // against the current _museumData. Without a player _listening stays false, and a later Init can
  // still subscribe.
  if (Player* player = ThePlayer(); player && !_listening) {
    MuseumEvents& events = player->MuseumManager().Events();
    events.MonsterAwakenEvent.Add(this, &UIMonsterCard::OnMuseumChanged);
    events.MonsterFallAsleepEvent.Add(this, &UIMonsterCard::OnMuseumChanged);
    _listening = true;
  }
  UpdateContent();
  // The one part shown for a locked monster only; the six below are its opposite.
  ShowObject(_lockedText, !unlocked);
  ShowObject(_paymentTimerSlider, unlocked);
  ShowObject(_monsterCountSlider, unlocked);
  ShowObject(_awakenTimerText, unlocked);
  ShowObject(_monsterFrame, unlocked);
  ShowObject(_overlayImage, unlocked);
  ShowObject(_levelText, unlocked);
  const float alpha = unlocked ? 1.0f : kLockedAlpha;
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(alpha);
  if (engine::Image* background = _backgroundImage.get()) background->SetColor({1, 1, 1, alpha});
  return *this;
}

void UIMonsterCard::OnDestroy() {
  // A card that never subscribed has nothing to remove. Otherwise the handlers must go, or the
  // events would call into a destroyed card.
  if (!_listening) return;
  if (Player* player = ThePlayer()) {
    MuseumEvents& events = player->MuseumManager().Events();
    events.MonsterAwakenEvent.Remove(this, &UIMonsterCard::OnMuseumChanged);
    events.MonsterFallAsleepEvent.Remove(this, &UIMonsterCard::OnMuseumChanged);
  }
}

void UIMonsterCard::OnMuseumChanged(MuseumData* data) {
  // Matched by id rather than by pointer, so another MuseumData object for the same monster counts
  // too. The redraw still reads the card's own data.
  if (data && _museumData && data->Config.Id == _museumData->Config.Id) UpdateContent();
}

void UIMonsterCard::UpdateContent() {
  MuseumData* data = _museumData;
  if (!data) return;
  if (engine::Image* overlay = _overlayImage.get()) overlay->SetEnabled(data->IsSleeping());
  if (engine::Label* count = _monsterCountText.get())
    count->SetText(std::to_string(data->CurrentMonsterKilledCount()));
  if (engine::Slider* slider = _monsterCountSlider.get())
    slider->SetValue(data->MonsterKilledObjective01());
  if (engine::Label* payment = _coinsPaymentText.get())
    payment->SetText("+" + std::to_string(data->GetPaymentAmout()));
  if (engine::Slider* slider = _paymentTimerSlider.get())
    slider->SetValue(data->GetPaymentProgress01());
  // Levels are stored from 0 and shown from 1: level 0 reads "LVL 1", level 4 "LVL 5". At the
  // maximum the number gives way to "MAX".
  if (engine::Label* level = _levelText.get())
    level->SetText(data->HasReachLevelMax() ? "MAX" : "LVL " + std::to_string(data->Level() + 1));
  if (engine::Image* picture = _monsterImage.get())
    picture->SetSprite("Monsters/" + data->Config.Id);
  UpdateTimer();
}

void UIMonsterCard::UpdateTimer() {
  // The old routine is stopped before another starts, so repeated redraws never leave two of them
  // writing the same label.
  if (_timerCR) StopCoroutine(_timerCR);
  _timerCR = {};
  if (!_museumData) return;
  if (_museumData->IsSleeping()) {
    if (engine::Label* timer = _awakenTimerText.get()) timer->SetText("");
    return;
  }
  _timerCR = StartCoroutine(TimerRoutine());
}

engine::Routine UIMonsterCard::TimerRoutine() {
  // Sleep is checked anew each frame, so the countdown ends by itself without waiting for the
  // fall-asleep event.
  while (_museumData && !_museumData->IsSleeping()) {
    if (engine::Label* timer = _awakenTimerText.get())
      timer->SetText(_museumData->GetTimeBeforeSleep());
    if (engine::Slider* slider = _paymentTimerSlider.get())
      slider->SetValue(_museumData->GetPaymentProgress01());
    co_await engine::WaitForEndOfFrame();
  }
  if (engine::Label* timer = _awakenTimerText.get()) timer->SetText("");
  // Cleared before the redraw below: UpdateContent reaches UpdateTimer, which would otherwise stop
  // the very routine it is running in. If the monster has woken again by the next frame, that call
  // starts a fresh timer.
  _timerCR = {};
  co_await engine::NextFrame();
  UpdateContent();
}

void UIMonsterCard::OnMonsterCardClicked() {
  // Does not redraw by itself; the card changes when the awaken event arrives. A click before the
  // monster is ready does nothing.
  if (_museumData && _museumData->IsReadyToWakeUp()) _museumData->WakeUp();
}
