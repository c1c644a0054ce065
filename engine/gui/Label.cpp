/*
 * Forwards text and icon to the children "title" and "icon", looked up on each call instead of
 * cached, so a replaced child is picked up. A child with the right name but another type counts as
 * missing.
 */
#include "engine/gui/Label.h"

#include "engine/gui/Loader.h"
#include "engine/gui/TextField.h"

namespace engine::gui {

TextField* Label::titleField() const { return dynamic_cast<TextField*>(GetChild("title")); }

Loader* Label::iconLoader() const { return dynamic_cast<Loader*>(GetChild("icon")); }

std::string Label::text() const {
  const TextField* t = titleField();
  return t ? t->text() : std::string();
}

void Label::SetText(std::string text) {
  if (TextField* t = disposed_ ? nullptr : titleField()) t->SetText(std::move(text));
}

std::string Label::icon() const {
  const Loader* l = iconLoader();
  return l ? l->url() : std::string();
}

void Label::SetIcon(std::string address) {
  if (Loader* l = disposed_ ? nullptr : iconLoader()) l->SetUrl(std::move(address));
}

}  // namespace engine::gui
