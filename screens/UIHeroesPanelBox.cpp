/*
 * Draws one hero box and keeps it current through two subscriptions of different length. The loot
 * listener follows OnEnable and OnDisable; the level-up listener follows the hero, from Init to
 * the next Init or OnDestroy, so a level gained while the box is disabled is still drawn. A
 * level-up redraws all but picture and name, a change of coins just the badges.
 */
#include "screens/UIHeroesPanelBox.h"

#include "foundation/tables/HeroConfig.h"
#include "foundation/utils/InlineSprites.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

UIHeroesPanelBox::UIHeroesPanelBox(const Fields& f)
    : _titleLabel(f.titleLabel),
      _hpLabel(f.hpLabel),
      _levelLabel(f.levelLabel),
      _cardProgressText(f.cardProgressText),
      _heroImage(f.heroImage),
      _cardSlider(f.cardSlider),
      _upgradeBadge(f.upgradeBadge),
      _newBadge(f.newBadge) {}

UIHeroesPanelBox& UIHeroesPanelBox::Init(std::unique_ptr<::HeroData> heroData,
                                         bool /*isSelected*/) {
  // The listener sits on the old hero's event hub, so it has to be removed before _hero is
  // replaced and added again once the new hero is in place.
  ListenLevelUp(false);
  _hero = std::move(heroData);
  if (!_hero) return *this;
  ListenLevelUp(true);
  if (engine::Image* picture = _heroImage.get()) picture->SetSprite("Heroes/UI_" + _hero->Id());
  UIPageKit::SetText(_titleLabel.get(), _hero->HeroConfig.Name);
  Refresh();
  return *this;
}

void UIHeroesPanelBox::Refresh() {
  RefreshStats();
  RefreshCardProgress();
  RefreshBadges();
}

bool UIHeroesPanelBox::IsUnlocked() const { return _hero && _hero->Unlocked(); }

bool UIHeroesPanelBox::CanAffordUpgrade() const {
  Player* player = UIPageKit::ThePlayer();
  return player && _hero && _hero->CardObjectiveReached() &&
         player->LootManager().CanAfford("lootCoin", _hero->GetLevelUpPriceAmount());
}

bool UIHeroesPanelBox::IsUpgradeBadgeVisible() const {
  // CanAffordUpgrade comes first because its success proves _hero is not null for the dereference
  // that follows.
  return CanAffordUpgrade() && !_hero->HasReachMaxLevel() && IsUnlocked();
}

UIGameButton* UIHeroesPanelBox::button() const { return GetComponent<UIGameButton>(); }

void UIHeroesPanelBox::RefreshStats() {
  if (!_hero) return;
  UIPageKit::SetText(_hpLabel.get(), InlineSprites::GetInlineSprite(InlineSprites::Heart) +
                                         std::to_string(_hero->GetMaxHP()));
  UIPageKit::SetText(_levelLabel.get(), "Lv. " + std::to_string(_hero->Level()));
}

void UIHeroesPanelBox::RefreshCardProgress() {
  if (!_hero) return;
  if (engine::Slider* slider = _cardSlider.get()) slider->SetValue(_hero->NextLevelObjective01());
  UIPageKit::SetText(_cardProgressText.get(), _hero->NextLevelProgressString());
}

void UIHeroesPanelBox::RefreshBadges() {
  if (!_hero) return;
  const bool upgrade = IsUpgradeBadgeVisible();
  // At most one badge shows: a new hero that can be upgraded gets the upgrade badge, and the new
  // badge waits until that no longer holds.
  const bool isNew = !upgrade && _hero->Profile.IsNew && IsUnlocked();
  if (UIBadge* badge = _upgradeBadge.get()) badge->SetVisible(upgrade, true);
  if (UIBadge* badge = _newBadge.get()) badge->SetVisible(isNew, true);
}

void UIHeroesPanelBox::OnHeroLevelUp(::HeroData*) { Refresh(); }

void UIHeroesPanelBox::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  // The level-up price is paid in coins, so other loot cannot change either badge.
  if (loot.LootId == "lootCoin") RefreshBadges();
}

void UIHeroesPanelBox::ListenLoot(bool on) {
  if (on == _lootListening) return;
  Player* player = UIPageKit::ThePlayer();
  if (!player) return;
  // Recorded after the player test, so a call that could not subscribe can be repeated.
  _lootListening = on;
  LootEvents& loot = player->LootManager().Events();
  if (on)
    loot.LootUpdatedEvent.Add(this, &UIHeroesPanelBox::OnLootUpdated);
  else
    loot.LootUpdatedEvent.Remove(this, &UIHeroesPanelBox::OnLootUpdated);
}

void UIHeroesPanelBox::ListenLevelUp(bool on) {
  // Without a hero there is no hub to subscribe to, and the flag keeps its value.
  if (on == _levelUpListening || !_hero) return;
  if (!UIPageKit::ThePlayer()) return;
  _levelUpListening = on;
  if (on)
    _hero->Events.HeroLevelUpEvent.Add(this, &UIHeroesPanelBox::OnHeroLevelUp);
  else
    _hero->Events.HeroLevelUpEvent.Remove(this, &UIHeroesPanelBox::OnHeroLevelUp);
}

void UIHeroesPanelBox::OnEnable() { ListenLoot(true); }
void UIHeroesPanelBox::OnDisable() { ListenLoot(false); }

// Covers a box destroyed while enabled; after OnDisable the first call finds its flag cleared and
// returns.
void UIHeroesPanelBox::OnDestroy() {
  ListenLoot(false);
  ListenLevelUp(false);
}
