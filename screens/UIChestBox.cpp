/*
 * Shows the state of one chest and redraws when the chest or the player's loot changes. Init moves
 * the subscriptions to the new chest and calls UpdateContent, which sets the whole tile; a change
 * of loot goes through UpdatePrice alone. While the chest's timer is active a coroutine refreshes
 * the remaining time, and at its end it calls UpdateContent so that the tile changes state by
 * itself.
 */
#include "screens/UIChestBox.h"

#include "foundation/tables/ChestConfig.h"
#include "foundation/utils/InlineSprites.h"
#include "progression/ChestData.h"
#include "progression/ChestEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

UIChestBox::UIChestBox(const Fields& f)
    : _chestImage(f.chestImage),
      _priceText(f.priceText),
      _timerText(f.timerText),
      _countText(f.countText),
      _timerPanel(f.timerPanel),
      _readyPanel(f.readyPanel),
      _shadow(f.shadow),
      _adsIcon(f.adsIcon) {}

UIChestBox::~UIChestBox() = default;

UIGameButton* UIChestBox::Button() const { return GetComponent<UIGameButton>(); }

UIChestBox& UIChestBox::Init(std::shared_ptr<ChestData> chestData) {
  // Must come before _chestData is replaced, because the handlers are removed from the chest it
  // still points to.
  Unsubscribe();
  _chestData = std::move(chestData);
  // A null chest leaves the tile unbound, with its last content still showing.
  if (!_chestData) return *this;
  _chestData->Events().ChestRedeemedEvent.Add(this, &UIChestBox::OnChestRedeemed);
  _chestData->ChestUpdatedEvent.Add(this, &UIChestBox::OnChestUpdated);
  if (Player* player = UIPageKit::ThePlayer())
    player->LootManager().Events().LootUpdatedEvent.Add(this, &UIChestBox::OnLootUpdated);
  _subscribed = true;
  UpdateContent();
  return *this;
}

void UIChestBox::UpdateContent() {
  if (!_chestData) return;
  const ChestConfig& row = _chestData->Config();
  const bool awake = !_chestData->IsSleeping();
  if (engine::Image* picture = _chestImage.get()) picture->SetSprite("UI/" + row.Id);
  if (engine::Image* shadow = _shadow.get()) shadow->SetEnabled(awake);
  if (engine::Image* ads = _adsIcon.get()) ads->SetEnabled(awake);
  UIGameButton* button = Button();
  if (engine::Object* panel = _timerPanel.get()) {
    panel->SetActive(_chestData->IsTimerActive());
    if (button) {
      button->SetInteractable(awake);
      button->SetDisabledExplanation(kLimitReached);
    }
    // The old countdown is stopped before another starts, so that repeated updates never leave two
    // coroutines writing the same label.
    if (_timerRunning) StopCoroutine(_timerCR);
    _timerRunning = false;
    if (_chestData->IsTimerActive()) {
      _timerRunning = true;
      _timerCR = StartCoroutine(TimerCR());
    }
  }
  if (engine::Object* panel = _readyPanel.get()) panel->SetActive(awake);
  if (_priceText) UpdatePrice();
  // Shows openings left out of the maximum: with Max 5 and 2 opened it reads "3/5".
  if (engine::Label* count = _countText.get())
    count->SetText(std::to_string(row.Max - _chestData->OpenedCount()) + "/" +
                   std::to_string(row.Max));
}

void UIChestBox::UpdatePrice() {
  engine::Label* label = _priceText.get();
  if (!_chestData || !label) return;
  const LootProfile price = _chestData->GetPrice();
  label->SetText(price.Amount > 0 ? std::to_string(price.Amount) +
                                        InlineSprites::GetLootInlineSprite(price.LootId)
                                  : "");
  // An invalid price hides the label and leaves the button as it was.
  label->gameObject().SetActive(price.IsValid());
  if (!price.IsValid()) return;
  if (UIGameButton* button = Button()) {
    Player* player = UIPageKit::ThePlayer();
    // Without a player nothing counts as affordable, so the button is disabled.
    button->SetInteractable(player && player->LootManager().CanAfford(price.LootId, price.Amount));
    button->SetDisabledExplanation(kNotEnoughRubies);
  }
}

engine::Routine UIChestBox::TimerCR() {
  while (_chestData && _chestData->IsTimerActive()) {
    UIPageKit::SetText(_timerText.get(), _chestData->GetTimeBeforeRedeem());
    // The end of the timer is noticed up to about 0.4 s late, as the condition is tested only
    // after each wait.
    co_await engine::WaitForSeconds(kTimerRefresh);
  }
  UIPageKit::SetText(_timerText.get(), "");
  // Cleared before UpdateContent, which would otherwise stop the very coroutine that is calling
  // it.
  _timerRunning = false;
  co_await engine::NextFrame();
  UpdateContent();
}

// The event names a chest by id, so redemptions of other chests are ignored.
void UIChestBox::OnChestRedeemed(const std::string& chestId) {
  if (_chestData && chestId == _chestData->Config().Id) UpdateContent();
}

void UIChestBox::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  // Only a change in the currency of the price can alter whether it is affordable.
  if (_chestData && loot.LootId == _chestData->GetPrice().LootId) UpdatePrice();
}

void UIChestBox::Unsubscribe() {
  // The flag makes a second call harmless, for example when Init was given null and the tile is
  // destroyed later.
  if (!_subscribed || !_chestData) return;
  _subscribed = false;
  _chestData->Events().ChestRedeemedEvent.Remove(this, &UIChestBox::OnChestRedeemed);
  _chestData->ChestUpdatedEvent.Remove(this, &UIChestBox::OnChestUpdated);
  if (Player* player = UIPageKit::ThePlayer())
    player->LootManager().Events().LootUpdatedEvent.Remove(this, &UIChestBox::OnLootUpdated);
}

void UIChestBox::OnDestroy() { Unsubscribe(); }
