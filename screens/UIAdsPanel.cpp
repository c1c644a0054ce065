/*
 * Asks for agreement to an advertisement and holds the caller's action until the answer. ShowAds
 * either runs the action directly or stores it and shows the popup; the watch button records the
 * agreement and runs what was stored. Closing the popup records nothing, so the next offer shows
 * it again.
 */
#include "screens/UIAdsPanel.h"

#include <string>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "foundation/utils/Extensions.h"
#include "screens/UIAppCanvas.h"
#include "screens/UIGameButton.h"

UIAdsPanel* UIAdsPanel::Create() {
  engine::Object* o = engine::Resources::Instantiate("UI/AdsPanel", UIAppCanvas::CanvasObject());
  return o ? o->GetComponent<UIAdsPanel>() : nullptr;
}

void UIAdsPanel::Awake() {
  UIMenuPopup::Awake();
  if (UIGameButton* b = _closeButton.get()) {
    Extensions::OnClick(*b, static_cast<UIMenu*>(this), &UIMenu::Hide);
    b->ActivateOnBackKey();
  }
  if (UIGameButton* b = _watchAdsButton.get())
    Extensions::OnClick(*b, this, &UIAdsPanel::OnWatchAdButtonClicked);
}

void UIAdsPanel::ShowAds(std::function<void()> watchAd, int coins, int rubies) {
  // With 50 coins the label reads "50 <sprite=3>", the tag standing for an inline picture.
  if (engine::Label* l = _reward1Text.get()) l->SetText(std::to_string(coins) + " <sprite=3>");
  if (engine::Label* l = _reward2Text.get()) l->SetText(std::to_string(rubies) + " <sprite=2>");
  if (engine::Settings().GetInt(AdsWatchedKey, 0) != 0) {
    if (watchAd) watchAd();
    return;
  }
  _watchAd = std::move(watchAd);
  Show();
}

void UIAdsPanel::OnWatchAdButtonClicked() {
  // Hidden before the action runs, so that an offer made by the action is not closed again.
  Hide();
  engine::StoredSettings& settings = engine::Settings();
  settings.SetInt(AdsWatchedKey, 1);
  // The agreement holds across restarts.
  settings.Save();
  if (_watchAd) {
    // A copy: the action may offer again and replace it.
    std::function<void()> action = _watchAd;
    action();
  }
}
