#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMenu.h"

namespace engine {
class ParticleSystem;
}
class Reward;
class UIGameButton;

// One reward shown full screen: a closed box pops up and shrinks away, a white flash, then the
// reward's picture over turning rays and particles with its title, its kind, the card count
// counting up and an invitation to tap. A tap (or the back key) during the box animation jumps
// to the reveal; a tap after it closes the panel.
class UIRewardPanel final : public UIMenu {
 public:
  static constexpr const char* kTemplate = "UI/RewardsPanel";
  static constexpr const char* kFullScreenEffects = "FullScreenEffects";
  static constexpr const char* kPicturePrefix = "UI/UI_reward_";
  // The background when the reward unlocked something, and otherwise.
  static constexpr const char* kUnlockedFrom = "#00AC9EFF";
  static constexpr const char* kUnlockedTo = "#08C8FFFF";
  static constexpr const char* kRegularFrom = "#E99100FF";
  static constexpr const char* kRegularTo = "#FBD123FF";

  struct Fields {
    engine::Label* titleText = nullptr;
    engine::Label* itemText = nullptr;
    engine::Label* amountText = nullptr;
    engine::Image* itemImage = nullptr;
    UIGameButton* buttonClose = nullptr;
    engine::Object* tapToContinueLabel = nullptr;
    engine::RectTransform* rayImage = nullptr;
    engine::RectTransform* fxPivot = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::RectTransform* rewardBoxTransform = nullptr;
    engine::RectTransform* rewardBoxHiddenTransform = nullptr;
    engine::Image* cardBackgroundGradient = nullptr;
    engine::Image* backgroundGradient = nullptr;
  };
  UIRewardPanel() = default;
  explicit UIRewardPanel(const Fields& fields);

  // A new panel from the template under the scene's UIAppCanvas, inactive until shown.
  static UIRewardPanel* Create();

  // Fills the panel for the reward, pushes it (not when it has nothing to show for the reward's
  // kind, or refills it in place when it is on the stack already) and starts the box animation.
  // setColor, when given, hears the two background colours. Returns whether the panel is (still)
  // on the stack, so a queue knows whether it will get the focus back.
  bool Show(const Reward& reward, std::function<void(engine::Color, engine::Color)> setColor = {});

  // Base creation step; binds the close button and the back key; finds the flash image.
  void Awake() override;
  void OnPop() override;

  void OnCloseButtonClicked();

  bool isOnStack() const { return _onStack; }
  bool isRevealed() const;
  int cardCountTarget() const { return _cardCountTarget; }
  engine::Label* titleText() const { return _titleText.get(); }
  engine::Label* itemText() const { return _itemText.get(); }
  engine::Label* amountText() const { return _amountText.get(); }
  engine::Image* itemImage() const { return _itemImage.get(); }
  engine::Image* cardBackgroundGradient() const { return _cardBackgroundGradient.get(); }
  engine::Image* backgroundGradient() const { return _backgroundGradient.get(); }
  engine::ParticleSystem* particles() const { return _particles.get(); }
  UIGameButton* buttonClose() const { return _buttonClose.get(); }
  const engine::TweenPtr& rayTweener() const { return _rayTweener; }

 private:
  void StartHiddenBoxPart1();
  void StartHiddenBoxPart2();
  void Reveal();
  void SetCardColors(const char* from, const char* to, const char* shade);

  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _itemText;
  engine::Ref<engine::Label> _amountText;
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<UIGameButton> _buttonClose;
  engine::Ref<engine::Object> _tapToContinueLabel;
  engine::Ref<engine::RectTransform> _rayImage;
  engine::Ref<engine::RectTransform> _fxPivot;
  engine::Ref<engine::ParticleSystem> _particles;
  engine::Ref<engine::RectTransform> _rewardBoxTransform;
  engine::Ref<engine::RectTransform> _rewardBoxHiddenTransform;
  engine::Ref<engine::Image> _fullScreenImage;
  engine::Ref<engine::Image> _cardBackgroundGradient;
  engine::Ref<engine::Image> _backgroundGradient;
  engine::Color _titleShade;
  int _cardCountTarget = 0;
  engine::TweenPtr _rewardHiddenBoxTweenPart1;
  engine::TweenPtr _rewardHiddenBoxTweenPart2;
  engine::TweenPtr _rayTweener;
  bool _onStack = false;
};
