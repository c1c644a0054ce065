/*
 * Declares the shop's chest tile, a component that shows a chest and follows its events from Init
 * until OnDestroy. It holds the chest by shared ownership but the player only by a Ref, so the
 * player can go first. The public update methods can be repeated, as they redraw from the chest's
 * present state.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/tables/LootProfile.h"
#include "progression/CurrencyReason.h"

class ChestData;
class Player;
class UIBadge;
class UIGameButton;

// A chest of the shop: its picture, what it holds (cards, coins, rubies), its price or its
// claim and timer. Its own button buys it; the page decides what a press does.
class UIShopPanelBoxChest final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/ShopChestBox";
  // Seconds between two rewrites of the countdown text, so the text can trail the real time by
  // about that much.
  static constexpr float kTimerRefresh = 0.4f;
  static constexpr const char* kNotEnoughRubies = "You don't have enough rubies";
  static constexpr const char* kComeBackLater = "Come back later!";
  static constexpr engine::Color kDimmed{0.8f, 0.8f, 0.8f, 0.8f};

  // A part left null is skipped when the tile is drawn.
  struct Fields {
    engine::Label* cardAmountText = nullptr;
    engine::Label* reward1Text = nullptr;
    engine::Label* reward2Text = nullptr;
    engine::Label* priceText = nullptr;
    engine::Label* claimText = nullptr;
    engine::Label* timerText = nullptr;
    engine::Image* productImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    UIBadge* badge = nullptr;
  };
  UIShopPanelBoxChest() = default;
  explicit UIShopPanelBoxChest(const Fields& fields);
  ~UIShopPanelBoxChest() override;

  // May be called again with another chest; a null chest leaves the tile unsubscribed and its
  // labels and picture as they were.
  UIShopPanelBoxChest& Init(std::shared_ptr<ChestData> chestData, const std::string& imagePath);
  void UpdateContent();
  // Once, from Init: the tally of the chest's rewards.
  void UpdateRewardText();
  void UpdateTimer();
  void UpdatePrice();
  void UpdateButton();

  UIGameButton* Button() const;
  ChestData* chestData() const { return _chestData.get(); }
  engine::Label* cardAmountText() const { return _cardAmountText.get(); }
  engine::Label* reward1Text() const { return _reward1Text.get(); }
  engine::Label* reward2Text() const { return _reward2Text.get(); }
  engine::Label* priceText() const { return _priceText.get(); }
  engine::Image* productImage() const { return _productImage.get(); }
  engine::Image* backgroundImage() const { return _backgroundImage.get(); }

  void OnDestroy() override;

 private:
  engine::Routine TimerCR();
  void OnChestRedeemed(const std::string& chestId);
  void OnChestUpdated();
  // The handler looks only at which loot changed, not at delta or reason.
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void Unsubscribe();

  engine::Ref<engine::Label> _cardAmountText, _reward1Text, _reward2Text, _priceText, _claimText,
      _timerText;
  engine::Ref<engine::Image> _productImage, _backgroundImage;
  engine::Ref<UIBadge> _badge;
  std::shared_ptr<ChestData> _chestData;
  // Meaningful only while _timerRunning is true; UpdateTimer tests that flag before it stops the
  // coroutine.
  engine::Coroutine _timerCR;
  bool _timerRunning = false;
  // True from a completed subscription in Init until Unsubscribe, so handlers are not removed
  // twice.
  bool _subscribed = false;
  engine::Ref<Player> _player;
};
