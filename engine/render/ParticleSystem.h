#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Particle {
  Vec3 position;        // world space
  Vec3 velocity;        // world units per second
  float lifetime = 1;   // total seconds
  float remaining = 1;  // seconds left
  Color color;
  float size = 1;  // world units across
};

// A small particle emitter. Particles leave the object's world position (within shape radius) in a
// random direction of the xy plane and then move on their own in world space, on game time
// (Time::deltaTime) with gravity added, until their lifetime runs out. Every draw goes through
// engine::Random, so a seeded run repeats exactly.
//
// Play starts emitting at emissionRate per second for duration seconds (forever when looping);
// Stop ends emitting and lets the particles alive die out; Clear removes them at once (Stop plus
// Clear hides the effect). Emit(n) sends n at once, playing or not. isPlaying holds from Play until
// Stop, or, without looping, until the duration is over and the last particle has died.
// With playOnAwake the system plays when it starts (its first frame, so settings made right after
// AddComponent count) and whenever it is switched on again later.
class ParticleSystem final : public Component {
 public:
  struct Settings {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10;  // particles per second while playing
    int maxParticles = 1000;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 5, speedMax = 5;
    float sizeMin = 1, sizeMax = 1;
    Color color = Color::white();
    Vec3 gravity;           // world units per second squared
    float shapeRadius = 0;  // particles start within this distance of the object
  };

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  void Play();
  void Stop();
  void Emit(int count);
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  float time() const { return static_cast<float>(elapsed_); }  // seconds since Play

  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  uint64_t drawSeq() const { return seq_; }

  // Advances the simulation; Update calls it with the frame's game time.
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void EmitOne();

  Settings settings_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool started_ = false;
  double elapsed_ = 0;
  double pending_ = 0;  // fractional particles owed by the emission rate
  int sortingOrder_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace engine
