#pragma once

#include <string>

#include "engine/gui/Widget.h"

namespace engine {
class Image;
}

namespace engine::gui {

class Panel;

// Shows what an address names: a package component (built as a nested panel at the loader's
// top-left), a package image item or a sprite path (stretched over the loader).
class Loader : public Widget {
 public:
  const std::string& url() const { return url_; }
  void SetUrl(std::string address);
  std::string icon() const override { return url_; }
  void SetIcon(std::string address) override { SetUrl(std::move(address)); }
  // The material's name, kept for the screens that set and read it; the engine draws images
  // without materials, so it changes nothing on screen.
  const std::string& material() const { return material_; }
  void SetMaterial(std::string material) {
    if (!disposed_) material_ = std::move(material);
  }
  Color color() const;
  void SetColor(Color color);
  // The nested panel while the address names a component.
  Panel* component() const;

  Image& image() const { return *image_; }
  void Awake() override;

 private:
  Image* image_ = nullptr;
  Ref<Widget> content_;
  std::string url_;
  std::string material_;
};

}  // namespace engine::gui
