#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "screens/UIMenuPopup.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine
class GameOverContinueManager;
class UIGameButton;

// The offer made when the hero dies: for ten seconds (the bar runs from full to empty) the player
// may pay rubies to bring the hero back, or skip. The popup closes itself when the offer is
// accepted or declined, by a button or by the offer's own timer; the buttons act only while the
// offer is open.
class UIMenuGameOverContinue final : public UIMenuPopup {
 public:
  static constexpr const char* kTemplate = "UI/GameOverContinue";
  static constexpr const char* kPriceFormat = "{0}{1} CONTINUE";
  static constexpr int kHealPercent = 25;
  static constexpr const char* kNotEnoughRubies = "You don't have enough rubies";

  struct Fields {
    UIGameButton* purchaseContinueButton = nullptr;
    UIGameButton* skipContinueButton = nullptr;
    engine::Slider* progressBar = nullptr;
    engine::Label* priceText = nullptr;
    engine::Label* descriptionText = nullptr;
  };
  UIMenuGameOverContinue() = default;
  explicit UIMenuGameOverContinue(const Fields& fields);

  void Init(GameOverContinueManager* gameOverManager);

  void Awake() override;
  void OnPush() override;
  void OnPop() override;
  void OnDestroy() override;

  void OnPurchaseContinueButton();
  void OnSkipContinueButton();
  void OnOfferAccepted();
  void OnOfferDeclined();
  void EndTween();

  GameOverContinueManager* gameOverManager() const { return _gameOverManager.get(); }
  bool isOfferShown() const { return _progressBarTween != nullptr; }
  UIGameButton* purchaseContinueButton() const { return _purchaseContinueButton.get(); }
  UIGameButton* skipContinueButton() const { return _skipContinueButton.get(); }
  engine::Slider* progressBar() const { return _progressBar.get(); }
  engine::Label* priceText() const { return _priceText.get(); }
  engine::Label* descriptionText() const { return _descriptionText.get(); }

 private:
  void Unsubscribe();

  engine::Ref<UIGameButton> _purchaseContinueButton;
  engine::Ref<UIGameButton> _skipContinueButton;
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Label> _priceText;
  engine::Ref<engine::Label> _descriptionText;
  engine::TweenPtr _progressBarTween;
  engine::Ref<GameOverContinueManager> _gameOverManager;
  // The manager whose events this popup hears, so a manager swapped meanwhile is still left.
  engine::Ref<GameOverContinueManager> _subscribed;
  // The offer closed and the popup asked to go; a later accept or decline pops nothing more.
  bool _closing = false;
};
