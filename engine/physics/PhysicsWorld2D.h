#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// The per-engine trigger world, created when the first collider is switched on. Once per frame, at
// FramePhase::Physics, it finds every overlapping pair of colliders (at least one a trigger, on two
// different objects) at their current world transforms and reports, to every component of both
// objects:
//   OnTriggerEnter2D(other)  the first pass in which the pair overlaps
//   OnTriggerStay2D(other)   every later pass while it still overlaps
//   OnTriggerExit2D(other)   the first pass in which it no longer does (or at once, see Collider2D)
// Within a pass: exits first, then entries, then stays, each in the order the colliders were first
// switched on. A callback that switches a collider off ends that collider's pairs at once; their
// pending reports of the pass are dropped, and a side that never heard a pair's entry hears no
// exit. Nothing is reported while the engine shuts down.
//
// Broad phase: boxes sorted by their left edge and swept, so a ring of capsules against a few
// shapes costs a sort and a short scan; only boxes that overlap reach the exact test.
class PhysicsWorld2D final : public EngineService {
 public:
  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D() override;

  // The trigger pass; the frame hook calls it. A Step from inside a trigger callback does nothing.
  void Step();

  size_t colliderCount() const { return colliders_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  // Whether the last pass (or a later switch-off) left the pair in contact.
  bool InContact(const Collider2D& a, const Collider2D& b) const;

 private:
  friend class Collider2D;
  using Key = std::pair<uint64_t, uint64_t>;  // physics ids, smaller first
  struct Contact {
    Ref<Collider2D> a, b;               // a has the smaller id
    bool current = true;                // cleared when the pair ends; pending reports check it
    bool toldA = false, toldB = false;  // each side heard the entry; only then does it hear an exit
  };
  enum class Report { Enter, Stay, Exit };

  void Add(Collider2D& c);
  void Remove(Collider2D& c, bool ownSideHears);
  void Deliver(const std::shared_ptr<Contact>& contact, Report report, bool toA, bool toB);

  struct Entry {
    Collider2D* collider = nullptr;
    Object* object = nullptr;
    detail::WorldShape shape;
  };
  struct Hit {
    Key key;
    size_t a, b;
  };
  using Pair = std::pair<Key, std::shared_ptr<Contact>>;

  Engine& engine_;
  int hook_ = -1;
  uint64_t nextId_ = 0;
  std::vector<Ref<Collider2D>> colliders_;  // switched on, in order of switching on
  std::vector<Pair> contacts_;              // sorted by key
  // Kept between passes so a pass allocates little.
  std::vector<Entry> entries_;
  std::vector<size_t> order_;
  std::vector<Hit> hits_;
  std::vector<Pair> next_;
  std::vector<std::shared_ptr<Contact>> entered_, stayed_, exited_;
  // Ended contacts no report holds any more, for the next pairs to begin: a turning shape begins
  // and ends pairs on every pass.
  std::vector<std::shared_ptr<Contact>> spare_;
  std::vector<std::vector<Ref<Component>>> targets_;  // one per nesting depth of Deliver
  size_t depth_ = 0;
  bool stepping_ = false;
};

// Queries on colliders.
class Physics2D final {
 public:
  // Exact overlap of the two shapes at their current transforms (see Collider2D::IsTouching).
  static bool IsTouching(const Collider2D& a, const Collider2D& b) { return a.IsTouching(b); }
};

}  // namespace engine
