/*
 * Declares a widget that owns its fill image and border strips and lays the strips out again when
 * its size changes.
 */
#pragma once

#include "engine/gui/Widget.h"

namespace engine {
class Image;
}

namespace engine::gui {

// A filled rectangle, with an optional border drawn inside its edges.
class Graph : public Widget {
 public:
  void DrawRect(float width, float height, float lineSize, Color lineColor, Color fillColor);
  Color color() const;
  void SetColor(Color fill);
  float lineSize() const { return lineSize_; }
  Color lineColor() const { return lineColor_; }

  Image& image() const { return *image_; }
  void Awake() override;

 protected:
  void OnSizeChanged() override { LayoutLines(); }

 private:
  void LayoutLines();

  // Null until Awake; the colour methods and DrawRect rely on it being set.
  Image* image_ = nullptr;
  float lineSize_ = 0;
  Color lineColor_ = Color::black();
  // Created together, so lines_[0] tells whether all four exist.
  Image* lines_[4] = {};
};

}  // namespace engine::gui
