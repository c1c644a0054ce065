/*
 * Emits particles at a steady rate and moves them until their lifetime ends. Update drives
 * Simulate, which first ages, moves and removes the existing particles, and then, while playing,
 * works out how many new ones are due and passes that number to Emit. Particles keep moving after
 * Stop, because that part runs before the playing_ check.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  elapsed_ = 0;
  pending_ = 0;
  // Room for what a steady emission keeps alive (a frame's worth of slack included), so a
  // running system allocates nothing frame by frame.
  const double alive = std::ceil(settings_.emissionRate *
                                 (std::max(settings_.lifetimeMin, settings_.lifetimeMax) + 0.1)) +
                       2;
  // The default settings, rate 10 and lifetime 1, ask for about 13 places; maxParticles caps the
  // reservation.
  particles_.reserve(static_cast<size_t>(
      std::clamp(alive, 0.0, static_cast<double>(std::max(0, settings_.maxParticles)))));
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Emit(int count) {
  // A full system draws nothing more, so a huge count stops where the room ends.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i)
    EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  // The sequence of draws is part of a seeded run's result: reordering them, or drawing a radius
  // when shapeRadius is 0, would change every later particle.
  const float angle = Random::Range(0.0f, 360.0f);
  const float speed = Random::Range(settings_.speedMin, settings_.speedMax);
  const float life = Random::Range(settings_.lifetimeMin, settings_.lifetimeMax);
  const float size = Random::Range(settings_.sizeMin, settings_.sizeMax);
  const float radius =
      settings_.shapeRadius > 0 ? Random::Range(0.0f, settings_.shapeRadius) : 0.0f;
  const Vec2 dir = RotateDeg({1, 0}, angle);
  Particle p;
  // Offset and velocity share one direction, so a particle starts off centre and flies straight
  // outward.
  p.position = gameObject().position() + Vec3(dir * radius);
  p.velocity = Vec3(dir * speed);
  p.lifetime = p.remaining = life;
  p.color = settings_.color;
  p.size = size;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  for (auto& p : particles_) {
    p.remaining -= dt;
    // Velocity changes before position, so gravity already counts in this step's movement.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remaining <= 0; });

  if (!playing_) return;
  if (emitting_) {
    double span = dt;
    // Only the time left counts: with duration 5, elapsed_ 4.95 and dt 0.1, the span is 0.05.
    if (!settings_.loop && elapsed_ + span > settings_.duration)
      span = std::max(0.0, settings_.duration - elapsed_);
    // At 10 per second and 0.016 s a frame, 0.16 is owed each time; the seventh frame reaches
    // 1.12, emits one and carries 0.12 over.
    pending_ += span * settings_.emissionRate;
    const double due = std::floor(pending_ + 1e-9);
    pending_ -= due;
    // What does not fit is dropped anyway; capping first keeps the count in int range.
    const double room = std::max(
        0.0, static_cast<double>(settings_.maxParticles) - static_cast<double>(particles_.size()));
    Emit(static_cast<int>(std::clamp(due, 0.0, room)));
  }
  elapsed_ += dt;
  if (!settings_.loop && elapsed_ >= settings_.duration) {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() {
  Engine::Get().Service<RenderRegistry>().Add(*this, seq_);
  // Before Start has run this does not play, which leaves the first play to Start.
  if (started_ && settings_.playOnAwake) Play();
}

void ParticleSystem::Start() {
  started_ = true;
  // A system already started by an explicit Play is not restarted.
  if (settings_.playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
  if (auto* r = Engine::Get().FindService<RenderRegistry>()) r->Remove(*this);
}

}  // namespace engine
