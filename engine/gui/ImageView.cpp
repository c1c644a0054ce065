/*
 * Shows one sprite through an Image component, which is enabled only while the address resolves to
 * a sprite.
 */
#include "engine/gui/ImageView.h"

#include "engine/gui/Package.h"
#include "engine/ui/Image.h"

namespace engine::gui {

void ImageView::Awake() {
  Widget::Awake();
  image_ = gameObject().AddComponent<Image>();
  image_->SetEnabled(false);  // nothing to show yet (a sprite-less image fills its colour)
}

void ImageView::SetUrl(std::string address) {
  if (disposed_) return;
  url_ = std::move(address);
  // An empty result disables the image, because without a sprite it would paint a plain coloured
  // rectangle.
  const std::string sprite = Package::ResolveSprite(url_);
  image_->SetSprite(sprite);
  image_->SetEnabled(!sprite.empty());
}

Color ImageView::color() const { return image_->color(); }

void ImageView::SetColor(Color color) {
  if (!disposed_) image_->SetColor(color);
}

float ImageView::fillAmount() const { return image_->fillAmount(); }

void ImageView::SetFillAmount(float amount) {
  if (disposed_) return;
  // Any call, even with a full amount, switches the image to the filled type, and nothing here
  // switches it back.
  image_->SetType(ImageType::Filled);
  image_->SetFillAmount(amount);
}

}  // namespace engine::gui
