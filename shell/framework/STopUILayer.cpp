/*
 * Builds a single top widget on the GUI root when first asked for and hands out named panels
 * inside it. GetLayer keeps each panel by name, and SetLayerOrder goes through it, so ordering an
 * unknown layer creates it.
 */
#include "shell/framework/STopUILayer.h"

#include "engine/gui/Root.h"

namespace gui = engine::gui;

namespace {
engine::Ref<STopUILayer>& Instance() {
  static engine::Ref<STopUILayer> instance;
  return instance;
}
}  // namespace

STopUILayer& STopUILayer::instance() {
  // The reference reads null once the widget is destroyed, and a new one is then built.
  if (STopUILayer* top = Instance().get()) return *top;
  gui::Root& root = gui::Root::inst();
  auto* top = gui::Widget::Create<STopUILayer>("UITopLayer");
  top->SetSize(root.size());
  top->AddRelation(root, gui::RelationType::Size);
  root.AddChild(*top);
  top->SetName("UITopLayer");
  top->SetSortingOrder(1000);
  top->SetOpaque(false);
  Instance() = top;
  return *top;
}

gui::Panel& STopUILayer::CreateLayer(const std::string& layerName) {
  auto* layer = gui::Widget::Create<gui::Panel>(layerName);
  layer->SetSize(gui::Root::inst().size());
  layer->AddRelation(*this, gui::RelationType::Size);
  AddChild(*layer);
  layer->SetOpaque(false);
  return *layer;
}

gui::Panel& STopUILayer::GetLayer(const std::string& layerName) {
  // The lookup adds an empty entry for a new name, filled below; a destroyed panel is replaced
  // likewise.
  if (gui::Panel* p = _layers[layerName].get()) return *p;
  gui::Panel& layer = CreateLayer(layerName);
  _layers[layerName] = &layer;
  return layer;
}

gui::Panel& STopUILayer::SetLayerOrder(const std::string& layerName, int order) {
  gui::Panel& layer = GetLayer(layerName);
  layer.SetSortingOrder(order);
  return layer;
}
