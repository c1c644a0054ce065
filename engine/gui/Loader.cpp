/*
 * Shows an address either as a nested widget held in content_ or as a sprite on its own Image.
 * SetUrl clears both before it tries the new address, so a failed load leaves nothing of the old
 * one.
 */
#include "engine/gui/Loader.h"

#include "engine/gui/Package.h"
#include "engine/gui/Panel.h"
#include "engine/ui/Image.h"

namespace engine::gui {

void Loader::Awake() {
  Widget::Awake();
  image_ = gameObject().AddComponent<Image>();
  image_->SetEnabled(false);
}

void Loader::SetUrl(std::string address) {
  // Setting the same address again keeps the nested panel and its state instead of rebuilding it.
  if (disposed_ || address == url_) return;
  url_ = std::move(address);
  if (Widget* old = content_.get()) old->Dispose();
  content_.reset();
  image_->SetSprite("");
  image_->SetEnabled(false);
  if (url_.empty()) return;
  const PackageItem* item = Package::GetItemByURL(url_, false);
  if (item && item->type == PackageItem::Type::Component) {
    Widget* w = Package::CreateObjectFromURL(url_);
    if (!w) return;
    // Ours, but not one of the children a package lookup counts.
    w->gameObject().SetParent(&gameObject(), false);
    w->SetXY({0, 0});
    content_ = w;
    return;
  }
  // Reached for whatever is not a component item, plain sprite paths included.
  const std::string sprite = Package::ResolveSprite(url_);
  image_->SetSprite(sprite);
  image_->SetEnabled(!sprite.empty());
}

Color Loader::color() const { return image_->color(); }

void Loader::SetColor(Color color) {
  if (!disposed_) image_->SetColor(color);
}

Panel* Loader::component() const { return dynamic_cast<Panel*>(content_.get()); }

}  // namespace engine::gui
