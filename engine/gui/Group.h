#pragma once

#include "engine/gui/Widget.h"

namespace engine::gui {

// A named set of sibling widgets that show and hide together: a member is shown only while its
// group is visible. The group itself draws nothing and holds no children.
class Group : public Widget {
 public:
  // Makes the widget a member (null: of no group).
  static void SetMembership(Widget& member, Group* group);
  static Group* GroupOf(const Widget& member);

  // Members follow the group's visibility at once.
  void Refresh();

 protected:
  void OnVisibleChanged() override { Refresh(); }
};

}  // namespace engine::gui
