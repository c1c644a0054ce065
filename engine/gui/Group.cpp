/*
 * Stores the group link and a derived hidden flag on each member; Refresh recomputes that flag for
 * the group's siblings.
 */
#include "engine/gui/Group.h"

#include "engine/gui/Panel.h"

namespace engine::gui {

void Group::SetMembership(Widget& member, Group* group) {
  if (member.isDisposed() || &member == group) return;
  member.group_ = group;
  // A visible group that is itself hidden by its own group still hides its members.
  member.hiddenByGroup_ = group && !(group->visible() && !group->hiddenByGroup_);
  member.UpdateActive();
}

Group* Group::GroupOf(const Widget& member) { return member.group_.get(); }

void Group::Refresh() {
  Panel* p = parent();
  if (!p) return;
  for (Widget* w : p->children())
    if (w->group_.get() == this) SetMembership(*w, this);
}

}  // namespace engine::gui
