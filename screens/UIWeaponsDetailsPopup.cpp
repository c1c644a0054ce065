/*
 * Shows one weapon's stats, card progress and upgrade price, and lets the player upgrade or equip
 * it. Init stores the weapon and fills the popup through ApplyWeapon. An upgrade click only pays
 * and asks the weapon manager for the level; the display follows when OnLevelUp hears the event,
 * refreshes the values and plays the arrows and punches. Listen ties the subscriptions to the
 * enabled state, and OnPop finishes whatever animation is still running.
 */
#include "screens/UIWeaponsDetailsPopup.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponEvents.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

UIWeaponsDetailsPopup::UIWeaponsDetailsPopup(const Fields& f)
    : _title(f.title),
      _levelText(f.levelText),
      _damageText(f.damageText),
      _damageBonusText(f.damageBonusText),
      _hpText(f.hpText),
      _hpBonusText(f.hpBonusText),
      _weaponShapeText(f.weaponShapeText),
      _buttonUpgradeText(f.buttonUpgradeText),
      _buttonUpgradePriceText(f.buttonUpgradePriceText),
      _buttonEquipText(f.buttonEquipText),
      _cardProgressText(f.cardProgressText),
      _weaponImage(f.weaponImage),
      _weaponShapeImage(f.weaponShapeImage),
      _upgradeArrowLevel(f.upgradeArrowLevel),
      _upgradeArrowDamage(f.upgradeArrowDamage),
      _upgradeArrowHP(f.upgradeArrowHP),
      _buttonUpgrade(f.buttonUpgrade),
      _buttonEquip(f.buttonEquip),
      _buttonClose(f.buttonClose),
      _cardSlider(f.cardSlider) {}

void UIWeaponsDetailsPopup::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* button = _buttonUpgrade.get())
    Extensions::OnClick(*button, this, &UIWeaponsDetailsPopup::OnUpgradeClicked);
  if (UIGameButton* button = _buttonEquip.get())
    Extensions::OnClick(*button, this, &UIWeaponsDetailsPopup::OnEquipClicked);
  if (UIGameButton* button = _buttonClose.get()) {
    // Closing needs nothing from this class, so the button is bound straight to the base class's
    // Hide; the cast makes the object's type match that method.
    Extensions::OnClick(*button, static_cast<UIMenu*>(this), &UIMenu::Hide);
    button->ActivateOnBackKey();
  }
}

UIWeaponsDetailsPopup& UIWeaponsDetailsPopup::Init(const WeaponConfig& weaponConfig,
                                                   WeaponData& weaponData, bool /*isEquipped*/,
                                                   std::function<void()> onEquipConfirmed) {
  _onEquipConfirmed = std::move(onEquipConfirmed);
  // Only addresses are kept, so the config and the weapon data must outlive their use here. Later
  // refreshes read them again and so pick up a new level without another Init.
  _weaponConfig = &weaponConfig;
  _weaponData = &weaponData;
  if (engine::Image* shape = _weaponShapeImage.get())
    shape->SetSprite("Weapons/" + weaponConfig.Id + "/target-shape_" + weaponConfig.Id);
  ApplyWeapon();
  // The arrows mark an upgrade that can be bought right now, not merely a weapon below its top
  // level.
  SetArrowsAlpha(CanUpgrade() ? 1 : 0);
  // The first card update after opening sets the slider at once.
  _sliderLastValue = -1;
  if (Player* player = UIPageKit::ThePlayer()) player->WeaponManager().SetHasSeen(weaponConfig.Id);
  return *this;
}

bool UIWeaponsDetailsPopup::CanUpgrade() const {
  Player* player = UIPageKit::ThePlayer();
  // All three conditions must hold: enough coins, a level below the maximum and the card goal
  // reached. A missing player or weapon counts as no, and the order of the tests keeps either from
  // being dereferenced.
  return player && _weaponData &&
         player->LootManager().CanAfford("lootCoin", _weaponData->GetLevelUpPriceAmount()) &&
         !_weaponData->HasReachMaxLevel() && _weaponData->CardObjectiveReached();
}

void UIWeaponsDetailsPopup::ApplyWeapon() {
  RefreshStats();
  RefreshButtons();
  RefreshPicture();
  RefreshCardProgress();
}

void UIWeaponsDetailsPopup::RefreshStats() {
  if (!_weaponData || !_weaponConfig) return;
  WeaponData& w = *_weaponData;
  UIPageKit::SetText(_title.get(), UIPageKit::Upper(_weaponConfig->Title));
  // Names start one entry before the enum's zero: RangeType 0 reads entry 1 and -1 reads entry 0.
  // The cast turns lower values into very large indexes, which the check below rejects, so the old
  // text stays.
  const auto range = static_cast<size_t>(static_cast<int>(_weaponConfig->RangeType) + 1);
  if (range < kWeaponRangeTypeNames.size())
    UIPageKit::SetText(_weaponShapeText.get(),
                       std::string(kWeaponRangeTypeNames[range]) + " Range");
  UIPageKit::SetText(_damageText.get(), std::to_string(w.GetMinDamage(true)));
  UIPageKit::SetText(_damageBonusText.get(), "+" + std::to_string(w.GetNextLevelDamageBonus()));
  UIPageKit::SetText(_hpText.get(), std::to_string(w.HPMax()));
  UIPageKit::SetText(_hpBonusText.get(), "+" + std::to_string(w.GetNextLevelHPBonus()));
  UIPageKit::SetText(_levelText.get(), "Lv. " + std::to_string(w.Level()));
}

void UIWeaponsDetailsPopup::RefreshButtons() {
  if (!_weaponData) return;
  UIPageKit::SetText(_buttonUpgradeText.get(), "UPGRADE");
  UIPageKit::SetText(_buttonEquipText.get(), "EQUIP");
  UIPageKit::ApplyUpgradeButton(
      _buttonUpgrade.get(), _buttonUpgradePriceText.get(), _weaponData->HasReachMaxLevel(),
      _weaponData->CardObjectiveReached(), _weaponData->GetLevelUpPriceAmount());
  // The bonus numbers use the full CanUpgrade test, coins included, so their colour can change
  // with the purse alone. That is why OnLootUpdated calls this method.
  const engine::Color bonus = Extensions::ToColor(CanUpgrade() ? kBonusColor : kBonusColorOff);
  if (engine::Label* label = _damageBonusText.get()) label->SetColor(bonus);
  if (engine::Label* label = _hpBonusText.get()) label->SetColor(bonus);
}

void UIWeaponsDetailsPopup::RefreshPicture() {
  if (!_weaponData) return;
  const std::string& id = _weaponData->Id();
  if (engine::Image* picture = _weaponImage.get())
    picture->SetSprite("Weapons/" + id + "/UI_w_" + id);
}

void UIWeaponsDetailsPopup::RefreshCardProgress() {
  if (!_weaponData) return;
  // The slider's tween and last value are members, so they carry over from one refresh to the
  // next. Init and OnPop set the value back to -1 so that a newly opened popup does not slide on
  // from an earlier weapon's progress.
  UIPageKit::MoveCardSlider(_cardSlider.get(), _cardSliderTween, _sliderLastValue,
                            _weaponData->NextLevelObjective01(), kSliderDuration);
  UIPageKit::SetText(_cardProgressText.get(), _weaponData->NextLevelProgressString());
}

void UIWeaponsDetailsPopup::SetArrowsAlpha(float alpha) {
  // Arrows are hidden by alpha, not by deactivating them, so their objects stay active for the
  // level-up animation. Missing arrows and those without an image are skipped.
  for (engine::Object* arrow :
       {_upgradeArrowLevel.get(), _upgradeArrowDamage.get(), _upgradeArrowHP.get()})
    if (arrow)
      if (engine::Image* image = arrow->GetComponent<engine::Image>())
        image->SetColor({1, 1, 1, alpha});
}

void UIWeaponsDetailsPopup::OnUpgradeClicked() {
  Player* player = UIPageKit::ThePlayer();
  if (!player || !_weaponData) return;
  // The level and card tests come before the payment, so no coins are spent on an upgrade that the
  // weapon cannot take.
  if (_weaponData->HasReachMaxLevel()) {
    engine::Log::Warning(
        "Weapon's upgrade button should be disabled if it has reach the max level");
    return;
  }
  if (!_weaponData->CardObjectiveReached()) return;
  // Payment comes before the level: if the expense is refused, the method returns with the weapon
  // unchanged.
  if (!player->LootManager().TryExpense("lootCoin", _weaponData->GetLevelUpPriceAmount(),
                                        CurrencyReason::weaponUpgrade))
    return;
  // Nothing is redrawn here. OnLevelUp does that, so a level gained by some other route is shown
  // in the same way.
  player->WeaponManager().LevelUp(_weaponData->Id());
}

void UIWeaponsDetailsPopup::OnEquipClicked() {
  // The page's action may start work on the page; the popup closes either way.
  if (_onEquipConfirmed) {
    // The action is copied because it may call Init again, which would replace the stored function
    // in the middle of its own call.
    std::function<void()> action = _onEquipConfirmed;
    action();
  }
  Hide();
}

void UIWeaponsDetailsPopup::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  // Changes to other loot are ignored. Stats, picture and card progress are left alone too, since
  // a change of purse does not alter them.
  if (loot.LootId == "lootCoin" || loot.LootId == "lootRuby") RefreshButtons();
}

void UIWeaponsDetailsPopup::OnLevelUp(const std::string& weaponId) {
  // The event reports whichever weapon gained a level; only the one on show matters here.
  if (!_weaponData || weaponId != _weaponData->Id()) return;
  // New values are written before the animation is built, so the punches play on the new numbers.
  ApplyWeapon();
  // A quick second upgrade first completes the running sequence. Otherwise the new punches would
  // start from labels caught in mid-punch and could settle at the wrong scale. The local handle is
  // needed because completion resets _levelUpTween.
  if (engine::SequencePtr running = _levelUpTween; running && running->IsActive())
    running->Complete();
  engine::SequencePtr sequence = engine::Sequence::Create();
  // The level arrow, the hit-point punch and the hit-point arrow start together at 0; the damage
  // punch and its arrow follow at kDamageDelay.
  UIPageKit::InsertArrow(*sequence, 0, _upgradeArrowLevel.get(), kArrowRise, kArrowDuration);
  if (engine::Label* hp = _hpText.get())
    sequence->Insert(0, engine::Tweens::PunchScale(hp->gameObject(), {kPunch, kPunch, kPunch},
                                                   kPunchDuration, 10, 1));
  UIPageKit::InsertArrow(*sequence, 0, _upgradeArrowHP.get(), kArrowRise, kArrowDuration);
  if (engine::Label* damage = _damageText.get())
    sequence->Insert(kDamageDelay,
                     engine::Tweens::PunchScale(damage->gameObject(), {kPunch, kPunch, kPunch},
                                                kPunchDuration, 10, 1));
  UIPageKit::InsertArrow(*sequence, kDamageDelay, _upgradeArrowDamage.get(), kArrowRise,
                         kArrowDuration);
  engine::Ref<UIWeaponsDetailsPopup> self(this);
  sequence->OnComplete([self] {
    UIWeaponsDetailsPopup* popup = self.get();
    if (!popup) return;
    // The level just bought may have used up the coins or cards, or reached the maximum, so the
    // arrows return only if a further upgrade is possible.
    if (popup->CanUpgrade()) popup->SetArrowsAlpha(1);
    popup->_levelUpTween.reset();
  });
  _levelUpTween = sequence;
}

void UIWeaponsDetailsPopup::OnPop() {
  _sliderLastValue = -1;
  // Kill(true) completes each animation instead of leaving it halfway. The handles are moved into
  // locals first, so they stay valid while the sequence's end callback resets its member.
  if (engine::TweenPtr slider = std::move(_cardSliderTween)) slider->Kill(true);
  if (engine::SequencePtr sequence = std::move(_levelUpTween)) sequence->Kill(true);
  UIMenuPopup::OnPop();
}

void UIWeaponsDetailsPopup::Listen(bool on) {
  // The flag keeps a repeated call from adding the handlers twice. It changes only after a player
  // is found, so enabling without one leaves it false and the next enable tries again.
  if (on == _listening) return;
  Player* player = UIPageKit::ThePlayer();
  if (!player) return;
  _listening = on;
  LootEvents& loot = player->LootManager().Events();
  WeaponEvents& weapons = player->WeaponManager().Events();
  if (on) {
    loot.LootUpdatedEvent.Add(this, &UIWeaponsDetailsPopup::OnLootUpdated);
    weapons.LevelUpEvent.Add(this, &UIWeaponsDetailsPopup::OnLevelUp);
  } else {
    loot.LootUpdatedEvent.Remove(this, &UIWeaponsDetailsPopup::OnLootUpdated);
    weapons.LevelUpEvent.Remove(this, &UIWeaponsDetailsPopup::OnLevelUp);
  }
}

// Events are heard only while the popup is enabled. Changes made in between appear at the next
// Init, which reads the weapon afresh.
void UIWeaponsDetailsPopup::OnEnable() { Listen(true); }
void UIWeaponsDetailsPopup::OnDisable() { Listen(false); }
