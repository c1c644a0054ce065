#pragma once

#include <string>

#include "engine/gui/Panel.h"

namespace engine::gui {

class TextField;
class Loader;

// A panel with a title (its child text field "title") and an icon (its child loader "icon"):
// text and icon read and write those children, and do nothing when the panel lacks them.
class Label : public Panel {
 public:
  std::string text() const override;
  void SetText(std::string text) override;
  std::string icon() const override;
  void SetIcon(std::string address) override;
  std::string title() const { return text(); }
  void SetTitle(std::string title) { SetText(std::move(title)); }

  TextField* titleField() const;
  Loader* iconLoader() const;
};

}  // namespace engine::gui
