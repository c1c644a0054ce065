#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "progression/HeroData.h"

class UIGameButton;

// The current hero's card at the top of the heroes page: maximum HP and level, shown again on
// every hero level-up.
class HeroBoxCard final : public engine::Component {
 public:
  struct Fields {
    engine::Label* heroHPText = nullptr;
    engine::Label* heroLevelText = nullptr;
  };
  HeroBoxCard() = default;
  explicit HeroBoxCard(const Fields& fields);

  HeroBoxCard& Init(std::unique_ptr<::HeroData> heroData);
  void SetHP(int hp);
  void SetLevel(int level);

  ::HeroData* HeroData() const { return _hero.get(); }
  UIGameButton* button() const;
  void OnDestroy() override;

 private:
  void ShowStats();
  void OnHeroLevelUp(::HeroData* hero);
  void Listen(bool on);

  engine::Ref<engine::Label> _heroHPText, _heroLevelText;
  std::unique_ptr<::HeroData> _hero;
  bool _listening = false;
};
