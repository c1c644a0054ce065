#include "screens/UIAppCanvas.h"

#include "engine/core/Input.h"
#include "foundation/App.h"
#include "foundation/Universe.h"
#include "progression/CurrencyReason.h"
#include "progression/Player.h"
#include "progression/PlayerLootManager.h"
#include "screens/CommonFXManager.h"
#include "screens/DebugTools.h"
#include "screens/HomeBattle.h"
#include "screens/MenuEvents.h"
#include "screens/MenuFXManager.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuStack.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/UITextOverlayPanel.h"
#if __has_include("screens/UIMenuHudNotification.h")
#include "screens/UIMenuHudNotification.h"
#define RB_HAS_MENU_HUD_NOTIFICATION 1
#endif

UIAppCanvas::UIAppCanvas(const Fields& fields)
    : _home(fields.home),
      _textOverlayPanel(fields.textOverlayPanel),
      _notificationHud(fields.notificationHud),
      _quitAppPanel(fields.quitAppPanel) {}

engine::Object* UIAppCanvas::CanvasObject() {
  UIAppCanvas* canvas = engine::Object::FindObjectOfType<UIAppCanvas>(true);
  return canvas ? &canvas->gameObject() : nullptr;
}

void UIAppCanvas::Awake() {
  // The engine's tweens drop a tween whose target is gone by themselves: nothing to set up.
  Universe::Create();
  HomeBattle& battle = HomeBattle::Current();
  battle.Create();
  App& app = App::Instance();
  if (CommonFXManager* fx = app.FXManager())
    if (MenuEvents* events = app.MenuEvents())
      gameObject().AddComponent<MenuFXManager>()->Setup(*fx, battle.CharacterEvents(), *events);
  if (UITextOverlayPanel* overlay = _textOverlayPanel.get())
    if (MenuEvents* events = app.MenuEvents()) overlay->Init(*events);
#ifdef RB_HAS_MENU_HUD_NOTIFICATION
  if (auto* banner = dynamic_cast<UIMenuHudNotification*>(_notificationHud.get()))
    if (Player* player = app.Player()) banner->Init(player->MonsterMissions());
#endif
  if (UIMenu* home = _home.get()) UIMenuStack::Instance().Push(*home);
}

void UIAppCanvas::Update() {
  if (DebugTools::Enabled() && engine::Input::GetKeyDown(engine::Key::C)) {
    if (App::IsCreated())
      if (Player* player = App::Instance().Player())
        player->LootManager().Add("lootCoin", kDebugCoins, CurrencyReason::unknown);
    return;
  }
  if (!engine::Input::backPressed()) return;
  UIMenu* home = _home.get();
  UIQuitAppPopup* quit = _quitAppPanel.get();
  if (home && quit && UIMenuStack::Instance().Peek() == home) UIMenuStack::Instance().Push(*quit);
}
