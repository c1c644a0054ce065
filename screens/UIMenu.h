#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Base of every menu of the menu stack: pages, popups and the panels of their own kind. A menu
// is shown and closed through the stack (Show / Push, Hide / Pop); the stack calls the hooks
// below across frames as it opens and closes the menu, and deactivates a popped menu once its
// closing animation has run. Menus are not owned by the stack: popping only deactivates.
//
// A subclass that overrides Awake (the creation step) calls UIMenu::Awake first.
class UIMenu : public engine::Component {
 public:
  // Finds a SafeAreaContainer on this object or its active descendants and insets it.
  void Awake() override;

  // The push routine goes on when this ends. Base: one frame.
  virtual engine::Routine PushAnimationCR();
  // The pop routine goes on when this ends. Base: one frame.
  virtual engine::Routine PopAnimationCR();
  // The menu above this one starts to pop; this one is about to be the top again.
  virtual void OnFocusGaining() {}
  // This menu is the top and the transition that brought it there has ended.
  virtual void OnFocusGained() {}
  // Another menu is pushed over this one, or this one starts to pop.
  virtual void OnFocusLost() {}
  // The object was activated; the push animation comes next.
  virtual void OnPush() {}
  // The pop starts; the pop animation comes next.
  virtual void OnPop() {}

  // Pushes this menu.
  void Show();
  // Pops when this menu is the top; otherwise pops nothing and warns (the close operation of
  // every close button).
  void Hide();
  // Any menu may push any other.
  void Push(UIMenu& menu);
  // Pops whatever menu is on top.
  void Pop();
};
