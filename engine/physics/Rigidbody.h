#pragma once

#include "engine/core/Object.h"

namespace engine {

// A body the physics phase moves. position() is its object's world position; SetPosition moves
// it at once, MovePosition asks for a move that the next FramePhase::Physics applies (so in the
// frame's order it lands before Update, and the last request of a frame wins). A body switched
// off or destroyed before that phase keeps its place.
class Rigidbody final : public Component {
 public:
  Vec3 position() const { return gameObject().position(); }
  void SetPosition(Vec3 world);
  void MovePosition(Vec3 world);
  bool hasPendingMove() const { return pending_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RigidbodyMover;
  void ApplyPendingMove();

  Vec3 target_;
  bool pending_ = false;
};

}  // namespace engine
