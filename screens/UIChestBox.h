/*
 * Declares a tile that is bound to one shared chest by Init and then redraws itself from events.
 * Its parts come in through a plain struct and may be left null. Two flags guard the running
 * state: one for the countdown coroutine, one for the event subscriptions.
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
class UIGameButton;

// An older chest tile: picture, price, timer, openings left and its ready, shadow and ads
// parts, each optional. Complete, and made by nothing.
class UIChestBox final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/ChestBox";
  // Seconds between two refreshes of the remaining time.
  static constexpr float kTimerRefresh = 0.4f;
  static constexpr const char* kLimitReached = "You have reached the limit for now.";
  static constexpr const char* kNotEnoughRubies = "You don't have enough rubies";

  // Without timerPanel no countdown is started, even when timerText is given.
  struct Fields {
    engine::Image* chestImage = nullptr;
    engine::Label* priceText = nullptr;
    engine::Label* timerText = nullptr;
    engine::Label* countText = nullptr;
    engine::Object* timerPanel = nullptr;
    engine::Object* readyPanel = nullptr;
    engine::Image* shadow = nullptr;
    engine::Image* adsIcon = nullptr;
  };
  UIChestBox() = default;
  explicit UIChestBox(const Fields& fields);
  ~UIChestBox() override;

  // Can be called again to bind another chest; null only unbinds.
  UIChestBox& Init(std::shared_ptr<ChestData> chestData);
  void UpdateContent();

  // Looked up on the tile's own object at each call; null when it has no button.
  UIGameButton* Button() const;
  engine::Label* countText() const { return _countText.get(); }
  engine::Label* priceText() const { return _priceText.get(); }
  engine::Image* chestImage() const { return _chestImage.get(); }
  void OnDestroy() override;

 private:
  engine::Routine TimerCR();
  void OnChestRedeemed(const std::string& chestId);
  void OnChestUpdated() { UpdateContent(); }
  // Only the loot id is used; delta and reason are ignored.
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void UpdatePrice();
  void Unsubscribe();

  engine::Ref<engine::Image> _chestImage;
  engine::Ref<engine::Label> _priceText, _timerText, _countText;
  engine::Ref<engine::Object> _timerPanel, _readyPanel;
  engine::Ref<engine::Image> _shadow, _adsIcon;
  // Shared ownership keeps the chest alive until the handlers have been removed from it.
  std::shared_ptr<ChestData> _chestData;
  // Meaningful only while _timerRunning is true.
  engine::Coroutine _timerCR;
  bool _timerRunning = false;
  bool _subscribed = false;
};
