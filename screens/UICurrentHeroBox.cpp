/*
 * Keeps the level, price and upgrade button of one hero in step with the player's progress. Init
 * stores the hero and binds the buttons, while OnEnable and OnDisable add and remove the event
 * handlers. Those handlers end in UpdateUpgradePrice, which reads everything afresh from the
 * managers. A click only pays and levels up; it leaves redrawing to the handlers.
 */
#include "screens/UICurrentHeroBox.h"

#include <memory>

#include "battle/Hero.h"
#include "foundation/App.h"
#include "foundation/tables/LootProfile.h"
#include "foundation/utils/Extensions.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIStatusBarCharacter.h"

namespace {

// Gives null while the app is not created, so callers test the result before reaching for a
// manager.
Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

}  // namespace

UICurrentHeroBox::UICurrentHeroBox(const Fields& fields)
    : _upgradeButton(fields.upgradeButton),
      _instantHealButton(fields.instantHealButton),
      _upgradePriceText(fields.upgradePriceText),
      _levelText(fields.levelText),
      _heroHpBar(fields.heroHpBar) {}

void UICurrentHeroBox::Init(Hero& hero, CharacterEvents& characterEvents) {
  // Must be stored before the refresh at the end of Init, which returns early without a hero.
  _hero = engine::Ref<Hero>(&hero);
  if (UIStatusBarCharacter* bar = _heroHpBar.get()) bar->Init(hero, characterEvents, true, true);
  if (UIGameButton* upgrade = _upgradeButton.get())
    Extensions::OnClick(*upgrade, this, &UICurrentHeroBox::OnUpgradeButtonClicked);
  if (UIGameButton* heal = _instantHealButton.get())
    Extensions::OnClick(*heal, this, &UICurrentHeroBox::OnInstantHealButtonClicked);
  UpdateUpgradePrice();
}

void UICurrentHeroBox::UpdateUpgradePrice() {
  Player* player = ThePlayer();
  Hero* hero = _hero.get();
  // Events can arrive before Init has set a hero; the box then stays as it is.
  if (!player || !hero) return;
  const std::string id = hero->Id();
  const int price = player->HeroManager().GetLevelUpPriceAmount(id);
  if (engine::Label* text = _upgradePriceText.get())
    text->SetText(LootProfile::Create(kCoin, price).ToString());
  const std::unique_ptr<HeroData> data = player->HeroManager().GetHeroData(id);
  if (UIGameButton* upgrade = _upgradeButton.get()) {
    // Cards are tested before coins, so a hero short of both shows the card reason. Missing hero
    // data counts as too few cards.
    if (!data || !data->CardObjectiveReached()) {
      upgrade->SetInteractable(false);
      upgrade->SetDisabledExplanation(kNeedCards);
    } else {
      const bool affordable = player->LootManager().CanAfford(kCoin, price);
      upgrade->SetInteractable(affordable);
      // An empty text removes an earlier reason, and UIGameButton requests no overlay for it.
      upgrade->SetDisabledExplanation(affordable ? "" : kNeedCoins);
    }
  }
  // Without progress data the level comes from the Hero object itself.
  if (engine::Label* level = _levelText.get())
    level->SetText("Lv. " + std::to_string(data ? data->Level() : hero->Level()));
}

void UICurrentHeroBox::OnUpgradeButtonClicked() {
  Player* player = ThePlayer();
  Hero* hero = _hero.get();
  if (!player || !hero) return;
  const std::string id = hero->Id();
  const std::unique_ptr<HeroData> data = player->HeroManager().GetHeroData(id);
  // Checks the cards again instead of relying on the button state, which dates from the last
  // refresh.
  if (!data || !data->CardObjectiveReached()) return;
  const int price = player->HeroManager().GetLevelUpPriceAmount(id);
  // The level rises only if the payment succeeds, so a failed expense leaves the hero unchanged.
  if (player->LootManager().TryExpense(kCoin, price, CurrencyReason::heroUpgrade))
    player->HeroManager().LevelUp(id);
}

void UICurrentHeroBox::OnEnable() { RegisterEvents(); }

void UICurrentHeroBox::OnDisable() { UnRegisterEvents(); }

void UICurrentHeroBox::RegisterEvents() {
  // Removing first keeps a repeated enable from leaving each handler subscribed twice.
  UnRegisterEvents();
  Player* player = ThePlayer();
  if (!player) return;
  player->LootManager().Events().LootUpdatedEvent.Add(this, &UICurrentHeroBox::OnLootUpdated);
  player->HeroManager().Events().HeroLevelUpEvent.Add(this, &UICurrentHeroBox::OnHeroChanged);
  player->HeroManager().Events().HeroHealedEvent.Add(this, &UICurrentHeroBox::OnHeroHealed);
}

void UICurrentHeroBox::UnRegisterEvents() {
  Player* player = ThePlayer();
  if (!player) return;
  // These removals mirror RegisterEvents; an event added there needs its counterpart here.
  player->LootManager().Events().LootUpdatedEvent.Remove(this, &UICurrentHeroBox::OnLootUpdated);
  player->HeroManager().Events().HeroLevelUpEvent.Remove(this, &UICurrentHeroBox::OnHeroChanged);
  player->HeroManager().Events().HeroHealedEvent.Remove(this, &UICurrentHeroBox::OnHeroHealed);
}

void UICurrentHeroBox::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  if (loot.LootId == kCoin) UpdateUpgradePrice();
}

void UICurrentHeroBox::OnHeroChanged(HeroData*) { UpdateUpgradePrice(); }

void UICurrentHeroBox::OnHeroHealed(HeroData*, int, bool) { UpdateUpgradePrice(); }
