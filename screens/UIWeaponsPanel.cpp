/*
 * Builds the weapons page and moves weapons between the range columns and the equipped slots.
 * Awake makes a box for each weapon the player has data for, one range at a time, and places the
 * equipped ones in their slots. A tap on a box opens the details popup, whose equip action starts
 * EquipCR; that plays the flight and, after a delay, calls Equip, which does the real swap. The
 * slots hold the current choice while the page is open, and the player's profile receives it when
 * the page is closed. Slot, column and click binding share one index: 0 short, 1 medium, 2 long.
 */
#include "screens/UIWeaponsPanel.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "foundation/App.h"
#include "foundation/tables/WeaponConfig.h"
#include "foundation/tables/WeaponConfigs.h"
#include "foundation/utils/Extensions.h"
#include "progression/Player.h"
#include "progression/PlayerHeroManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "screens/MenuEvents.h"
#include "screens/UIGameButton.h"
#include "screens/UILockedWeaponsDetailsPopup.h"
#include "screens/UIMenuStack.h"
#include "screens/UIPageKit.h"
#include "screens/UIWeaponUnlockedPanel.h"
#include "screens/UIWeaponsDetailsPopup.h"
#include "screens/UIWeaponsPanelBox.h"

UIWeaponsPanel::UIWeaponsPanel(const Fields& f)
    : _closeButton(f.closeButton),
      _viewportContentRangeShort(f.viewportContentRangeShort),
      _viewportContentRangeMedium(f.viewportContentRangeMedium),
      _viewportContentRangeLong(f.viewportContentRangeLong),
      _weaponRoot(f.weaponRoot),
      _detailsPopup(f.detailsPopup),
      _lockedDetailsPopup(f.lockedDetailsPopup),
      _unlockedPanel(f.unlockedPanel) {
  // The position in this list decides the range a slot serves, so the widgets must be given in the
  // order short, medium, long. Null entries are kept, so they don't shift the slots after them.
  for (UIWeaponsPanelBox* box : f.selectedWeapons) _selectedWeapons.emplace_back(box);
}

// Returns null when there is no player, the manager gives no data for the weapon, or the template
// can't supply the box. The data is looked up before the template is instantiated, so a weapon
// without data leaves no stray object behind.
UIWeaponsPanelBox* UIWeaponsPanel::CreateWeaponBox(const WeaponConfig& weaponConfig, int index,
                                                   engine::Object* parent) {
  Player* player = UIPageKit::ThePlayer();
  WeaponData* data = player ? player->WeaponManager().GetWeapon(weaponConfig.Id) : nullptr;
  if (!data) return nullptr;
  engine::Object* o = engine::Resources::Instantiate(UIWeaponsPanelBox::kTemplate, parent);
  UIWeaponsPanelBox* box = o ? o->GetComponent<UIWeaponsPanelBox>() : nullptr;
  if (!box) return nullptr;
  return &box->Init(weaponConfig, *data, index);
}

void UIWeaponsPanel::Awake() {
  UIMenuPage::Awake();
  if (UIGameButton* close = _closeButton.get()) {
    Extensions::OnClick(*close, this, &UIWeaponsPanel::OnCloseButtonClicked);
    close->ActivateOnBackKey();
  }
  // Must run in the order 0, 1, 2, because AddWeapons appends at most one column per call and then
  // indexes with the number it was given.
  AddWeapons(WeaponRangeType::Short, _viewportContentRangeShort.get(), 0);
  AddWeapons(WeaponRangeType::Medium, _viewportContentRangeMedium.get(), 1);
  AddWeapons(WeaponRangeType::Long, _viewportContentRangeLong.get(), 2);
  // Runs after the columns are built, since it is AddWeapons that fills the slots. A slot still
  // empty here got no equipped weapon.
  for (const engine::Ref<UIWeaponsPanelBox>& slot : _selectedWeapons)
    if (UIWeaponsPanelBox* s = slot.get(); s && s->IsEmpty()) s->HideStatusIcons();
}

// Applies the weapons again so that changes made while the page was hidden show up. For a new box
// this is also the second application, the one from which an unlocked weapon's card icons appear.
// Column boxes of equipped weapons are brought up to date too but stay hidden, since Refresh
// doesn't activate them.
void UIWeaponsPanel::OnEnable() {
  for (const engine::Ref<UIWeaponsPanelBox>& slot : _selectedWeapons)
    if (UIWeaponsPanelBox* s = slot.get(); s && !s->IsEmpty()) s->Refresh();
  for (const auto& column : _weaponBoxes)
    for (const auto& [id, box] : column)
      if (UIWeaponsPanelBox* b = box.get()) b->Refresh();
}

void UIWeaponsPanel::AddWeapons(WeaponRangeType rangeType, engine::RectTransform* viewport,
                                int rangeTypeIndex) {
  // The column is made before the player is checked, so later lookups find an empty column and not
  // a missing one.
  if (_weaponBoxes.size() <= static_cast<size_t>(rangeTypeIndex)) _weaponBoxes.emplace_back();
  Player* player = UIPageKit::ThePlayer();
  if (!player) return;
  const std::vector<std::string> equipped = player->HeroManager().EquippedWeaponIds();
  int n = 0;
  for (const WeaponConfig* config : WeaponConfigs::Instance().GetConfigs(rangeType)) {
    const bool isEquipped =
        std::find(equipped.begin(), equipped.end(), config->Id) != equipped.end();
    UIWeaponsPanelBox* box = CreateWeaponBox(*config, n);
    if (!box) continue;
    if (viewport) box->gameObject().SetParent(&viewport->gameObject(), false);
    if (UIGameButton* button = box->button()) {
      // The handler keeps refs and resolves them at the tap; a missing page or box then ends the
      // tap quietly.
      engine::Ref<UIWeaponsPanel> self(this);
      engine::Ref<UIWeaponsPanelBox> boxRef(box);
      button->onClick.Add([self, boxRef, config, rangeTypeIndex] {
        if (UIWeaponsPanel* page = self.get())
          page->OnWeaponClicked(boxRef.get(), config, rangeTypeIndex);
      });
      button->AddOnUpSound();
      // Set once: a weapon found while the page exists stays untappable until the scene loads
      // again.
      button->SetInteractable(box->IsUnlocked());
      button->SetDisabledExplanation(kLockedExplanation);
    }
    _weaponBoxes[static_cast<size_t>(rangeTypeIndex)][config->Id] = box;
    if (isEquipped && static_cast<size_t>(rangeTypeIndex) < _selectedWeapons.size()) {
      // Equip must come before Select and the click binding: it puts the weapon into the slot and
      // takes its box out of the column.
      Equip(*box, *config, rangeTypeIndex);
      const size_t slotIndex = static_cast<size_t>(rangeTypeIndex);
      if (UIWeaponsPanelBox* s = _selectedWeapons[slotIndex].get()) {
        s->Select();
        if (UIGameButton* button = s->button()) {
          // If two equipped ids fall into the same range, this code runs twice for one slot.
          // Dropping the earlier binding keeps a tap from opening the details twice, and Equip has
          // by then returned the first weapon to its column.
          if (_slotClicks[slotIndex]) button->onClick.Remove(_slotClicks[slotIndex]);
          engine::Ref<UIWeaponsPanel> self(this);
          // Captures the slot's index and not its weapon, so this one binding stays right after
          // later swaps.
          _slotClicks[slotIndex] = button->onClick.Add([self, slotIndex] {
            if (UIWeaponsPanel* page = self.get()) page->ShowSlotDetails(slotIndex);
          });
          button->AddOnUpSound();
        }
      }
      ++n;
    }
  }
}

// Opens the details of whatever weapon the slot holds at the moment of the tap. The null action
// goes with a weapon that is already equipped.
void UIWeaponsPanel::ShowSlotDetails(size_t slotIndex) {
  UIWeaponsPanelBox* s = slot(slotIndex);
  UIWeaponsDetailsPopup* popup = _detailsPopup.get();
  if (!s || s->IsEmpty() || !popup || !s->WeaponConfig()) return;
  s->HideBadgeNew();
  Push(*popup);
  popup->Init(*s->WeaponConfig(), *s->weaponData(), true, nullptr);
}

void UIWeaponsPanel::OnWeaponClicked(UIWeaponsPanelBox* weaponBox, const WeaponConfig* weaponConfig,
                                     int rangeTypeIndex) {
  if (!weaponBox || !weaponConfig || !weaponBox->IsUnlocked()) return;
  UIWeaponsDetailsPopup* popup = _detailsPopup.get();
  if (!popup) return;
  weaponBox->HideBadgeNew();
  Push(*popup);
  engine::Ref<UIWeaponsPanel> self(this);
  engine::Ref<UIWeaponsPanelBox> boxRef(weaponBox);
  // The action runs later, when equipping is confirmed, so it carries refs to the page and the
  // box. The config is a plain pointer and must live until EquipCR and its delayed call are done.
  popup->Init(*weaponConfig, *weaponBox->weaponData(), false,
              [self, boxRef, weaponConfig, rangeTypeIndex] {
                if (UIWeaponsPanel* page = self.get())
                  page->StartCoroutine(page->EquipCR(boxRef, weaponConfig, rangeTypeIndex));
              });
}

// Plays the equip animation in steps. Counted from the confirmation, the copy appears at 0.1 s,
// Equip runs at 0.25 s (0.1 + 0.15), the fade lasts from 0.25 to 0.45 s, and the flight ends at
// 0.5 s and destroys the copy. The copy is thus invisible before it goes. The box comes by value
// as a Ref because it is used again after the wait.
engine::Routine UIWeaponsPanel::EquipCR(engine::Ref<UIWeaponsPanelBox> weaponBox,
                                        const WeaponConfig* weaponConfig, int rangeTypeIndex) {
  co_await engine::WaitForSeconds(kEquipDelay);
  // Resolved after the wait, since either box may have gone in the meantime.
  UIWeaponsPanelBox* box = weaponBox.get();
  UIWeaponsPanelBox* target = slot(static_cast<size_t>(rangeTypeIndex));
  if (!box || !target || !box->weaponData()) co_return;
  if (App::IsCreated())
    if (MenuEvents* events = App::Instance().MenuEvents()) events->OnWeaponEquipped();

  // The engine copies no live object: the copy is a new box showing the same weapon, as large
  // as the clicked one and where it is.
  engine::RectTransform* root = _weaponRoot.get();
  engine::Object* copyObject = engine::Resources::Instantiate(
      UIWeaponsPanelBox::kTemplate, root ? &root->gameObject() : &gameObject());
  UIWeaponsPanelBox* copy = copyObject ? copyObject->GetComponent<UIWeaponsPanelBox>() : nullptr;
  if (copy) {
    copy->ApplyWeapon(*weaponConfig, *box->weaponData(), box->Index());
    if (engine::RectTransform* rt = engine::RectTransform::Find(*copyObject)) {
      if (engine::RectTransform* from = engine::RectTransform::Find(box->gameObject()))
        rt->SetSizeDelta(from->size());
    }
    copyObject->SetPosition(box->gameObject().position());
  }
  // Hides the clicked box under its copy but leaves it active until Equip deactivates it. The
  // alpha stays 0 from then on, which is why Equip sets it back to 1 when the weapon returns to
  // its column.
  if (engine::CanvasGroup* group = box->canvasGroup()) group->SetAlpha(0);

  engine::Ref<UIWeaponsPanel> self(this);
  Invoke("equipSlot", kSlotDelay, [self, weaponBox, weaponConfig, rangeTypeIndex] {
    UIWeaponsPanel* page = self.get();
    UIWeaponsPanelBox* clicked = weaponBox.get();
    if (!page || !clicked) return;
    page->Equip(*clicked, *weaponConfig, rangeTypeIndex);
    if (UIWeaponsPanelBox* s = page->slot(static_cast<size_t>(rangeTypeIndex)))
      engine::Tweens::PunchScale(s->gameObject(), {kSlotPunch, kSlotPunch, kSlotPunch},
                                 kSlotPunchDuration, 10, 1);
  });

  if (copy) {
    engine::Ref<engine::Object> copyRef = copyObject->ref();
    // Just the height is animated, so the copy keeps the horizontal place of the clicked box.
    engine::TweenPtr fly =
        engine::Tweens::MoveY(*copyObject, target->gameObject().position().y, kFlyDuration);
    fly->OnComplete([copyRef] {
      if (engine::Object* o = copyRef.get()) engine::Object::Destroy(o);
    });
    if (engine::CanvasGroup* group = copy->canvasGroup())
      engine::UiTweens::Fade(*group, 0, kFadeDuration)->SetDelay(kFadeDelay);
  }
}

// Swaps the slot's weapon. The previous one must be looked up before ApplyWeapon overwrites the
// slot's data, as its id is the key to its column box. Hiding the new weapon's box comes last, so
// equipping the weapon already in the slot still ends with its box hidden.
void UIWeaponsPanel::Equip(UIWeaponsPanelBox& weaponBox, const WeaponConfig& weaponConfig,
                           int rangeTypeIndex) {
  UIWeaponsPanelBox* target = slot(static_cast<size_t>(rangeTypeIndex));
  if (!target || !weaponBox.weaponData()) return;
  if (!target->IsEmpty())
    if (UIWeaponsPanelBox* old = box(rangeTypeIndex, target->weaponData()->Id())) {
      // An inactive box isn't subscribed to weapon events, so it may have missed a repair or a
      // level-up; it is refreshed before it is shown.
      old->Refresh();
      old->gameObject().SetActive(true);
      if (engine::CanvasGroup* group = old->canvasGroup()) group->SetAlpha(1);
    }
  target->ApplyWeapon(weaponConfig, *weaponBox.weaponData(), weaponBox.Index());
  // An equipped weapon is never shown in its column.
  weaponBox.gameObject().SetActive(false);
}

void UIWeaponsPanel::OnCloseButtonClicked() {
  // Ignores the close button, and the back key tied to it, while a popup lies on top of the page.
  if (UIMenuStack::Instance().Peek() != this) return;
  // Empty slots are skipped, so an id's position doesn't tell its range: with no medium weapon the
  // list is short, long. AddWeapons finds the slot again from the range of the config.
  std::vector<std::string> ids;
  for (const engine::Ref<UIWeaponsPanelBox>& s : _selectedWeapons)
    if (UIWeaponsPanelBox* b = s.get(); b && !b->IsEmpty()) ids.push_back(b->weaponData()->Id());
  if (Player* player = UIPageKit::ThePlayer()) player->HeroManager().SetEquippedWeapons(ids);
  Hide();
}

UIWeaponsPanelBox* UIWeaponsPanel::slot(size_t index) const {
  // A negative range index cast to size_t becomes a huge number, fails this test and gives null.
  return index < _selectedWeapons.size() ? _selectedWeapons[index].get() : nullptr;
}

UIWeaponsPanelBox* UIWeaponsPanel::box(int rangeTypeIndex, const std::string& weaponId) const {
  if (rangeTypeIndex < 0 || static_cast<size_t>(rangeTypeIndex) >= _weaponBoxes.size())
    return nullptr;
  const auto& column = _weaponBoxes[static_cast<size_t>(rangeTypeIndex)];
  auto it = column.find(weaponId);
  return it == column.end() ? nullptr : it->second.get();
}
