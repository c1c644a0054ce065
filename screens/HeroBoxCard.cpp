/*
 * Shows a hero's maximum HP and level and keeps them current by listening to that hero's level-up
 * event. Init swaps the hero, moves the subscription along and redraws; OnDestroy ends it.
 */
#include "screens/HeroBoxCard.h"

#include "foundation/utils/InlineSprites.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

HeroBoxCard::HeroBoxCard(const Fields& f)
    : _heroHPText(f.heroHPText), _heroLevelText(f.heroLevelText) {}

HeroBoxCard& HeroBoxCard::Init(std::unique_ptr<::HeroData> heroData) {
  // Must come before the assignment, which destroys the old hero together with the event hub
  // subscribed to.
  Listen(false);
  _hero = std::move(heroData);
  if (_hero) Listen(true);
  ShowStats();
  return *this;
}

void HeroBoxCard::SetHP(int hp) {
  UIPageKit::SetText(_heroHPText.get(),
                     InlineSprites::GetInlineSprite(InlineSprites::Heart) + std::to_string(hp));
}

void HeroBoxCard::SetLevel(int level) {
  UIPageKit::SetText(_heroLevelText.get(), "Lv. " + std::to_string(level));
}

UIGameButton* HeroBoxCard::button() const { return GetComponent<UIGameButton>(); }

void HeroBoxCard::ShowStats() {
  // Without a hero the labels keep their last text.
  if (!_hero) return;
  SetHP(_hero->GetMaxHP());
  SetLevel(_hero->Level());
}

void HeroBoxCard::OnHeroLevelUp(::HeroData*) { ShowStats(); }

void HeroBoxCard::Listen(bool on) {
  // Ignoring a repeated request keeps the handler from being added twice.
  if (on == _listening || !_hero || !UIPageKit::ThePlayer()) return;
  _listening = on;
  if (on)
    _hero->Events.HeroLevelUpEvent.Add(this, &HeroBoxCard::OnHeroLevelUp);
  else
    _hero->Events.HeroLevelUpEvent.Remove(this, &HeroBoxCard::OnHeroLevelUp);
}

void HeroBoxCard::OnDestroy() { Listen(false); }
