/*
 * Paints one weapon's state onto the widgets of a box and keeps it current. ApplyWeapon does the
 * full job: it sets what depends on the weapon being unlocked, stores the weapon, then runs the
 * refresh methods, which read the stored data. While the box is enabled it listens to loot, repair
 * and level-up events, and each handler repaints just the parts its event can change. Widgets are
 * tested for null before use, so a box may lack some of them. The queries about price, damage and
 * badges treat a box without a weapon as false or zero.
 */
#include "screens/UIWeaponsPanelBox.h"

#include "engine/ui/Canvas.h"
#include "foundation/App.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/utils/Extensions.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponEvents.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"

namespace {

Player* ThePlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }

void Show(engine::Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Switches the label's whole object, so anything placed under it goes with it.
void Show(engine::Label* label, bool on) {
  if (label) label->gameObject().SetActive(on);
}

}  // namespace

UIWeaponsPanelBox::UIWeaponsPanelBox(const Fields& f)
    : _levelLabel(f.levelLabel),
      _damageLabel(f.damageLabel),
      _hpLabel(f.hpLabel),
      _cardProgressText(f.cardProgressText),
      _lockedText(f.lockedText),
      _lockedIconText(f.lockedIconText),
      _weaponImage(f.weaponImage),
      _weaponBackgroundImage(f.weaponBackgroundImage),
      _statusIconImage(f.statusIconImage),
      _statusIconOverlayImage(f.statusIconOverlayImage),
      _weaponBackgroundGradient(f.weaponBackgroundGradient),
      _statsPanel(f.statsPanel),
      _emptyBox(f.emptyBox),
      _cardIcons(f.cardIcons),
      _hpSlider(f.hpSlider),
      _badgeUpgrade(f.badgeUpgrade),
      _badgeNew(f.badgeNew) {}

// Leaves both colours untouched when it returns false, so the caller must use them after a true
// result and not otherwise.
bool UIWeaponsPanelBox::RangeGradient(WeaponRangeType range, engine::Color& color1,
                                      engine::Color& color2) {
  // clang-format off
  switch (range) {
    case WeaponRangeType::Short:  color1 = Extensions::ToColor("#de742d"); color2 = Extensions::ToColor("#f7c740"); return true;
    case WeaponRangeType::Medium: color1 = Extensions::ToColor("#df335c"); color2 = Extensions::ToColor("#f0865a"); return true;
    case WeaponRangeType::Long:   color1 = Extensions::ToColor("#499a7f"); color2 = Extensions::ToColor("#6fc3ce"); return true;
    default: return false;
  }
  // clang-format on
}

UIWeaponsPanelBox& UIWeaponsPanelBox::Init(const ::WeaponConfig& weaponConfig,
                                           WeaponData& weaponData, int index) {
  ApplyWeapon(weaponConfig, weaponData, index);
  return *this;
}

// Can be called again and again, with the same weapon or another one; the page does so for its
// slots at each swap. The config and data are kept as pointers and must outlive the box's use of
// them.
void UIWeaponsPanelBox::ApplyWeapon(const ::WeaponConfig& weaponConfig, WeaponData& weaponData,
                                    int index) {
  Show(_emptyBox.get(), false);
  if (_sliderColorTween) _sliderColorTween->Kill(true);
  _sliderColorTween.reset();
  engine::Image* gradient = _weaponBackgroundGradient.get();
  if (gradient) gradient->SetColor(engine::Color::white());

  const bool unlocked = weaponData.Unlocked();
  engine::Color color1, color2;
  if (unlocked && gradient && RangeGradient(weaponConfig.RangeType, color1, color2))
    gradient->SetGradient(color1, color2);
  // A slot marked by Select keeps its own background even for a locked weapon.
  if (!unlocked && !_isSelected)
    if (engine::Image* background = _weaponBackgroundImage.get())
      background->SetColor(Extensions::ToColor(kLockedBackground));
  if (engine::Image* picture = _weaponImage.get())
    picture->SetColor(unlocked ? engine::Color::white() : Extensions::ToColor(kLockedTint));

  Show(_lockedText.get(), !unlocked);
  Show(_lockedIconText.get(), !unlocked);
  Show(_statsPanel.get(), unlocked);
  // A new box shows its card icons from its second application on.
  Show(_cardIcons.get(), unlocked && _weaponData != nullptr);

  // Stored here and no earlier: the card icon test above needs the old pointer to tell a first
  // application, while the refresh methods below need the new one.
  _index = index;
  _weaponConfig = &weaponConfig;
  _weaponData = &weaponData;

  RefreshStatusIcon();
  RefreshPicture();
  // The stats panel of a locked weapon is hidden, so its labels are left as they were.
  if (unlocked) RefreshStats();
  RefreshCardProgress();
  // An inactive box subscribes later, in OnEnable. For an active one this call does nothing if it
  // is already listening, and tries again if no player existed when it was enabled.
  if (isActiveAndEnabled()) Listen(true);
}

// As the stored pointer is already set, this counts as a repeat application and shows the card
// icons of an unlocked weapon.
void UIWeaponsPanelBox::Refresh() {
  if (_weaponConfig && _weaponData) ApplyWeapon(*_weaponConfig, *_weaponData, _index);
}

void UIWeaponsPanelBox::Select() {
  _isSelected = true;
  if (engine::Image* background = _weaponBackgroundImage.get())
    background->SetColor(kSlotBackground);
}

void UIWeaponsPanelBox::HideStatusIcons() {
  if (engine::Image* icon = _statusIconImage.get()) icon->SetEnabled(false);
  if (engine::Image* icon = _statusIconOverlayImage.get()) icon->SetEnabled(false);
  if (UIBadge* badge = _badgeUpgrade.get()) badge->SetVisible(false, false);
  if (UIBadge* badge = _badgeNew.get()) badge->SetVisible(false, false);
  Show(_cardIcons.get(), false);
}

// Hides the badge but leaves Profile.IsNew alone, so the next RefreshStatusIcon shows it again for
// as long as that flag is set and no upgrade badge takes its place.
void UIWeaponsPanelBox::HideBadgeNew() {
  if (UIBadge* badge = _badgeNew.get()) badge->SetVisible(false, false);
}

bool UIWeaponsPanelBox::IsUnlocked() const { return _weaponData && _weaponData->Unlocked(); }
bool UIWeaponsPanelBox::IsBroken() const { return _weaponData && _weaponData->Broken(); }

// With a maximum of 100 and 60 left this gives 40.
int UIWeaponsPanelBox::GetMissingHP() const {
  return _weaponData ? _weaponData->HPMax() - _weaponData->HP() : 0;
}

bool UIWeaponsPanelBox::CanAffordRepair() const {
  Player* player = ThePlayer();
  return player && _weaponData &&
         player->LootManager().CanAfford("lootRuby", _weaponData->GetRepairPriceAmount());
}

// Checks cards and coins but not the top level; IsUpgradeBadgeAnimated adds that test.
bool UIWeaponsPanelBox::CanAffordUpgrade() const {
  Player* player = ThePlayer();
  return player && _weaponData && _weaponData->CardObjectiveReached() &&
         player->LootManager().CanAfford("lootCoin", _weaponData->GetLevelUpPriceAmount());
}

// Doesn't look at coins: enough cards are what makes the badge appear, and the coins decide
// whether it is animated.
bool UIWeaponsPanelBox::IsUpgradeBadgeVisible() const {
  return _weaponData && _weaponData->CardObjectiveReached() && !_weaponData->HasReachMaxLevel() &&
         _weaponData->Unlocked();
}

bool UIWeaponsPanelBox::IsUpgradeBadgeAnimated() const {
  // CanAffordUpgrade is false without weapon data, so it must stay first to guard the two calls
  // after it.
  return CanAffordUpgrade() && !_weaponData->HasReachMaxLevel() && _weaponData->Unlocked();
}

// Looked up on the box's object at each call and may be null, so callers test the result.
UIGameButton* UIWeaponsPanelBox::button() const { return GetComponent<UIGameButton>(); }
engine::CanvasGroup* UIWeaponsPanelBox::canvasGroup() const {
  return GetComponent<engine::CanvasGroup>();
}
engine::Object* UIWeaponsPanelBox::lockedText() const {
  return _lockedText ? &_lockedText->gameObject() : nullptr;
}

void UIWeaponsPanelBox::RefreshStats() {
  if (!_weaponData) return;
  const bool broken = _weaponData->Broken();
  // A broken weapon recolours damage and durability; the level label keeps its colour.
  const engine::Color color = broken ? kBrokenLabelColor : kLabelColor;
  if (engine::Label* label = _damageLabel.get()) {
    label->SetText(std::to_string(_weaponData->GetMinDamage(false)));
    label->SetColor(color);
  }
  if (engine::Label* label = _levelLabel.get())
    label->SetText("Lv. " + std::to_string(_weaponData->Level()));
  if (engine::Label* label = _hpLabel.get()) {
    label->SetText(std::to_string(_weaponData->HP()));
    label->SetColor(color);
  }
}

void UIWeaponsPanelBox::RefreshCardProgress() {
  if (!_weaponData) return;
  // Despite its name the slider shows progress towards the next level, not durability.
  if (engine::Slider* slider = _hpSlider.get())
    slider->SetValue(_weaponData->NextLevelObjective01());
  if (engine::Label* label = _cardProgressText.get())
    label->SetText(_weaponData->NextLevelProgressString());
}

void UIWeaponsPanelBox::RefreshStatusIcon() {
  if (!_weaponData) return;
  // Cleared first, so the name stays empty unless hit points are missing and the repair can be
  // paid for.
  _statusSprite.clear();
  if (GetMissingHP() >= 1 && CanAffordRepair()) _statusSprite = kRepairStatusSprite;
  // The page never shows the status icon.
  if (engine::Image* icon = _statusIconImage.get()) icon->SetEnabled(false);
  if (engine::Image* icon = _statusIconOverlayImage.get()) icon->SetEnabled(false);

  // The upgrade badge wins over the new-card badge. With enough cards below the top level but too
  // few coins, an unlocked weapon shows a still upgrade badge and no new-card badge, even if it is
  // new.
  const bool upgrade = IsUpgradeBadgeVisible();
  if (UIBadge* badge = _badgeUpgrade.get()) badge->SetVisible(upgrade, IsUpgradeBadgeAnimated());
  if (UIBadge* badge = _badgeNew.get())
    badge->SetVisible(!upgrade && _weaponData->Unlocked() && _weaponData->Profile.IsNew, true);
}

void UIWeaponsPanelBox::RefreshPicture() {
  if (!_weaponData) return;
  engine::Image* picture = _weaponImage.get();
  if (!picture) return;
  const std::string& id = _weaponData->Id();
  // For an id of "bow" the path is "Weapons/bow/UI_w_bow", and with 0 hit points left it becomes
  // "Weapons/bow/UI_w_bow_broken".
  std::string path = "Weapons/" + id + "/UI_w_" + id;
  if (_weaponData->HP() <= 0) path += "_broken";
  picture->SetSprite(std::move(path));
}

void UIWeaponsPanelBox::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  if (!_weaponData) return;
  // Coins pay for upgrades and rubies for repairs, so other loot can't change the badges or the
  // repair status.
  if (loot.LootId == "lootCoin" || loot.LootId == "lootRuby") RefreshStatusIcon();
}

void UIWeaponsPanelBox::OnRepaired(const std::string& weaponId, int, bool) {
  // The event carries the weapon's id and reaches every listening box, so each one picks out its
  // own.
  if (!_weaponData || weaponId != _weaponData->Id()) return;
  if (_weaponData->Unlocked()) RefreshStats();
  RefreshStatusIcon();
  // A repair can lift the hit points above 0, which changes the picture from the broken one.
  RefreshPicture();
}

void UIWeaponsPanelBox::OnLevelUp(const std::string& weaponId) {
  if (!_weaponData || weaponId != _weaponData->Id()) return;
  if (_weaponData->Unlocked()) RefreshStats();
  RefreshStatusIcon();
  RefreshPicture();
  RefreshCardProgress();
}

// The flag makes repeated calls harmless, as both ApplyWeapon and OnEnable ask to listen. It
// changes after the player is found, so a call made without a player leaves it as it was and a
// later one can still subscribe. An event added in one branch must be removed in the other.
void UIWeaponsPanelBox::Listen(bool on) {
  if (on == _listening) return;
  Player* player = ThePlayer();
  if (!player) return;
  _listening = on;
  LootEvents& loot = player->LootManager().Events();
  WeaponEvents& weapons = player->WeaponManager().Events();
  if (on) {
    loot.LootUpdatedEvent.Add(this, &UIWeaponsPanelBox::OnLootUpdated);
    weapons.RepairedEvent.Add(this, &UIWeaponsPanelBox::OnRepaired);
    weapons.LevelUpEvent.Add(this, &UIWeaponsPanelBox::OnLevelUp);
  } else {
    loot.LootUpdatedEvent.Remove(this, &UIWeaponsPanelBox::OnLootUpdated);
    weapons.RepairedEvent.Remove(this, &UIWeaponsPanelBox::OnRepaired);
    weapons.LevelUpEvent.Remove(this, &UIWeaponsPanelBox::OnLevelUp);
  }
}

void UIWeaponsPanelBox::OnEnable() { Listen(true); }

void UIWeaponsPanelBox::OnDisable() { Listen(false); }

void UIWeaponsPanelBox::OnDestroy() {
  // Does nothing if OnDisable has already unsubscribed; otherwise it keeps the events from holding
  // a destroyed box.
  Listen(false);
  if (_sliderColorTween) _sliderColorTween->Kill(true);
  _sliderColorTween.reset();
}
