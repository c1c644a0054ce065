#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "progression/CurrencyReason.h"

class CharacterEvents;
class Hero;
class HeroData;
struct LootProfile;
class UIGameButton;
class UIStatusBarCharacter;

// The current hero's box on the home panel: the hero's HP bar with its name, the level, and a
// level-up button priced in coins that is disabled, with its reason, while the cards or the coins
// fall short.
class UICurrentHeroBox final : public engine::Component {
 public:
  static constexpr const char* kNeedCards = "You need more cards";
  static constexpr const char* kNeedCoins = "You don't have enough coins";
  static constexpr const char* kCoin = "lootCoin";

  struct Fields {
    UIGameButton* upgradeButton = nullptr;
    UIGameButton* instantHealButton = nullptr;
    engine::Label* upgradePriceText = nullptr;
    engine::Label* levelText = nullptr;
    UIStatusBarCharacter* heroHpBar = nullptr;
  };
  explicit UICurrentHeroBox(const Fields& fields);

  void Init(Hero& hero, CharacterEvents& characterEvents);
  void UpdateUpgradePrice();
  void OnUpgradeButtonClicked();
  // Does nothing.
  void OnInstantHealButtonClicked() {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RegisterEvents();
  void UnRegisterEvents();
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void OnHeroChanged(HeroData* hero);
  void OnHeroHealed(HeroData* hero, int healAmount, bool skipFx);

  engine::Ref<UIGameButton> _upgradeButton;
  engine::Ref<UIGameButton> _instantHealButton;
  engine::Ref<engine::Label> _upgradePriceText;
  engine::Ref<engine::Label> _levelText;
  engine::Ref<UIStatusBarCharacter> _heroHpBar;
  engine::Ref<Hero> _hero;
};
