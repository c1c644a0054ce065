/*
 * Wires the screens into the engine in two stages. Templates, the battle panel adapters and the
 * account opener are registered at once, while the three named steps and the scene are only stored
 * as functions to be run later. The steps use App::Instance(), so their bodies belong inside the
 * functions and not in the direct part.
 */
#include "screens/ScreensRegistration.h"

#include "engine/core/Composition.h"
#include "foundation/App.h"
#include "foundation/Universe.h"
#include "screens/CommonFXManager.h"
#include "screens/GameMusicManager.h"
#include "screens/MenuEvents.h"
#include "screens/ScreensBattleEffects.h"
#include "screens/ScreensBattleFloatingTexts.h"
#include "screens/ScreensBattleScreens.h"
#include "screens/ScreensBattleSeam.h"
#include "screens/UIMenuSettingsPanel.h"
#include "screens/templates/BattlePanelTemplates.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/HomeTemplates.h"
#include "screens/templates/MenuTemplates.h"
#include "screens/templates/PageTemplates.h"
#include "screens/templates/RewardTemplates.h"
#include "screens/templates/ScreenTemplates.h"
#include "screens/templates/ShopTemplates.h"
#include "shell/account/AccountDialog.h"

void RegisterScreens(engine::Engine& engine) {
  ScreenTemplates::RegisterScreenContent();
  RewardTemplates::Register();
  BattleTemplates::Register();
  PageTemplates::RegisterPageTemplates();
  ShopTemplates::RegisterShopTemplates();
  MenuTemplates::Register();
  HomeTemplates::Register();
  BattlePanelTemplates::Register();
  InstallBattleScreensSeam();
  // The link between the settings panel and the account dialog is made here, through a callback.
  UIMenuSettingsPanel::SetAccountPanelOpener([] { AccountDialog::OpenDialog(); });

  engine::Composition& steps = engine.Service<engine::Composition>();
  steps.Register("MenuEvents", [] {
    // The pointer carries its own deleter, so the delete is compiled here, where MenuEvents is a
    // complete type.
    App::Instance().SetMenuEvents(
        MenuEventsPtr(new MenuEvents(), [](MenuEvents* events) { delete events; }));
  });
  steps.Register("GameMusicManager", [] {
    App& app = App::Instance();
    GameMusicManager& music = GameMusicManager::Instance();
    // Placed under App's object so that the music belongs to the root and not to a scene.
    music.gameObject().SetParent(&app.gameObject());
    app.Events().MainMenuRequestedEvent.Add(&music, &GameMusicManager::PlayMusicMenu);
  });
  steps.Register("CommonFXManager", [] {
    App& app = App::Instance();
    // The weapon table is loaded by now.
    ScreenTemplates::RegisterWeaponAttackClips();
    // Without a player no common effects are made, and the application canvas then adds no menu
    // sounds either.
    if (Player* player = app.Player()) {
      CommonFXManager* fx = app.gameObject().AddComponent<CommonFXManager>();
      app.SetFXManager(engine::Ref<CommonFXManager>(&fx->Setup(*player)));
    }
  });

  // The menu canvas of this scene makes sure the root exists.
  engine.RegisterScene("Game", [] {
    // The root and the three battle adapters come before BuildGameScene, so that objects waking
    // during the build can already use them. They are set anew at each load of the scene.
    Universe::Create();
    BattleScreens::Set(std::make_unique<ScreensBattleScreens>());
    BattleEffects::Set(std::make_unique<ScreensBattleEffects>());
    BattleFloatingTexts::Set(std::make_unique<ScreensBattleFloatingTexts>());
    ScreenTemplates::BuildGameScene();
    // With its menu the scene holds the battle's panels already (the home panel hands over to
    // them); the bare canvas gets them here.
    if (!HomeTemplates::BuildsMenu()) BattlePanelTemplates::AddToGameScene();
  });
}
