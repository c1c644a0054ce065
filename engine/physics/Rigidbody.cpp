/*
 * Carries out moves requested on bodies at the Physics phase. MovePosition only stores a target;
 * RigidbodyMover, which enabled bodies join, later has each one apply it. SetPosition bypasses
 * that and moves the object at once.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Applies the bodies' requested moves once a frame, at the Physics phase.
class RigidbodyMover final : public EngineService {
 public:
  explicit RigidbodyMover(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Physics, [this] { Step(); });
  }
  ~RigidbodyMover() override { engine_.RemoveFrameHook(hook_); }

  void Add(Rigidbody& body) {
    // Keeps a body from being listed twice.
    for (const auto& b : bodies_)
      if (b.get() == &body) return;
    bodies_.emplace_back(&body);
  }
  void Remove(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& b) { return !b || b.get() == &body; });
  }

 private:
  void Step() {
    // Handles: a move may not destroy a body, but a body may go between frames.
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    for (const Ref<Rigidbody>& b : bodies_)
      if (Rigidbody* body = b.get()) body->ApplyPendingMove();
  }

  Engine& engine_;
  int hook_ = -1;
  std::vector<Ref<Rigidbody>> bodies_;
};

void Rigidbody::SetPosition(Vec3 world) {
  // Drops an earlier MovePosition request, which would otherwise overwrite this position at the
  // next Physics phase.
  pending_ = false;
  gameObject().SetPosition(world);
}

void Rigidbody::MovePosition(Vec3 world) {
  target_ = world;
  pending_ = true;
}

void Rigidbody::ApplyPendingMove() {
  if (!pending_) return;
  // Each request is applied once; without this the body would be pulled back to target_ every
  // frame.
  pending_ = false;
  gameObject().SetPosition(target_);
}

void Rigidbody::OnEnable() { Engine::Get().Service<RigidbodyMover>().Add(*this); }

void Rigidbody::OnDisable() {
  // Without this, a body switched off and on again before the phase would still make the old move.
  pending_ = false;
  if (auto* mover = Engine::Get().FindService<RigidbodyMover>()) mover->Remove(*this);
}

}  // namespace engine
