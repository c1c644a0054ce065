// The debug menu and the battle's debug text: they act only while the developer's tools are on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "progression/PlayerLootManager.h"
#include "progression/PlayerWeaponManager.h"
#include "progression/WeaponData.h"
#include "screens/DebugHUD.h"
#include "screens/DebugTools.h"
#include "screens/UIGameHUD.h"
#include "screens/UIMenuCheat.h"
#include "screens/UIMenuStack.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class DebugMenu : public ScreensFixture {
 protected:
  UIMenuCheat* Make() {
    engine::Object* o =
        engine::Resources::Instantiate(BattlePanelTemplates::kMenuCheat, &canvasObject());
    EXPECT_NE(o, nullptr);
    o->SetActive(false);
    return o ? o->GetComponent<UIMenuCheat>() : nullptr;
  }
  bool Tap(const std::string& button) {
    return ui.Tap("Canvas/MenuCheat(Clone)/MainContainer/" + button);
  }
  int Amount(const char* loot) { return player().LootManager().GetLoot(loot).Amount(); }
  UIMenu* Top() { return UIMenuStack::Instance().Peek(); }
};

// Coins twice: 9999 each, the second cut by the cap of 999999; rubies 100; the debug-text
// button flips its flag and its label; a close after these only pops.
TEST_F(DebugMenu, CurrencyAndTheDebugTextFlagNeedNoReload) {
  DebugTools::SetEnabled(true);
  UIMenuCheat* menu = Make();
  ASSERT_TRUE(menu->Open());
  driver.Step(15);
  player().LootManager().Add("lootCoin", 985000 - Amount("lootCoin"), CurrencyReason::unknown);
  const int rubies = Amount("lootRuby");

  ASSERT_TRUE(Tap("AddCoins"));
  EXPECT_EQ(Amount("lootCoin"), 994999);
  ASSERT_TRUE(Tap("AddCoins"));
  EXPECT_EQ(Amount("lootCoin"), 999999);
  ASSERT_TRUE(Tap("AddRubies"));
  EXPECT_EQ(Amount("lootRuby"), rubies + 100);

  EXPECT_EQ(menu->buttonDebugHUDLabel()->text(), "SHOW DEBUG HUD");
  ASSERT_TRUE(Tap("DebugHUD"));
  EXPECT_TRUE(UIMenuCheat::ShowDebugHUD());
  EXPECT_EQ(menu->buttonDebugHUDLabel()->text(), "HIDE DEBUG HUD");
  ASSERT_TRUE(Tap("DebugHUD"));
  EXPECT_FALSE(UIMenuCheat::ShowDebugHUD());
  EXPECT_EQ(menu->buttonDebugHUDLabel()->text(), "SHOW DEBUG HUD");
  EXPECT_FALSE(menu->mustReloadMenu());

  engine::Ref<UIAppCanvas> before(canvas);
  ui.Back();
  EXPECT_EQ(Top(), nullptr);
  driver.Step(20);
  EXPECT_NE(before.get(), nullptr) << "no reload";
  EXPECT_FALSE(menu->gameObject().activeSelf());
}

// Cards change what the built menus show: the close reloads the scene "Game" instead of popping.
TEST_F(DebugMenu, ACloseAfterCardsReloadsTheGameScene) {
  DebugTools::SetEnabled(true);
  UIMenuCheat* menu = Make();
  ASSERT_TRUE(menu->Open());
  driver.Step(15);
  const int cards = player().WeaponManager().GetWeapon("weapon03")->Profile.CardCollectedCount;
  ASSERT_TRUE(Tap("AddWeaponsCards"));
  EXPECT_EQ(player().WeaponManager().GetWeapon("weapon03")->Profile.CardCollectedCount, cards + 1);
  EXPECT_TRUE(menu->mustReloadMenu());
  engine::Ref<UIAppCanvas> before(canvas);
  ASSERT_TRUE(Tap("CloseButton"));
  ASSERT_TRUE(driver.RunUntil([&] { return before.get() == nullptr; }, 10));
  driver.Step(2);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_NE(engine::Object::FindObjectOfType<UIAppCanvas>(), nullptr);
}

// With the tools off the menu is never pushed and its commands do nothing; the debug text stays
// hidden whatever the flag says.
TEST_F(DebugMenu, WithTheToolsOffNothingActs) {
  ASSERT_FALSE(DebugTools::Enabled());
  UIMenuCheat* menu = Make();
  EXPECT_FALSE(menu->Open());
  EXPECT_EQ(Top(), nullptr);
  const int rubies = Amount("lootRuby");
  menu->OnAddLootRubies();
  menu->OnDebugHUD();
  EXPECT_EQ(Amount("lootRuby"), rubies);
  EXPECT_FALSE(UIMenuCheat::ShowDebugHUD());

  // Pushed by another way all the same: it takes itself off at once.
  menu->Show();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_TRUE(log->Contains("Failed to open the debug menu: the developer's tools are off"));

  UIMenuCheat::SetShowDebugHUD(true);
  engine::Object* off =
      engine::Resources::Instantiate(BattlePanelTemplates::kBattlePanel, &canvasObject());
  EXPECT_FALSE(off->GetComponentInChildren<DebugHUD>(true)->gameObject().activeSelf());
  DebugTools::SetEnabled(true);
  engine::Object* on =
      engine::Resources::Instantiate(BattlePanelTemplates::kBattlePanel, &canvasObject());
  EXPECT_TRUE(on->GetComponentInChildren<DebugHUD>(true)->gameObject().activeSelf());
}

}  // namespace
