/*
 * Shows a tree of nodes as a flat list of cells. Refresh walks the nodes depth first below a root
 * that has no cell itself, takes missing cells from the pool and gives them consecutive child
 * indices.
 */
#include "engine/gui/Tree.h"

namespace engine::gui {

void Tree::Awake() {
  ListView::Awake();
  root_ = std::make_unique<TreeNode>(true);
  root_->expanded_ = true;
  root_->tree_ = this;
}

void Tree::SetIndent(float indent) {
  if (disposed_) return;
  indent_ = indent;
  RefreshLayout();
}

float Tree::ItemIndent(const Widget& item) const {
  const TreeNode* n = item.treeNode();
  return n ? indent_ * static_cast<float>(n->level()) : 0;
}

void Tree::Refresh() {
  // The flag keeps a treeNodeRender handler that calls Refresh from starting a second walk inside
  // this one.
  if (disposed_ || refreshing_) return;
  refreshing_ = true;
  size_t index = 0;
  for (auto& c : root_->children_) Visit(*c, true, index);
  refreshing_ = false;
  RefreshLayout();
}

void Tree::Visit(TreeNode& node, bool shown, size_t& index) {
  Widget* cell = node.cell_.get();
  if (!cell) {
    cell = GetFromPool();
    if (!cell) return;
    node.cell_ = cell;
    cell->treeNode_ = &node;
  }
  if (cell->parent() != this) AddChild(*cell);
  SetChildIndex(*cell, index++);
  cell->SetVisible(shown);
  if (treeNodeRender) treeNodeRender(node, *cell);
  // Children of a collapsed node are visited too: their cells keep their place in the order and
  // are only made invisible.
  for (auto& c : node.children_) Visit(*c, shown && node.expanded_, index);
}

void Tree::OnDisposing() {
  // The cells go with the tree's children; the nodes only forget them.
  root_->ForgetCells();
  root_.reset();
  ListView::OnDisposing();
}

}  // namespace engine::gui
