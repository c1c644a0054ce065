#pragma once

#include <string>

#include "engine/gui/Widget.h"

namespace engine {
class Image;
}

namespace engine::gui {

// A picture: a package image item ("ui://Pkg/name") or a sprite path, tinted, optionally filled
// only in part (a bar).
class ImageView : public Widget {
 public:
  const std::string& url() const { return url_; }
  // An address the packages do not know shows nothing and warns.
  void SetUrl(std::string address);
  std::string icon() const override { return url_; }
  void SetIcon(std::string address) override { SetUrl(std::move(address)); }
  Color color() const;
  void SetColor(Color color);
  float fillAmount() const;
  void SetFillAmount(float amount);

  Image& image() const { return *image_; }
  void Awake() override;

 private:
  Image* image_ = nullptr;
  std::string url_;
};

}  // namespace engine::gui
