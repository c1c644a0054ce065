#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
class Camera;

// One thing to draw, in the order the back end should draw it.
struct DrawItem {
  enum class Kind { Sprite, Line, Particles };
  Kind kind = Kind::Sprite;
  SpriteRenderer* sprite = nullptr;     // set for Kind::Sprite
  LineRenderer* line = nullptr;         // set for Kind::Line
  ParticleSystem* particles = nullptr;  // set for Kind::Particles
  float z = 0;                          // the object's world z
  int sortingOrder = 0;
};

// Every renderer and camera that is enabled on an active object, per engine (created when the first
// one is switched on). The lists hold raw pointers valid until the next change to the scene; read
// them within one frame's drawing.
//
// Draw order: larger world z first (further back; the camera looks along +z), then smaller sorting
// order first (a larger order draws on top), then the order in which the renderers were first
// switched on.
class RenderRegistry final : public EngineService {
 public:
  explicit RenderRegistry(Engine& /*engine*/) {}

  // Valid until the next call; the list is kept, so a frame's call allocates nothing.
  const std::vector<DrawItem>& DrawOrder() const;
  const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
  const std::vector<LineRenderer*>& lines() const { return lines_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }

  // Components call these from OnEnable / OnDisable; seq is given on first registration.
  void Add(SpriteRenderer& r, uint64_t& seq) { AddTo(sprites_, &r, seq); }
  void Remove(SpriteRenderer& r) { RemoveFrom(sprites_, &r); }
  void Add(LineRenderer& r, uint64_t& seq) { AddTo(lines_, &r, seq); }
  void Remove(LineRenderer& r) { RemoveFrom(lines_, &r); }
  void Add(ParticleSystem& r, uint64_t& seq) { AddTo(particles_, &r, seq); }
  void Remove(ParticleSystem& r) { RemoveFrom(particles_, &r); }
  void Add(Camera& c, uint64_t& seq) { AddTo(cameras_, &c, seq); }
  void Remove(Camera& c) { RemoveFrom(cameras_, &c); }

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T* item, uint64_t& seq) {
    if (seq == 0) seq = ++nextSeq_;
    for (T* p : list)
      if (p == item) return;
    list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }

  struct Keyed {
    DrawItem item;
    uint64_t seq;
  };
  mutable std::vector<Keyed> keyed_;
  mutable std::vector<DrawItem> order_;
  uint64_t nextSeq_ = 0;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
