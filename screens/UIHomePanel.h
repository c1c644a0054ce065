#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "progression/CurrencyReason.h"
#include "screens/UIMenu.h"

class HeroData;
class PlayerLevelManager;
class Reward;
class UIBadge;
class UICurrentHeroBox;
class UIGameHUD;
class UIGameButton;
class UIRewardPanel;
class UIShopPanel;
class UIWorldSelector;
class WorldRenderer;
struct LootProfile;

// The main menu: the world carousel with the hero, the loot bars, the hero box, the keys bar and
// the play button, whose picture, price and enabled state follow the selected world (an unlocked
// world starts a battle, the next locked one is bought, a farther one stays disabled), and the
// buttons to the heroes, weapons and shop pages and the settings, with their badges. The play
// flow readies the battle controller and pops the panel; its pop animation is the transition
// into battle, which starts the battle and hands the screen to the battle panel. A page or
// popup the scene does not have is left out: its button does nothing.
class UIHomePanel final : public UIMenu {
 public:
  static constexpr const char* kPlayButton = "play_button";
  static constexpr const char* kLockOn = "UI_lock_on";
  static constexpr const char* kLockOff = "UI_lock_off";
  static constexpr const char* kNeedMissions = "You need to complete the missions first!";
  static constexpr const char* kNeedPreviousWorlds = "You must unlock previous worlds";
  static constexpr const char* kNotReady = "GameController should be ready to start a game!!";
  static constexpr float kFadeDuration = 0.4f;
  static constexpr float kKeysTimerWait = 0.4f;
  static constexpr float kTransitionWait = 0.1f;
  static constexpr float kSlide = 0.25f;
  static constexpr float kHeroBoxScale = 0.85f;

  struct Fields {
    UIGameButton* playButton = nullptr;
    UIGameButton* settingsButton = nullptr;
    UIGameButton* heroButton = nullptr;
    UIGameButton* weaponButton = nullptr;
    UIGameButton* shopButton = nullptr;
    UIBadge* weaponBadgeUpgrade = nullptr;
    UIBadge* weaponBadgeNew = nullptr;
    UIBadge* heroBadgeUpgrade = nullptr;
    UIBadge* heroBadgeNew = nullptr;
    UIBadge* shopBadge = nullptr;
    UIMenu* weaponsPanel = nullptr;
    UIShopPanel* shopPanel = nullptr;
    UIMenu* settingsPanel = nullptr;
    UIMenu* heroesPanel = nullptr;
    UIWorldSelector* worldSelector = nullptr;
    engine::Object* gamePanel = nullptr;
    UIGameHUD* gameHud = nullptr;
    UICurrentHeroBox* heroBox = nullptr;
    engine::RectTransform* bottomMenu = nullptr;
    engine::RectTransform* heroHpBar = nullptr;
    engine::RectTransform* heroHpBarTarget = nullptr;
    engine::Canvas* canvas = nullptr;
    WorldRenderer* worldRenderer = nullptr;
    engine::Label* playButtonPriceText = nullptr;
    engine::Image* playButtonImage = nullptr;
    engine::Image* playButtonFadeImage = nullptr;
    engine::Slider* keySlider = nullptr;
    engine::Label* keyCounterText = nullptr;
    engine::Label* keyTimerText = nullptr;
  };
  UIHomePanel() = default;
  explicit UIHomePanel(const Fields& fields);
  ~UIHomePanel() override;

  // "UI/" + the picture's name.
  static std::string PlayImage(const char* name) { return std::string("UI/") + name; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnPlayButtonClicked();
  void UpdateWeaponBadge();
  void UpdateHeroBadge();
  void UpdateShopBadge();
  void UpdateLootKeys();
  void UpdateWorldPrice(const std::string& worldId);
  void UpdateUnlockButton();
  void OnWorldSelected(const std::string& worldId);
  std::string GetPlayImagePath(bool isCurrentWorldUnlocked) const;
  void UpdatePlayButtonImage(bool isCurrentWorldUnlocked);
  void OnWorldUnlocked(const std::string& worldId);
  void OnLootUpdated(const LootProfile& loot, int deltaAmount, CurrencyReason reason);
  void OnInAppPurchaseDone(Reward* reward, const std::string& product);
  void OnRemoteRewardReceived(Reward* reward);
  void OnHeroesButtonClicked();
  void OnWeaponButtonClicked();
  void OnShopButtonClicked();
  void OnSettingsButtonClicked();

  engine::Routine PopAnimationCR() override;
  void OnFocusGaining() override;
  void OnFocusGained() override;
  void OnFocusLost() override;

  bool playButtonTweenRunning() const;

 private:
  engine::Routine UpdateKeysTimerCR();
  void RegisterEvents();
  void UnRegisterEvents();
  void OnWeaponEvent(const std::string&) { UpdateWeaponBadge(); }
  void OnHeroEvent(HeroData*) { UpdateHeroBadge(); }
  void OnNewHeroSeen() { UpdateHeroBadge(); }
  void ShowReward(Reward* reward);
  void SetKeysShown(bool shown);

  engine::Ref<UIGameButton> _playButton;
  engine::Ref<UIGameButton> _settingsButton;
  engine::Ref<UIGameButton> _heroButton;
  engine::Ref<UIGameButton> _weaponButton;
  engine::Ref<UIGameButton> _shopButton;
  engine::Ref<UIBadge> _weaponBadgeUpgrade;
  engine::Ref<UIBadge> _weaponBadgeNew;
  engine::Ref<UIBadge> _heroBadgeUpgrade;
  engine::Ref<UIBadge> _heroBadgeNew;
  engine::Ref<UIBadge> _shopBadge;
  engine::Ref<UIMenu> _weaponsPanel;
  engine::Ref<UIShopPanel> _shopPanel;
  engine::Ref<UIMenu> _settingsPanel;
  engine::Ref<UIMenu> _heroesPanel;
  engine::Ref<UIWorldSelector> _worldSelector;
  engine::Ref<engine::Object> _gamePanel;
  engine::Ref<UIGameHUD> _gameHud;
  engine::Ref<UICurrentHeroBox> _heroBox;
  engine::Ref<engine::RectTransform> _bottomMenu;
  engine::Ref<engine::RectTransform> _heroHpBar;
  engine::Ref<engine::RectTransform> _heroHpBarTarget;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<WorldRenderer> _worldRenderer;
  engine::Ref<engine::Label> _playButtonPriceText;
  engine::Ref<engine::Image> _playButtonImage;
  engine::Ref<engine::Image> _playButtonFadeImage;
  engine::Ref<engine::Slider> _keySlider;
  engine::Ref<engine::Label> _keyCounterText;
  engine::Ref<engine::Label> _keyTimerText;

  engine::Ref<UIRewardPanel> _rewardPopup;
  PlayerLevelManager* _levelManager = nullptr;
  engine::SequencePtr _playButtonTween;
  bool _isFirstPlayTween = true;
  bool _registered = false;
};
