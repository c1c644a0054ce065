/*
 * Wraps a widget in a node that hands out further nodes for its children, so a chain of names can
 * be followed without a null test at each step. A lookup tries the cache, then the panel's child
 * of that name, then a list index, and stores the resulting node under the name. The typed views,
 * properties and tweens all go through owner() at the time of the call and fall back to null, ""
 * or false when it is null.
 */
#include "shell/framework/SNameTree.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/gui/Button.h"
#include "engine/gui/ComboBox.h"
#include "engine/gui/Graph.h"
#include "engine/gui/Group.h"
#include "engine/gui/ImageView.h"
#include "engine/gui/Loader.h"
#include "engine/gui/Loader3D.h"
#include "engine/gui/MovieClip.h"
#include "engine/gui/RichTextField.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Tree.h"
#include "shell/framework/tw.h"

namespace gui = engine::gui;

SNameTree::SNameTree(gui::Widget* owner) : _owner(owner) {}
// Destroys the cached child nodes and the empty node too, so references got from operator[] must
// not outlive this node.
SNameTree::~SNameTree() = default;

gui::Widget* SNameTree::owner() const { return _owner.get(); }

// Destroys the whole cached subtree, even when the same owner is set again. References taken
// earlier from operator[] dangle afterwards.
void SNameTree::SetOwner(gui::Widget* owner) {
  _owner = owner;
  _children.clear();
}

// Made on first use: a node that built its own empty node at construction would recurse without
// end. Its owner is null, so a lookup on it ends in an empty node again, however long the chain.
SNameTree& SNameTree::Empty() {
  if (!_empty) _empty = std::make_unique<SNameTree>();
  return *_empty;
}

// The cache comes before the owner test. A child that was not found is cached as an empty node
// too, so one added later under that name is seen only after SetOwner clears the cache.
SNameTree& SNameTree::operator[](const std::string& name) {
  if (auto it = _children.find(name); it != _children.end()) return *it->second;
  gui::Widget* o = owner();
  if (!o) return Empty();  // a lookup through a missing child finds nothing, quietly
  auto* panel = dynamic_cast<gui::Panel*>(o);
  // Nothing is cached on this path, so a repeated lookup logs again.
  if (!panel) {
    engine::Log::Error("SNameTree[" + name + "]: not a component:" + o->name());
    return Empty();
  }
  gui::Widget* child = panel->GetChild(name);
  if (!child && dynamic_cast<gui::ListView*>(panel)) {
    int index = -1;
    // The whole name must be a number: "2" gives index 2, while "2a" stops early, "" does not
    // parse and "-1" fails the sign test.
    const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (err == std::errc() && end == name.data() + name.size() && index >= 0)
      child = panel->GetChildAt(static_cast<size_t>(index));
  }
  // The map holds nodes by pointer, so this reference stays valid while other names are added.
  auto node = std::make_unique<SNameTree>(child);
  SNameTree& ref = *node;
  _children[name] = std::move(node);
  return ref;
}

// In these views null means either an empty node or a widget of another kind; empty() tells the
// two apart.
gui::ImageView* SNameTree::asImage() const { return dynamic_cast<gui::ImageView*>(owner()); }
gui::Panel* SNameTree::asCom() const { return dynamic_cast<gui::Panel*>(owner()); }
gui::Button* SNameTree::asButton() const { return dynamic_cast<gui::Button*>(owner()); }
gui::Label* SNameTree::asLabel() const { return dynamic_cast<gui::Label*>(owner()); }
gui::ProgressBar* SNameTree::asProgress() const { return dynamic_cast<gui::ProgressBar*>(owner()); }
gui::Slider* SNameTree::asSlider() const { return dynamic_cast<gui::Slider*>(owner()); }
gui::ComboBox* SNameTree::asComboBox() const { return dynamic_cast<gui::ComboBox*>(owner()); }
gui::TextField* SNameTree::asTextField() const { return dynamic_cast<gui::TextField*>(owner()); }
gui::RichTextField* SNameTree::asRichTextField() const {
  return dynamic_cast<gui::RichTextField*>(owner());
}
gui::TextInput* SNameTree::asTextInput() const { return dynamic_cast<gui::TextInput*>(owner()); }
gui::Loader* SNameTree::asLoader() const { return dynamic_cast<gui::Loader*>(owner()); }
gui::Loader3D* SNameTree::asLoader3D() const { return dynamic_cast<gui::Loader3D*>(owner()); }
gui::ListView* SNameTree::asList() const { return dynamic_cast<gui::ListView*>(owner()); }
gui::Graph* SNameTree::asGraph() const { return dynamic_cast<gui::Graph*>(owner()); }
gui::Group* SNameTree::asGroup() const { return dynamic_cast<gui::Group*>(owner()); }
gui::MovieClip* SNameTree::asMovieClip() const { return dynamic_cast<gui::MovieClip*>(owner()); }
gui::Tree* SNameTree::asTree() const { return dynamic_cast<gui::Tree*>(owner()); }
gui::TreeNode* SNameTree::treeNode() const { return owner() ? owner()->treeNode() : nullptr; }

std::string SNameTree::text() const { return owner() ? owner()->text() : std::string(); }
void SNameTree::SetText(std::string text) {
  if (gui::Widget* o = owner()) o->SetText(std::move(text));
}
// False for a hidden widget and for a missing one alike.
bool SNameTree::visible() const { return owner() && owner()->visible(); }
void SNameTree::SetVisible(bool visible) {
  if (gui::Widget* o = owner()) o->SetVisible(visible);
}
bool SNameTree::touchable() const { return owner() && owner()->touchable(); }
void SNameTree::SetTouchable(bool touchable) {
  if (gui::Widget* o = owner()) o->SetTouchable(touchable);
}
bool SNameTree::grayed() const { return owner() && owner()->grayed(); }
void SNameTree::SetGrayed(bool grayed) {
  if (gui::Widget* o = owner()) o->SetGrayed(grayed);
}
std::string SNameTree::icon() const { return owner() ? owner()->icon() : std::string(); }
void SNameTree::SetIcon(std::string address) {
  if (gui::Widget* o = owner()) o->SetIcon(std::move(address));
}

// Gives null on an empty node, so callers must test the result before using the tween.
engine::TweenPtr SNameTree::RunTween(TWAction& action) {
  gui::Widget* o = owner();
  return o ? tw::RunTween(*o, action) : nullptr;
}
engine::TweenPtr SNameTree::RunTweenX(TWAction& action) {
  gui::Widget* o = owner();
  return o ? tw::RunTweenX(*o, action) : nullptr;
}
void SNameTree::StopAllTween() {
  if (gui::Widget* o = owner()) tw::StopAllTween(*o);
}
