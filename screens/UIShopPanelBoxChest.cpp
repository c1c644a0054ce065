/*
 * Draws one chest tile and keeps it current while the chest or the player's loot changes. Init
 * joins the events and draws everything; after that, chest events lead to UpdateContent, and a
 * loot change leads only to UpdatePrice. UpdateContent shows one of two faces, a price or a claim,
 * depending on whether the chest's price is valid. A coroutine rewrites the countdown and calls
 * UpdateContent once more when the time is up. The subscriptions must be dropped before the chest
 * is replaced or the tile destroyed, which Unsubscribe does for both.
 */
#include "screens/UIShopPanelBoxChest.h"

#include <map>

#include "foundation/App.h"
#include "foundation/tables/ChestConfig.h"
#include "foundation/utils/InlineSprites.h"
#include "progression/ChestData.h"
#include "progression/ChestEvents.h"
#include "progression/LootEvents.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "progression/Reward.h"
#include "progression/RewardFactory.h"
#include "progression/RewardFreeCoins.h"
#include "progression/RewardHero.h"
#include "progression/RewardList.h"
#include "progression/RewardLoot.h"
#include "progression/RewardWeapon.h"
#include "screens/UIBadge.h"
#include "screens/UIGameButton.h"
#include "screens/UIPageKit.h"

namespace {

void SetShown(engine::Label* label, bool on) {
  if (label) label->gameObject().SetActive(on);
}

// What one reward adds to the tile's tally.
void Tally(const Reward& reward, std::map<std::string, int64_t>& tally) {
  // The first matching type takes the reward, and other types add nothing. Hero and weapon cards
  // share one key, so 10 of one and 5 of the other show as ×15; free coins likewise join any coin
  // loot.
  if (const auto* loot = dynamic_cast<const RewardLoot*>(&reward))
    tally[loot->LootId()] += loot->LootAmount();
  else if (const auto* coins = dynamic_cast<const RewardFreeCoins*>(&reward))
    tally["lootCoin"] += coins->CoinsAmount;
  else if (const auto* hero = dynamic_cast<const RewardHero*>(&reward))
    tally["cards"] += hero->CardCount;
  else if (const auto* weapon = dynamic_cast<const RewardWeapon*>(&reward))
    tally["cards"] += weapon->CardCount;
}

}  // namespace

UIShopPanelBoxChest::UIShopPanelBoxChest(const Fields& f)
    : _cardAmountText(f.cardAmountText),
      _reward1Text(f.reward1Text),
      _reward2Text(f.reward2Text),
      _priceText(f.priceText),
      _claimText(f.claimText),
      _timerText(f.timerText),
      _productImage(f.productImage),
      _backgroundImage(f.backgroundImage),
      _badge(f.badge) {}

UIShopPanelBoxChest::~UIShopPanelBoxChest() = default;

UIGameButton* UIShopPanelBoxChest::Button() const { return GetComponent<UIGameButton>(); }

UIShopPanelBoxChest& UIShopPanelBoxChest::Init(std::shared_ptr<ChestData> chestData,
                                               const std::string& imagePath) {
  // Has to come before the new chest is stored, because the handlers are removed from the chest
  // held until now.
  Unsubscribe();
  _chestData = std::move(chestData);
  if (!_chestData) return *this;
  _chestData->Events().ChestRedeemedEvent.Add(this, &UIShopPanelBoxChest::OnChestRedeemed);
  _chestData->ChestUpdatedEvent.Add(this, &UIShopPanelBoxChest::OnChestUpdated);
  // Kept so that Unsubscribe can tell whether this same player, and with it the event hubs, still
  // exists.
  _player = engine::Ref<Player>(UIPageKit::ThePlayer());
  if (Player* player = _player.get())
    player->LootManager().Events().LootUpdatedEvent.Add(this, &UIShopPanelBoxChest::OnLootUpdated);
  _subscribed = true;
  if (engine::Image* picture = _productImage.get()) picture->SetSprite(imagePath);
  UpdateContent();
  UpdateRewardText();
  return *this;
}

void UIShopPanelBoxChest::UpdateContent() {
  if (!_chestData) return;
  // A valid price shows the price on a white background. Without one, a ready chest shows the
  // claim text and the badge, also on white, and a chest that is not ready is dimmed.
  const LootProfile price = _chestData->GetPrice();
  const bool valid = price.IsValid();
  const bool ready = _chestData->IsReadyForRedeem();
  UIPageKit::SetText(_claimText.get(), "CLAIM!");
  SetShown(_claimText.get(), !valid && ready);
  UIPageKit::SetText(_priceText.get(), price.Amount > 0
                                           ? std::to_string(price.Amount) +
                                                 InlineSprites::GetLootInlineSprite(price.LootId)
                                           : "");
  SetShown(_priceText.get(), valid);
  if (UIBadge* badge = _badge.get()) badge->SetVisible(!valid && ready, true);
  if (engine::Image* background = _backgroundImage.get())
    background->SetColor(valid || ready ? engine::Color::white() : kDimmed);
  SetShown(_timerText.get(), _chestData->IsTimerActive());
  UpdateTimer();
  UpdatePrice();
  UpdateButton();
}

void UIShopPanelBoxChest::UpdateRewardText() {
  // Cleared first, so a kind of reward that this chest does not hold leaves its label blank.
  UIPageKit::SetText(_cardAmountText.get(), "");
  UIPageKit::SetText(_reward1Text.get(), "");
  UIPageKit::SetText(_reward2Text.get(), "");
  if (!_chestData || !App::IsCreated()) return;
  RewardFactory* factory = App::Instance().RewardFactory();
  if (!factory) return;
  // Rewards made for the text only; a purchase makes its own.
  std::map<std::string, int64_t> tally;
  for (const std::string& rewardId : _chestData->Config().RewardIds) {
    std::unique_ptr<Reward> reward = factory->Create(rewardId);
    if (!reward) continue;
    // A list is opened one level deep: its members are tallied, but a list among them is not
    // opened in turn.
    if (const auto* list = dynamic_cast<const RewardList*>(reward.get())) {
      for (const std::unique_ptr<Reward>& member : list->Rewards)
        if (member) Tally(*member, tally);
    } else {
      Tally(*reward, tally);
    }
  }
  if (auto it = tally.find("cards"); it != tally.end())
    UIPageKit::SetText(_cardAmountText.get(), "×" + std::to_string(it->second));
  if (auto it = tally.find("lootCoin"); it != tally.end())
    UIPageKit::SetText(_reward1Text.get(), InlineSprites::GetInlineSprite(InlineSprites::Coin) +
                                               " " + LootProfile::FormatAmount(it->second));
  if (auto it = tally.find("lootRuby"); it != tally.end())
    UIPageKit::SetText(_reward2Text.get(), InlineSprites::GetInlineSprite(InlineSprites::Ruby) +
                                               " " + LootProfile::FormatAmount(it->second));
}

void UIShopPanelBoxChest::UpdateTimer() {
  // Stopping the old coroutine first keeps at most one countdown running, however often
  // UpdateContent is called.
  if (_timerRunning) StopCoroutine(_timerCR);
  _timerRunning = false;
  if (_chestData && _chestData->IsTimerActive() && gameObject().activeInHierarchy()) {
    _timerRunning = true;
    _timerCR = StartCoroutine(TimerCR());
  }
}

engine::Routine UIShopPanelBoxChest::TimerCR() {
  while (_chestData && _chestData->IsTimerActive()) {
    UIPageKit::SetText(_timerText.get(), _chestData->GetTimeBeforeRedeem());
    co_await engine::WaitForSeconds(kTimerRefresh);
  }
  UIPageKit::SetText(_timerText.get(), "");
  // Cleared before UpdateContent is called below, since UpdateTimer would otherwise stop the very
  // coroutine that is making the call.
  _timerRunning = false;
  co_await engine::NextFrame();
  UpdateContent();
}

// Handles the button for a valid price, and UpdateButton for the lack of one. The two conditions
// exclude each other, so calling both never lets one undo the other.
void UIShopPanelBoxChest::UpdatePrice() {
  if (!_chestData) return;
  const LootProfile price = _chestData->GetPrice();
  UIGameButton* button = Button();
  if (!price.IsValid() || !button) return;
  Player* player = UIPageKit::ThePlayer();
  // Without a player the button is disabled, as nothing can be paid.
  button->SetInteractable(player && player->LootManager().CanAfford(price.LootId, price.Amount));
  button->SetDisabledExplanation(kNotEnoughRubies);
}

void UIShopPanelBoxChest::UpdateButton() {
  if (!_chestData) return;
  UIGameButton* button = Button();
  if (_chestData->GetPrice().IsValid() || !button) return;
  button->SetInteractable(!_chestData->IsSleeping());
  button->SetDisabledExplanation(kComeBackLater);
}

void UIShopPanelBoxChest::OnChestRedeemed(const std::string& chestId) {
  // The event names the redeemed chest, and a tile ignores the ids of others.
  if (_chestData && chestId == _chestData->Config().Id) UpdateContent();
}

void UIShopPanelBoxChest::OnChestUpdated() { UpdateContent(); }

void UIShopPanelBoxChest::OnLootUpdated(const LootProfile& loot, int, CurrencyReason) {
  // Only a change in the currency of the price can alter whether it is affordable, so other loot
  // is ignored.
  if (_chestData && loot.LootId == _chestData->GetPrice().LootId) UpdatePrice();
}

void UIShopPanelBoxChest::Unsubscribe() {
  // The flag makes a second call harmless, for instance OnDestroy after an Init that was given no
  // chest.
  if (!_subscribed || !_chestData) return;
  _subscribed = false;
  // The tile shares ownership of the chest data, so this event can be reached even after the
  // player is gone.
  _chestData->ChestUpdatedEvent.Remove(this, &UIShopPanelBoxChest::OnChestUpdated);
  // The chest hub and the loot hub belong to the player's managers: a save reset destroys the
  // player before this box, and then there is nothing to remove from (a destroyed box's member
  // handlers are skipped anyway).
  Player* player = _player.get();
  if (!player) return;
  _chestData->Events().ChestRedeemedEvent.Remove(this, &UIShopPanelBoxChest::OnChestRedeemed);
  player->LootManager().Events().LootUpdatedEvent.Remove(this, &UIShopPanelBoxChest::OnLootUpdated);
}

void UIShopPanelBoxChest::OnDestroy() { Unsubscribe(); }
