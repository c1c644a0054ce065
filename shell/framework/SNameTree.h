#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class TWAction;
namespace engine::gui {
class Widget;
class ImageView;
class Panel;
class Button;
class Label;
class ProgressBar;
class Slider;
class ComboBox;
class TextField;
class RichTextField;
class TextInput;
class Loader;
class Loader3D;
class ListView;
class Graph;
class Group;
class MovieClip;
class Tree;
class TreeNode;
}  // namespace engine::gui

// A widget's children found by name and kept: node["frame"]["closeButton"].asButton(). A node
// may be empty (no such child): it reads as empty ("" and false), ignores writes, runs no
// tween, and its typed views and lookups give nothing. The cache is dropped when the owner
// changes.
class SNameTree final {
 public:
  SNameTree() = default;
  explicit SNameTree(engine::gui::Widget* owner);
  ~SNameTree();
  SNameTree(const SNameTree&) = delete;
  SNameTree& operator=(const SNameTree&) = delete;

  engine::gui::Widget* owner() const;
  void SetOwner(engine::gui::Widget* owner);
  bool empty() const { return owner() == nullptr; }

  // The child of that name (kept once looked up); on a list a number names the item at that
  // index when no child has the name. An owner that is no panel logs an error and gives an
  // empty node.
  SNameTree& operator[](const std::string& name);

  engine::gui::Widget* asObject() const { return owner(); }
  engine::gui::ImageView* asImage() const;
  engine::gui::Panel* asCom() const;
  engine::gui::Button* asButton() const;
  engine::gui::Label* asLabel() const;
  engine::gui::ProgressBar* asProgress() const;
  engine::gui::Slider* asSlider() const;
  engine::gui::ComboBox* asComboBox() const;
  engine::gui::TextField* asTextField() const;
  engine::gui::RichTextField* asRichTextField() const;
  engine::gui::TextInput* asTextInput() const;
  engine::gui::Loader* asLoader() const;
  engine::gui::Loader3D* asLoader3D() const;
  engine::gui::ListView* asList() const;
  engine::gui::Graph* asGraph() const;
  engine::gui::Group* asGroup() const;
  engine::gui::MovieClip* asMovieClip() const;
  engine::gui::Tree* asTree() const;
  engine::gui::TreeNode* treeNode() const;

  std::string text() const;
  void SetText(std::string text);
  bool visible() const;
  void SetVisible(bool visible);
  bool touchable() const;
  void SetTouchable(bool touchable);
  bool grayed() const;
  void SetGrayed(bool grayed);
  std::string icon() const;
  void SetIcon(std::string address);

  engine::TweenPtr RunTween(TWAction& action);
  engine::TweenPtr RunTweenX(TWAction& action);
  void StopAllTween();

 private:
  SNameTree& Empty();

  engine::Ref<engine::gui::Widget> _owner;
  std::map<std::string, std::unique_ptr<SNameTree>> _children;
  std::unique_ptr<SNameTree> _empty;  // what failed lookups hand out
};
