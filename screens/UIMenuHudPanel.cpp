/*
 * Insets the panel's safe area, then gives each counter that is set the id of its loot.
 */
#include "screens/UIMenuHudPanel.h"

#include "foundation/utils/ScreenFit.h"
#include "screens/UILootBar.h"

void UIMenuHudPanel::Awake() {
  if (auto* safeArea = gameObject().GetComponentInChildren<SafeAreaContainer>()) safeArea->Init();
  if (UILootBar* coins = _coinsBar.get()) coins->Init(kCoin);
  if (UILootBar* rubies = _rubyBar.get()) rubies->Init(kRuby);
}
