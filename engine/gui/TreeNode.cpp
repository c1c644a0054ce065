/*
 * Links nodes to their parent and tree and owns the children: a structural or expansion change is
 * made on the nodes first, then the tree refreshes its cells, with a removed subtree's cells
 * disposed before that.
 */
#include "engine/gui/TreeNode.h"

#include <algorithm>

#include "engine/gui/Tree.h"

namespace engine::gui {

TreeNode::~TreeNode() { DropCells(); }

void TreeNode::DropCells() {
  for (auto& c : children_) c->DropCells();
  if (Widget* w = cell_.get()) {
    // The link is cut before Dispose, so a listener that runs during disposal gets null from
    // treeNode() and not a node that is being destroyed.
    w->treeNode_ = nullptr;
    w->Dispose();
  }
  cell_.reset();
}

void TreeNode::ForgetCells() {
  for (auto& c : children_) c->ForgetCells();
  if (Widget* w = cell_.get()) w->treeNode_ = nullptr;
  cell_.reset();
}

TreeNode& TreeNode::AddChild(std::unique_ptr<TreeNode> child) {
  TreeNode& c = *child;
  if (c.parent_) c.parent_->RemoveChild(c);  // cannot happen for a fresh node; kept safe
  c.parent_ = this;
  children_.push_back(std::move(child));
  c.SetTree(tree_);
  if (tree_) tree_->Refresh();
  return c;
}

void TreeNode::RemoveChild(TreeNode& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  std::unique_ptr<TreeNode> gone = std::move(*it);
  children_.erase(it);
  gone.reset();  // disposes its cells
  if (tree_) tree_->Refresh();
}

TreeNode* TreeNode::GetChildAt(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int TreeNode::level() const {
  // Starts at -1 so the root itself gives -1, its children 0 and their children 1.
  int n = -1;
  for (const TreeNode* p = parent_; p; p = p->parent_) ++n;
  return n;
}

void TreeNode::SetExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  if (tree_) tree_->Refresh();
}

Widget* TreeNode::cell() const { return cell_.get(); }

void TreeNode::SetTree(Tree* tree) {
  tree_ = tree;
  for (auto& c : children_) c->SetTree(tree);
}

}  // namespace engine::gui
