/*
 * Starts the menu layer and decides what the back key does on the home panel. Awake creates the
 * root and the battle before it asks App for services, wires the optional parts that exist, and
 * pushes home. Update compares the present top menu with the one recorded earlier, and LateUpdate
 * renews the record for the next frame.
 */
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
#include "screens/UIMenuHudNotification.h"
#include "screens/UIMenuStack.h"
#include "screens/UIQuitAppPopup.h"
#include "screens/UITextOverlayPanel.h"

UIAppCanvas::UIAppCanvas(const Fields& fields)
    : _home(fields.home),
      _textOverlayPanel(fields.textOverlayPanel),
      _notificationHud(fields.notificationHud),
      _quitAppPanel(fields.quitAppPanel) {}

// Defined here, where the menu types that the header only declares are complete.
UIAppCanvas::~UIAppCanvas() = default;

engine::Object* UIAppCanvas::CanvasObject() {
  UIAppCanvas* canvas = engine::Object::FindObjectOfType<UIAppCanvas>(true);
  return canvas ? &canvas->gameObject() : nullptr;
}

void UIAppCanvas::Awake() {
  // A canvas without a home panel is the bare root a screen is tested on: it runs nothing.
  if (!_home) return;
  // The engine's tweens drop a tween whose target is gone by themselves: nothing to set up.
  Universe::Create();
  HomeBattle& battle = HomeBattle::Current();
  // Must precede the CharacterEvents() call below, which reads from the created battle.
  battle.Create();
  App& app = App::Instance();
  // The menu sounds need both the common effects and the hub; if either is absent the canvas runs
  // without them.
  if (CommonFXManager* fx = app.FXManager())
    if (MenuEvents* events = app.MenuEvents())
      gameObject().AddComponent<MenuFXManager>()->Setup(*fx, battle.CharacterEvents(), *events);
  if (UITextOverlayPanel* overlay = _textOverlayPanel.get())
    if (MenuEvents* events = app.MenuEvents()) overlay->Init(*events);
  if (UIMenuHudNotification* banner = _notificationHud.get())
    if (Player* player = app.Player()) banner->Init(player->MonsterMissions());
  if (UIMenu* home = _home.get()) UIMenuStack::Instance().Push(*home);
  // Recorded here too, since the first Update comes before the first LateUpdate and would
  // otherwise find no record.
  _topAtFrameStart = UIMenuStack::Instance().Peek();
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
  UIMenuStack& stack = UIMenuStack::Instance();
  // Both tests are needed. If the key has just closed a popup above home, Peek() already gives
  // home but the record still names the popup, so the quit popup stays away until the next press.
  if (home && quit && stack.Peek() == home && _topAtFrameStart.get() == home) stack.Push(*quit);
}

void UIAppCanvas::LateUpdate() {
  if (_home) _topAtFrameStart = UIMenuStack::Instance().Peek();
}
