#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::gui {

class Tree;
class Widget;

// One node of a tree view: children, expanded or not, and the cell that shows it (made by the
// tree from its default item while the node is in the tree). Removing a node disposes its cells.
class TreeNode final {
 public:
  explicit TreeNode(bool isFolder = false) : folder_(isFolder) {}
  ~TreeNode();
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  TreeNode& AddChild(std::unique_ptr<TreeNode> child);
  void RemoveChild(TreeNode& child);
  size_t numChildren() const { return children_.size(); }
  TreeNode* GetChildAt(size_t index) const;
  TreeNode* parent() const { return parent_; }
  Tree* tree() const { return tree_; }
  // Depth below the root (its children are level 0).
  int level() const;

  bool isFolder() const { return folder_; }
  bool expanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  Widget* cell() const;

  std::string data;  // the caller's own

 private:
  friend class Tree;
  void SetTree(Tree* tree);
  void DropCells();
  // The cells go with their tree: only the links are dropped.
  void ForgetCells();

  bool folder_;
  bool expanded_ = false;
  Tree* tree_ = nullptr;
  TreeNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children_;
  Ref<Widget> cell_;
};

}  // namespace engine::gui
