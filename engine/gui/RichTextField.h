#pragma once

#include <string>
#include <vector>

#include "engine/gui/TextField.h"

namespace engine::gui {

// A text field with the label's rich text (colours, inline sprites, line breaks) and links:
// <a href="l1">terms</a> shows "terms", and a click on it raises onClickLink("l1") before the
// click goes on up as usual.
class RichTextField : public TextField {
 public:
  Event<const std::string&> onClickLink;

  // The link under a stage point, or "" when none is there.
  std::string LinkAt(Vec2 stagePoint) const;

  void Awake() override;

 protected:
  std::string DisplayText() const override;
  void HandleClick(EventContext& context) override;

 private:
  struct Link {
    std::string href;
    size_t begin = 0, end = 0;  // code points of the label's parsed text
  };
  mutable std::vector<Link> links_;
};

}  // namespace engine::gui
