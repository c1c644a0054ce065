#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UILootBar;

// The menu HUD: the coin and ruby counters. It sets itself up on creation.
class UIMenuHudPanel final : public engine::Component {
 public:
  static constexpr const char* kCoin = "lootCoin";
  static constexpr const char* kRuby = "lootRuby";

  UIMenuHudPanel(UILootBar* coinsBar, UILootBar* rubyBar)
      : _coinsBar(coinsBar), _rubyBar(rubyBar) {}

  // Insets a safe-area container of the panel or its children, then starts both counters.
  void Awake() override;

  UILootBar* coinsBar() const { return _coinsBar.get(); }
  UILootBar* rubyBar() const { return _rubyBar.get(); }

 private:
  engine::Ref<UILootBar> _coinsBar;
  engine::Ref<UILootBar> _rubyBar;
};
