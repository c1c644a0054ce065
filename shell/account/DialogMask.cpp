/*
 * Switches its object on and off from the dialog manager's open and close events, asking the
 * manager each time instead of counting the events itself.
 */
#include "shell/account/DialogMask.h"

#include <typeindex>

#include "shell/framework/SDialogManager.h"

void DialogMask::Awake() {
  SDialogManager::listener().OnDialogOpen(this, [this](std::type_index) { Refresh(); });
  SDialogManager::listener().OnDialogClose(this, [this](std::type_index) { Refresh(); });
  gameObject().SetActive(false);
}

void DialogMask::OnDestroy() { SDialogManager::listener().Remove(this); }

void DialogMask::Refresh() { gameObject().SetActive(SDialogManager::instance().hasAnyDialog()); }
