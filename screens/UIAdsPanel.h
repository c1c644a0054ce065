#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "screens/UIMenuPopup.h"

class UIGameButton;

// The offer of a video advertisement for coins and rubies. It shows only until the player first
// agrees: from then on (stored under "AdsWatchedKey", so also after a restart) an offer runs the
// caller's action at once. Playing the advertisement and paying are the caller's business.
class UIAdsPanel final : public UIMenuPopup {
 public:
  static constexpr const char* AdsWatchedKey = "AdsWatchedKey";

  struct Fields {
    UIGameButton* closeButton = nullptr;
    UIGameButton* watchAdsButton = nullptr;
    engine::Label* reward1Text = nullptr;  // coins
    engine::Label* reward2Text = nullptr;  // rubies
  };
  UIAdsPanel() = default;
  explicit UIAdsPanel(const Fields& fields)
      : _closeButton(fields.closeButton),
        _watchAdsButton(fields.watchAdsButton),
        _reward1Text(fields.reward1Text),
        _reward2Text(fields.reward2Text) {}

  // A new popup from "UI/AdsPanel" under the application canvas, not shown; null when the
  // template is missing.
  static UIAdsPanel* Create();

  void Awake() override;
  void ShowAds(std::function<void()> watchAd, int coins, int rubies);
  void OnWatchAdButtonClicked();

 private:
  engine::Ref<UIGameButton> _closeButton;
  engine::Ref<UIGameButton> _watchAdsButton;
  engine::Ref<engine::Label> _reward1Text;
  engine::Ref<engine::Label> _reward2Text;
  std::function<void()> _watchAd;
};
