/*
 * Passes a menu's requests to open and close on to the shared UIMenuStack and keeps no open or
 * closed state of its own. Hide is the guarded way out: it pops only after checking that this menu
 * is the top, while Pop makes no such check.
 */
#include "screens/UIMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/utils/ScreenFit.h"
#include "screens/UIMenuStack.h"

void UIMenu::Awake() {
  if (auto* safeArea = gameObject().GetComponentInChildren<SafeAreaContainer>()) safeArea->Init();
}

engine::Routine UIMenu::PushAnimationCR() { co_await engine::NextFrame(); }

engine::Routine UIMenu::PopAnimationCR() { co_await engine::NextFrame(); }

void UIMenu::Show() { UIMenuStack::Instance().Push(*this); }

void UIMenu::Hide() {
  UIMenuStack& stack = UIMenuStack::Instance();
  UIMenu* top = stack.Peek();
  if (top == this) {
    Pop();
    return;
  }
  // Peek may give null, in which case the warning ends in an empty name.
  const std::string topName = top ? top->gameObject().name() : std::string();
  engine::Log::Warning(gameObject().name() +
                       " should not be allowed to Pop() the Peek() menu, which is: " + topName);
}

void UIMenu::Push(UIMenu& menu) { UIMenuStack::Instance().Push(menu); }

void UIMenu::Pop() { UIMenuStack::Instance().Pop(); }
