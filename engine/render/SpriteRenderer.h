#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A picture at its object's position: a resource path ("" for none), a tint, flips, a sorting order
// and a size in world units, centred on the object and transformed with it. Drawn while the
// component is enabled on an active object; see RenderRegistry for the draw order (world z first,
// larger z further back, then sorting order).
class SpriteRenderer final : public Component {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path) { sprite_ = std::move(path); }
  bool hasSprite() const { return !sprite_.empty(); }

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Local size in world units before the object's scale; 1 x 1 unless set.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // The size of a picture of that many pixels at that many pixels per world unit.
  void SetSizeFromPixels(Vec2 pixels, float pixelsPerUnit);

  // World box of the picture's four corners at the current transform. A renderer without a sprite
  // has a box of size zero at its object's position.
  Bounds bounds() const;

  uint64_t drawSeq() const { return seq_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  int sortingOrder_ = 0;
  Vec2 size_{1, 1};
  uint64_t seq_ = 0;
};

}  // namespace engine
