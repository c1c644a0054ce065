#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UIMenu;
class UIQuitAppPopup;
class UITextOverlayPanel;
class UIMenuHudNotification;

// The root of the game's user interface in the scene "Game": every menu lives under its object,
// and popups made at run time from templates find it (the scene's one UIAppCanvas) to be placed
// under it. On creation it makes sure the application root and the battle controller exist,
// sets up the menu sounds, the hint text and the quest banner, and pushes the home panel as the
// first menu. Each frame: the key C grants 9999 coins (developer's tools only, and nothing else
// that frame); the back key on the home panel opens the quit popup.
class UIAppCanvas final : public engine::Component {
 public:
  static constexpr int kDebugCoins = 9999;

  struct Fields {
    UIMenu* home = nullptr;
    UITextOverlayPanel* textOverlayPanel = nullptr;
    UIMenuHudNotification* notificationHud = nullptr;
    UIQuitAppPopup* quitAppPanel = nullptr;
  };
  UIAppCanvas() = default;
  explicit UIAppCanvas(const Fields& fields);
  ~UIAppCanvas() override;

  // The object of the scene's application canvas, where popups made at run time go; null when
  // the scene has none.
  static engine::Object* CanvasObject();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  UIMenu* home() const { return _home.get(); }

 private:
  engine::Ref<UIMenu> _home;
  engine::Ref<UITextOverlayPanel> _textOverlayPanel;
  engine::Ref<UIMenuHudNotification> _notificationHud;
  engine::Ref<UIQuitAppPopup> _quitAppPanel;
  // The menu on top as this frame began: the buttons that answer the back key may change the
  // top before this canvas's turn comes, and a menu closed by the key must not count as home.
  engine::Ref<UIMenu> _topAtFrameStart;
};
