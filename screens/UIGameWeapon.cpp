/*
 * Keeps one weapon slot in step with its weapon and lets the player buy a repair. Init binds the
 * slot to a weapon and subscribes to its damage and breaking and to changes in loot; SetEmpty
 * undoes this. Repairs are heard from the player's weapon manager instead, and only while the
 * component is enabled. The handlers redraw by reading the weapon again, not from the amounts in
 * the events. Selection and the hint pulse are separate: they animate the background and do not
 * touch the weapon.
 */
#include "screens/UIGameWeapon.h"

#include "battle/GameState.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/ScreenFit.h"
#include "progression/CurrencyReason.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "progression/WeaponPrefab.h"
#include "screens/UIGameButton.h"
#include "screens/templates/TemplateParts.h"

namespace {
constexpr const char* kRuby = "lootRuby";

Player* CurrentPlayer() { return App::IsCreated() ? App::Instance().Player() : nullptr; }
}  // namespace

UIGameWeapon::UIGameWeapon(const Fields& f)
    : _atkLabel(f.atkLabel),
      _atkBackground(f.atkBackground),
      _hpSlider(f.hpSlider),
      _hpLayout(f.hpLayout),
      _weaponIcon(f.weaponIcon),
      _backgroundIcon(f.backgroundIcon),
      _backgroundBlinkIcon(f.backgroundBlinkIcon),
      _hpText(f.hpText),
      _repairButton(f.repairButton),
      _emptyBox(f.emptyBox) {}

UIGameButton* UIGameWeapon::button() const { return gameObject().GetComponent<UIGameButton>(); }

void UIGameWeapon::Init(GameState& gameState, WeaponData& weapon) {
  if (engine::Object* empty = _emptyBox.get()) empty->SetActive(false);
  // Must come before the two pointers below are overwritten, since it uses them to find the old
  // weapon and game state. Otherwise the slot would go on reacting to a weapon it no longer shows.
  Unsubscribe();
  _gameState = engine::Ref<GameState>(&gameState);
  _weaponData = &weapon;
  _weaponPrefab = WeaponPrefab::Load("Weapons/" + weapon.Id() + "/" + weapon.GetSpriteName());
  SetPicture(weapon.Broken());
  if (engine::Object* layout = _hpLayout.get()) layout->SetActive(true);
  // Set directly, so a newly bound weapon shows its durability at once; later changes go through
  // UpdateHp, which animates the fill.
  if (engine::Image* fill = _hpSlider.get()) fill->SetFillAmount(weapon.HP01());
  if (engine::Label* number = _hpText.get()) number->SetText(std::to_string(weapon.HP()));
  weapon.DamageTakenEvent.Add(this, &UIGameWeapon::OnDamageTaken);
  weapon.BrokenEvent.Add(this, &UIGameWeapon::OnBroken);
  gameState.LootUpdatedEvent.Add(this, &UIGameWeapon::OnLootUpdated);
  UpdateRepairButton();
  if (UIGameButton* repair = _repairButton.get())
    Extensions::OnClick(*repair, this, &UIGameWeapon::OnRepairButtonClicked);
  UpdateAtkLabel();
  // A slot bound while inactive does not listen yet; OnEnable subscribes it when it is shown.
  if (isActiveAndEnabled()) HearRepairs();
}

void UIGameWeapon::SetEmpty() {
  if (UIGameButton* repair = _repairButton.get()) repair->gameObject().SetActive(false);
  if (engine::Object* layout = _hpLayout.get()) layout->SetActive(false);
  // An empty slot must not send the weapon it showed before.
  if (UIGameButton* own = button()) own->ClearOnDownAction();
  // Needs _weaponData, so it runs before the pointer is cleared.
  Unsubscribe();
  _weaponData = nullptr;
  _weaponPrefab = nullptr;
  if (engine::Object* empty = _emptyBox.get()) empty->SetActive(true);
}

// Does nothing before the first Init, when both are null. The weapon is reached through a raw
// pointer and must still exist here; the game state is tracked by a Ref and may already be gone.
void UIGameWeapon::Unsubscribe() {
  if (_weaponData) {
    _weaponData->DamageTakenEvent.Remove(this, &UIGameWeapon::OnDamageTaken);
    _weaponData->BrokenEvent.Remove(this, &UIGameWeapon::OnBroken);
  }
  if (GameState* state = _gameState.get())
    state->LootUpdatedEvent.Remove(this, &UIGameWeapon::OnLootUpdated);
}

void UIGameWeapon::HearRepairs() {
  // Both Init and OnEnable come through here. Dropping the old subscription first leaves a single
  // one, so a repair is handled once.
  StopHearingRepairs();
  Player* player = CurrentPlayer();
  if (!player) return;
  _repairsOf = engine::Ref<Player>(player);
  player->WeaponManager().Events().RepairedEvent.Add(this, &UIGameWeapon::OnRepaired);
}

void UIGameWeapon::StopHearingRepairs() {
  // Removes from the player remembered by HearRepairs, not from the App's current one, which may
  // be another by now or none.
  if (Player* player = _repairsOf.get())
    player->WeaponManager().Events().RepairedEvent.Remove(this, &UIGameWeapon::OnRepaired);
  _repairsOf = nullptr;
}

void UIGameWeapon::OnEnable() { HearRepairs(); }
void UIGameWeapon::OnDisable() { StopHearingRepairs(); }

// The weapon's hubs skip this component's handlers once it is gone, and the weapon may already
// be gone with the player's managers: only the repairs, whose player is tracked, are dropped.
void UIGameWeapon::OnDestroy() { StopHearingRepairs(); }

void UIGameWeapon::SetPicture(bool broken) {
  engine::Image* icon = _weaponIcon.get();
  // With no prefab loaded the icon keeps the sprite it has.
  if (!icon || !_weaponPrefab) return;
  icon->SetSprite(broken ? _weaponPrefab->WeaponSpriteBrokenUI : _weaponPrefab->WeaponSpriteUI);
}

// Shown only while the weapon is broken, so a slot with no weapon hides it too. The price and
// whether it can be paid are worked out anew at each call, which is why a change in rubies has to
// lead here.
void UIGameWeapon::UpdateRepairButton() {
  UIGameButton* repair = _repairButton.get();
  if (!repair) return;
  const bool broken = _weaponData && _weaponData->Broken();
  repair->gameObject().SetActive(broken);
  if (!broken) return;
  const int price = _weaponData->GetRepairPriceAmount();
  // The price follows the sprite tag directly: a price of 5 gives "<sprite=2>5".
  if (engine::Object* priceObject = repair->gameObject().Find("PriceText"))
    if (auto* text = priceObject->GetComponent<engine::Label>())
      text->SetText(std::string(kRubyTag) + std::to_string(price));
  Player* player = CurrentPlayer();
  // With no player the button is shown but cannot be used.
  repair->SetInteractable(player && player->LootManager().CanAfford(kRuby, price));
  repair->SetDisabledExplanation(kNoRubies);
}

void UIGameWeapon::UpdateAtkLabel() {
  if (!_weaponData) return;
  if (engine::Label* label = _atkLabel.get()) {
    label->SetText(std::to_string(_weaponData->GetMinDamage(false)));
    label->SetColor(engine::Color::white());
  }
  if (engine::Image* background = _atkBackground.get())
    background->SetColor(Extensions::ToColor(_weaponData->Broken() ? kBrokenColor : kWholeColor));
}

void UIGameWeapon::UpdateHp() {
  if (!_weaponData) return;
  // The fill glides to the new value over kHpDuration while the number changes at once.
  if (engine::Image* fill = _hpSlider.get())
    engine::UiTweens::FillAmount(*fill, _weaponData->HP01(), kHpDuration);
  if (engine::Label* number = _hpText.get()) {
    number->SetText(std::to_string(_weaponData->HP()));
    RichTextExtensions::SwapMaterial(*number, _weaponData->Broken()
                                                  ? TemplateParts::kMaterialNegative
                                                  : TemplateParts::kMaterialDefault);
  }
}

void UIGameWeapon::OnDamageTaken() { UpdateHp(); }

void UIGameWeapon::OnBroken(const std::string& /*weaponId*/) {
  UpdateAtkLabel();
  UpdateRepairButton();
  SetPicture(true);
}

void UIGameWeapon::OnRepaired(const std::string& weaponId, int /*repairedAmount*/,
                              bool /*skipFX*/) {
  // The event comes from the manager and covers the player's other weapons as well, so those that
  // are not in this slot are dropped here.
  if (!_weaponData || weaponId != _weaponData->Id()) return;
  UpdateAtkLabel();
  UpdateRepairButton();
  SetPicture(false);
  UpdateHp();
}

void UIGameWeapon::OnLootUpdated(const std::string& lootId, int /*lootAmount*/, int /*delta*/) {
  // The balance decides whether the repair button can be used, so other loot is of no interest.
  if (lootId == kRuby) UpdateRepairButton();
}

void UIGameWeapon::OnRepairButtonClicked() {
  Player* player = CurrentPlayer();
  if (!player || !_weaponData) return;
  const int price = _weaponData->GetRepairPriceAmount();
  // TryExpense checks and pays in one step, and the repair is ordered only if it succeeds. Nothing
  // is redrawn here: the picture and the durability follow when OnRepaired is called.
  if (player->LootManager().TryExpense(kRuby, price, CurrencyReason::weaponRepair))
    player->WeaponManager().FullInstantRepair(_weaponData->Id());
  else
    engine::Log::Info("You can't afford this. Let the user know");
}

void UIGameWeapon::BackgroundTo(float scale, float duration, bool pulse) {
  engine::Image* background = _backgroundIcon.get();
  if (!background) return;
  // The running tween is finished before the member is overwritten. Left alone, it would compete
  // for the same scale, and its OnComplete would later clear the pointer to the new tween.
  if (_backgroundTweener && _backgroundTweener->IsActive()) _backgroundTweener->Complete();
  _backgroundTweener = engine::Tweens::Scale(background->gameObject(), scale, duration);
  if (!pulse) {
    _backgroundTweener->OnComplete([this] { _backgroundTweener = nullptr; });
    return;
  }
  _backgroundTweener->SetEase(engine::Ease::Flash, kPulseFlashes);
  engine::Ref<engine::Image> ref(background);
  // The selected size is set explicitly at the end, so the background rests at 1.25 whatever scale
  // the pulse began or ended with. The pulse therefore suits the selected slot only.
  _backgroundTweener->OnComplete([this, ref] {
    _backgroundTweener = nullptr;
    if (engine::Image* b = ref.get())
      b->gameObject().SetLocalScale(
          {SelectedBackgroundScaleFactor, SelectedBackgroundScaleFactor, 1});
  });
}

void UIGameWeapon::SelectWeapon() {
  BackgroundTo(SelectedBackgroundScaleFactor, kSelectDuration, false);
}

void UIGameWeapon::UnselectWeapon() { BackgroundTo(1, kSelectDuration, false); }

void UIGameWeapon::StartNotifyAnimation() {
  BackgroundTo(SelectedBackgroundPulseScaleFactor, kPulseDuration, true);
  engine::Image* blink = _backgroundBlinkIcon.get();
  if (!blink) return;
  // Finish the old blink before enabling the image: its OnComplete disables the image and would
  // otherwise hide the new blink.
  if (_blinkTweener && _blinkTweener->IsActive()) _blinkTweener->Complete();
  blink->SetEnabled(true);
  _blinkTweener = engine::UiTweens::Fade(*blink, 1, kPulseDuration);
  _blinkTweener->SetEase(engine::Ease::Flash, kPulseFlashes);
  engine::Ref<engine::Image> ref(blink);
  // Leaves the image off and fully transparent, so the next blink fades up from zero.
  _blinkTweener->OnComplete([ref] {
    if (engine::Image* b = ref.get()) {
      b->SetEnabled(false);
      b->SetColor({1, 1, 1, 0});
    }
  });
}

void UIGameWeapon::SetBackgroundSprite(const std::string& sprite) {
  if (engine::Image* background = _backgroundIcon.get()) background->SetSprite(sprite);
}
