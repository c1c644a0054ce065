/*
 * Declares a box that refers to its widgets but owns its hero view. Init supplies the hero,
 * Refresh redraws from it, and the getters expose widgets and hero to the page. Refresh may be
 * called before Init: without a hero each of its parts returns at once.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/tables/LootProfile.h"
#include "progression/CurrencyReason.h"
#include "progression/HeroData.h"

class UIBadge;
class UIGameButton;

// One hero on the heroes page: picture, name, maximum HP, level, card progress and badges.
// It keeps its own view of the hero.
class UIHeroesPanelBox final : public engine::Component {
 public:
  static constexpr const char* kTemplate = "UI/HeroBox";

  // Pointers default to null; drawing skips a missing image, slider or badge.
  struct Fields {
    engine::Label* titleLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* cardProgressText = nullptr;
    engine::Image* heroImage = nullptr;
    engine::Slider* cardSlider = nullptr;
    UIBadge* upgradeBadge = nullptr;
    UIBadge* newBadge = nullptr;
  };
  UIHeroesPanelBox() = default;
  explicit UIHeroesPanelBox(const Fields& fields);

  // isSelected is not read.
  UIHeroesPanelBox& Init(std::unique_ptr<::HeroData> heroData, bool isSelected);
  void Refresh();
  // Selection has no look of its own here: both calls are accepted and change nothing.
  void Select() {}
  void Unselect() {}
  bool IsUnlocked() const;
  // Tests cards and coins but not the level cap, which IsUpgradeBadgeVisible adds together with
  // the unlock test.
  bool CanAffordUpgrade() const;
  bool IsUpgradeBadgeVisible() const;

  ::HeroData* HeroData() const { return _hero.get(); }
  // Looked up on the box's own object at each call, not stored; the page treats a null result as a
  // box without a click.
  UIGameButton* button() const;
  engine::Label* hpLabel() const { return _hpLabel.get(); }
  engine::Label* levelLabel() const { return _levelLabel.get(); }
  engine::Label* titleLabel() const { return _titleLabel.get(); }
  engine::Label* cardProgressText() const { return _cardProgressText.get(); }
  engine::Image* heroImage() const { return _heroImage.get(); }
  engine::Slider* cardSlider() const { return _cardSlider.get(); }
  UIBadge* upgradeBadge() const { return _upgradeBadge.get(); }
  UIBadge* newBadge() const { return _newBadge.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshStats();
  void RefreshCardProgress();
  void RefreshBadges();
  void OnHeroLevelUp(::HeroData* hero);
  void OnLootUpdated(const LootProfile& loot, int delta, CurrencyReason reason);
  void ListenLoot(bool on);
  void ListenLevelUp(bool on);

  engine::Ref<engine::Label> _titleLabel, _hpLabel, _levelLabel, _cardProgressText;
  engine::Ref<engine::Image> _heroImage;
  engine::Ref<engine::Slider> _cardSlider;
  engine::Ref<UIBadge> _upgradeBadge, _newBadge;
  // Owned here and replaced by Init, so a pointer from HeroData() must not be kept across it.
  std::unique_ptr<::HeroData> _hero;
  // One flag per subscription, because the two start and end at different moments.
  bool _lootListening = false;
  bool _levelUpListening = false;
};
