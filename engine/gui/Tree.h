#pragma once

#include <functional>
#include <memory>

#include "engine/gui/ListView.h"
#include "engine/gui/TreeNode.h"

namespace engine::gui {

// A list of the nodes under rootNode, depth first: a node's cell shows while every node above
// it is expanded, indented by indent per level. treeNodeRender fills a cell whenever the tree
// refreshes it.
class Tree : public ListView {
 public:
  std::function<void(TreeNode& node, Widget& cell)> treeNodeRender;

  TreeNode& rootNode() { return *root_; }
  float indent() const { return indent_; }
  void SetIndent(float indent);

  // Cells made, ordered and shown for the current nodes; node changes call it themselves.
  void Refresh();

  void Awake() override;

 protected:
  float ItemIndent(const Widget& item) const override;
  void OnDisposing() override;

 private:
  void Visit(TreeNode& node, bool shown, size_t& index);

  std::unique_ptr<TreeNode> root_;
  float indent_ = 30;
  bool refreshing_ = false;
};

}  // namespace engine::gui
