#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "screens/MenuEvents.h"
#include "screens/UIMenuStack.h"
#include "tests/screens/ScreensFixture.h"

// The game booted into "Game" with a page or panel template placed under the canvas; taps go
// to an object's centre the way a finger would, and the text overlay's requests are recorded.
class PagesFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    menuEvents().TextOverlayRequestedEvent.Add(
        [this](const std::string& text, engine::Vec3) { overlays.push_back(text); });
  }

  template <class T>
  T* Place(std::string_view path) {
    engine::Object* o = engine::Resources::Instantiate(path, &canvasObject());
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Press in one frame, release in the next, at the object's centre; false without a laid-out
  // rect.
  bool TapObject(engine::Object& o) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::UiEventSystem::Get().UpdateLayout();
    if (!rt->isLaidOut()) return false;
    driver.Tap(rt->canvasMatrix().Apply(rt->rect().center()));
    return true;
  }

  // Steps until the stack has settled (every push and pop animation done).
  void Settle() { driver.Step(40); }

  void SetCoins(int coins) {
    PlayerLootManager& loot = player().LootManager();
    const int held = loot.GetLoot("lootCoin").Amount();
    if (held > coins) loot.TryExpense("lootCoin", held - coins, CurrencyReason::unknown);
    if (held < coins) loot.Add("lootCoin", coins - held, CurrencyReason::unknown);
  }

  UIMenuStack& stack() { return UIMenuStack::Instance(); }

  std::vector<std::string> overlays;
};
