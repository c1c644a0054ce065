#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A polyline through positionCount points, in world space or in the object's local space (then it
// moves, turns and scales with the object). Drawn while enabled on an active object; see
// RenderRegistry for the order.
class LineRenderer final : public Component {
 public:
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin; a negative count counts as zero.
  void SetPositionCount(int count);
  // An index outside [0, positionCount) is ignored (set) or reads the origin (get).
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }
  // Point i in world space, whichever space the points are kept in.
  Vec3 GetWorldPosition(int index) const;

  // Width in world units, the same along the whole line.
  float width() const { return width_; }
  void SetWidth(float w) { width_ = w; }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  uint64_t drawSeq() const { return seq_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool useWorldSpace_ = true;
  std::vector<Vec3> points_;
  float width_ = 0.1f;
  Color color_ = Color::white();
  int sortingOrder_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace engine
