/*
 * Shows one hero and sells its next level for coins. Init takes a view of the hero from the
 * player's hero manager and ApplyHero paints it; later changes arrive through the events that
 * Listen subscribes to while the popup is enabled. A press on upgrade only pays and asks the
 * manager to level up: the redraw and the animation belong to OnHeroLevelUp. OnPop ends an
 * animation that is still running.
 */
#include "screens/UIHeroDetailsPopup.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "foundation/tables/HeroConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/HeroData.h"
#include "progression/HeroEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

UIHeroDetailsPopup::UIHeroDetailsPopup(const Fields& f)
    : _title(f.title),
      _levelText(f.levelText),
      _hpText(f.hpText),
      _hpBonusText(f.hpBonusText),
      _buttonUpgradeText(f.buttonUpgradeText),
      _buttonUpgradePriceText(f.buttonUpgradePriceText),
      _buttonEquipText(f.buttonEquipText),
      _cardProgressText(f.cardProgressText),
      _heroImage(f.heroImage),
      _upgradeArrowLevel(f.upgradeArrowLevel),
      _upgradeArrowHP(f.upgradeArrowHP),
      _buttonUpgrade(f.buttonUpgrade),
      _buttonEquip(f.buttonEquip),
      _buttonClose(f.buttonClose),
      _cardSlider(f.cardSlider) {}

void UIHeroDetailsPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* button = _buttonUpgrade.get())
    Extensions::OnClick(*button, this, &UIHeroDetailsPopup::OnUpgradeClicked);
  if (UIGameButton* button = _buttonEquip.get())
    Extensions::OnClick(*button, this, &UIHeroDetailsPopup::OnEquipClicked);
  if (UIGameButton* button = _buttonClose.get()) {
    // Hide is taken as a UIMenu member, so the receiver is cast to UIMenu to match the class of
    // the method pointer.
    Extensions::OnClick(*button, static_cast<UIMenu*>(this), &UIMenu::Hide);
    button->ActivateOnBackKey();
  }
}

UIHeroDetailsPopup& UIHeroDetailsPopup::Init(const HeroData& heroData,
                                             std::function<void()> onEquipConfirmed) {
  // Stored before the lookups, so the action is replaced even when the player or the hero is
  // missing; nothing is redrawn in those cases.
  _onEquipConfirmed = std::move(onEquipConfirmed);
  Player* player = UIPageKit::ThePlayer();
  if (!player) return *this;
  _heroData = player->HeroManager().GetHeroData(heroData.Id());
  if (!_heroData) return *this;
  ApplyHero();
  SetArrowsAlpha(CanUpgrade() ? 1 : 0);
  // ApplyHero has already moved the slider, so this makes the next RefreshCardProgress hand over
  // -1 again, as on a new popup.
  _sliderLastValue = -1;
  player->HeroManager().SetHasSeen(_heroData->Id());
  return *this;
}

bool UIHeroDetailsPopup::CanUpgrade() const {
  Player* player = UIPageKit::ThePlayer();
  return player && _heroData &&
         player->LootManager().CanAfford("lootCoin", _heroData->GetLevelUpPriceAmount()) &&
         !_heroData->HasReachMaxLevel() && _heroData->CardObjectiveReached();
}

void UIHeroDetailsPopup::ApplyHero() {
  if (!_heroData) return;
  RefreshStats();
  if (engine::Image* picture = _heroImage.get()) picture->SetSprite("Heroes/UI_" + _heroData->Id());
  RefreshButtons();
  RefreshCardProgress();
}

// Reads _heroData without a test, because ApplyHero, its one caller, has made it.
void UIHeroDetailsPopup::RefreshStats() {
  const HeroData& hero = *_heroData;
  UIPageKit::SetText(_title.get(), UIPageKit::Upper(hero.HeroConfig.Name));
  UIPageKit::SetText(_hpText.get(), std::to_string(hero.GetMaxHP()));
  UIPageKit::SetText(_hpBonusText.get(), "+" + std::to_string(hero.GetNextLevelHPBonus()));
  UIPageKit::SetText(_levelText.get(), "Lv. " + std::to_string(hero.Level()));
}

void UIHeroDetailsPopup::RefreshButtons() {
  // Tested here as well, because OnLootUpdated calls this directly, possibly before Init has found
  // a hero.
  if (!_heroData) return;
  UIPageKit::SetText(_buttonUpgradeText.get(), "UPGRADE");
  UIPageKit::SetText(_buttonEquipText.get(), "SELECT");
  UIPageKit::ApplyUpgradeButton(_buttonUpgrade.get(), _buttonUpgradePriceText.get(),
                                _heroData->HasReachMaxLevel(), _heroData->CardObjectiveReached(),
                                _heroData->GetLevelUpPriceAmount());
  // CanUpgrade counts coins too, so the bonus can lose its colour while level and cards would
  // still allow the upgrade.
  if (engine::Label* label = _hpBonusText.get())
    label->SetColor(Extensions::ToColor(CanUpgrade() ? kBonusColor : kBonusColorOff));
}

void UIHeroDetailsPopup::RefreshCardProgress() {
  UIPageKit::MoveCardSlider(_cardSlider.get(), _cardSliderTween, _sliderLastValue,
                            _heroData->NextLevelObjective01(), kSliderDuration);
  UIPageKit::SetText(_cardProgressText.get(), _heroData->NextLevelProgressString());
}

// Hides the arrows by alpha alone: 0 leaves the objects active, 1 brings them back in plain white.
void UIHeroDetailsPopup::SetArrowsAlpha(float alpha) {
  for (engine::Object* arrow : {_upgradeArrowLevel.get(), _upgradeArrowHP.get()})
    if (arrow)
      if (engine::Image* image = arrow->GetComponent<engine::Image>())
        image->SetColor({1, 1, 1, alpha});
}

void UIHeroDetailsPopup::OnUpgradeClicked() {
  Player* player = UIPageKit::ThePlayer();
  if (!player || !_heroData) return;
  if (_heroData->HasReachMaxLevel()) {
    engine::Log::Warning("Hero's upgrade button should be disabled if it has reach the max level");
    return;
  }
  // Tested before paying, so a hero short of cards costs no coins.
  if (!_heroData->CardObjectiveReached()) return;
  // The payment is also the last test, so LevelUp runs only once the coins are gone from the
  // purse.
  if (!player->LootManager().TryExpense("lootCoin", _heroData->GetLevelUpPriceAmount(),
                                        CurrencyReason::heroUpgrade))
    return;
  player->HeroManager().LevelUp(_heroData->Id());
}

void UIHeroDetailsPopup::OnEquipClicked() {
  if (_onEquipConfirmed) {
    // Runs a copy: if the action calls Init again, the stored function is replaced while the copy
    // is still executing.
    std::function<void()> action = _onEquipConfirmed;
    action();
  }
  Hide();
}

void UIHeroDetailsPopup::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  if (loot.LootId == "lootCoin" || loot.LootId == "lootRuby") RefreshButtons();
}

void UIHeroDetailsPopup::OnHeroLevelUp(HeroData* hero) {
  // Ids are compared, not pointers, because the popup holds a HeroData of its own.
  if (!hero || !_heroData || hero->Id() != _heroData->Id()) return;
  ApplyHero();
  // The completion callback resets _levelUpTween, so the local pointer keeps the old sequence
  // alive through Complete. Finishing it first also keeps two runs from moving the same arrows.
  if (engine::SequencePtr running = _levelUpTween; running && running->IsActive())
    running->Complete();
  engine::SequencePtr sequence = engine::Sequence::Create();
  // The arrows and the HP punch are all inserted at 0, so they play together; the punch takes 0.5,
  // the arrows 1.
  UIPageKit::InsertArrow(*sequence, 0, _upgradeArrowLevel.get(), kArrowRise, kArrowDuration);
  if (engine::Label* hp = _hpText.get())
    sequence->Insert(0, engine::Tweens::PunchScale(hp->gameObject(), {kPunch, kPunch, kPunch},
                                                   kPunchDuration, 10, 1));
  UIPageKit::InsertArrow(*sequence, 0, _upgradeArrowHP.get(), kArrowRise, kArrowDuration);
  engine::Ref<UIHeroDetailsPopup> self(this);
  // The arrows come back only if the hero can be upgraded once more. The popup is held by Ref and
  // tested, as the sequence may finish after it is gone.
  sequence->OnComplete([self] {
    UIHeroDetailsPopup* popup = self.get();
    if (!popup) return;
    if (popup->CanUpgrade()) popup->SetArrowsAlpha(1);
    popup->_levelUpTween.reset();
  });
  _levelUpTween = sequence;
}

void UIHeroDetailsPopup::OnPop() {
  // Each tween is moved out of its field first, so the field is already empty while the tween is
  // being ended.
  if (engine::TweenPtr slider = std::move(_cardSliderTween)) slider->Kill(true);
  if (engine::SequencePtr sequence = std::move(_levelUpTween)) sequence->Kill(true);
  UIMenuPopup::OnPop();
}

void UIHeroDetailsPopup::Listen(bool on) {
  if (on == _listening) return;
  Player* player = UIPageKit::ThePlayer();
  if (!player) return;
  // Set only once a player was found, so an attempt without one can be repeated. The flag also
  // keeps a second Listen(true) from adding the handlers twice.
  _listening = on;
  LootEvents& loot = player->LootManager().Events();
  HeroEvents& heroes = player->HeroManager().Events();
  if (on) {
    loot.LootUpdatedEvent.Add(this, &UIHeroDetailsPopup::OnLootUpdated);
    heroes.HeroLevelUpEvent.Add(this, &UIHeroDetailsPopup::OnHeroLevelUp);
  } else {
    loot.LootUpdatedEvent.Remove(this, &UIHeroDetailsPopup::OnLootUpdated);
    heroes.HeroLevelUpEvent.Remove(this, &UIHeroDetailsPopup::OnHeroLevelUp);
  }
}

void UIHeroDetailsPopup::OnEnable() { Listen(true); }
void UIHeroDetailsPopup::OnDisable() { Listen(false); }
