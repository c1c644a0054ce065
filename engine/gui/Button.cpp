/*
 * Feeds presses, clicks and the selected flag into ShowState, which picks the page of the
 * controller "button" afresh each time.
 */
#include "engine/gui/Button.h"

#include "engine/gui/Config.h"
#include "engine/gui/Root.h"

namespace engine::gui {

void Button::SetSelected(bool selected) {
  if (disposed_) return;
  selected_ = selected;
  ShowState();
}

void Button::HandlePress(bool down) {
  pressed_ = down;
  ShowState();
}

void Button::ShowState() {
  Controller* c = GetController("button");
  if (!c) return;
  // Held wins over selected, but only if the page exists: a selected button without a "down" page
  // keeps showing "selected" while held.
  if (pressed_ && c->HasPage("down"))
    c->SetSelectedPage("down");
  else if (selected_ && c->HasPage("selected"))
    c->SetSelectedPage("selected");
  else
    c->SetSelectedPage("up");
}

void Button::HandleClick(EventContext& context) {
  if (mode_ == ButtonMode::Check) SetSelected(!selected_);
  const std::string& s = sound_.empty() ? Config::Get().buttonSound : sound_;
  if (!s.empty()) {
    const float scale = sound_.empty() ? Config::Get().buttonSoundVolumeScale : soundVolume_;
    Root::inst().PlaySound(s, scale);
  }
  // Handlers run by the selection change may dispose the button, hence the second check.
  if (!disposed_) Label::HandleClick(context);
}

}  // namespace engine::gui
