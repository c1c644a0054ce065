/*
 * Runs the reward fly-out from one object pool per sprite path. Spawn takes sprites from a pool
 * and starts a Flight coroutine for each, which scatters the sprite and then hands it to its
 * RewardRigidbody with a target. Arrival leads through OnRewardTargetReached to Release, which
 * makes the sprite available again. Awake has to fill the pools first, because Take finds nothing
 * before that.
 */
#include "battle/RewardSpawner.h"

#include "battle/RewardRigidbody.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/MonoExtensions.h"

const std::map<std::string, int, std::less<>>& RewardSpawner::PoolSize() {
  static const std::map<std::string, int, std::less<>> sizes = {{LootKingToken, 10},
                                                                {LootCoin, 30}};
  return sizes;
}

void RewardSpawner::Awake() {
  for (const auto& [path, size] : PoolSize()) {
    std::string name = path;
    _pool[path] = std::make_unique<Pool>(
        [name]() -> engine::Ref<engine::Object> {
          engine::Object* sprite = engine::Resources::Instantiate(name);
          // Instances wait in the pool switched off; Take switches them on.
          if (sprite) sprite->SetActive(false);
          return sprite;
        },
        path, size, true);
  }
}

engine::Object* RewardSpawner::Take(std::string_view path) {
  auto it = _pool.find(path);
  if (it == _pool.end()) {
    engine::Log::Warning("This object isn't pooled: " + std::string(path));
    return nullptr;
  }
  engine::Object* sprite = it->second->GetObject().get();
  if (!sprite) return nullptr;
  sprite->SetActive(true);
  sprite->SetPosition({0, 0, 0});
  return sprite;
}

void RewardSpawner::Release(std::string_view path, engine::Object* sprite) {
  auto it = _pool.find(path);
  if (!sprite || it == _pool.end()) return;
  sprite->SetActive(false);
  if (auto* body = sprite->GetComponent<RewardRigidbody>()) {
    body->Velocity = {0, 0};
    // A reused sprite starts its next flight unsteered.
    body->ClearTarget();
  }
  it->second->ReleaseObject(sprite);
}

void RewardSpawner::Spawn(std::string_view path, int amount, engine::Vec3 startingPos,
                          engine::Object* target, std::function<void()> onCollect) {
  for (int i = 0; i < amount; ++i) {
    engine::Object* sprite = Take(path);
    // A path without a pool or a failed instantiation costs only the sprite; the loop and the
    // collect callback go on.
    if (!sprite) continue;
    if (auto* image = sprite->GetComponent<engine::SpriteRenderer>())
      image->SetSortingOrder(SpriteSortingOrder);
    StartCoroutine(Flight(sprite, std::string(path), startingPos, target));
  }
  // Scheduled once per call, not per sprite, so it also runs for an amount of 0.
  if (onCollect) MonoExtensions::Execute(*this, CollectDelay, std::move(onCollect));
}

// The parameters are taken by value because the coroutine outlives the call to Spawn: the path is
// its own string, and the references can be tested again after each wait.
engine::Routine RewardSpawner::Flight(engine::Ref<engine::Object> sprite, std::string path,
                                      engine::Vec3 startingPos,
                                      engine::Ref<engine::Object> target) {
  if (engine::Object* s = sprite.get()) {
    s->SetLocalScale({0.5f, 0.5f, 0.5f});
    s->SetPosition(startingPos);
  }
  co_await engine::NextFrame();
  engine::Object* s = sprite.get();
  if (!s) co_return;
  auto* body = s->GetComponent<RewardRigidbody>();
  if (!body) body = s->AddComponent<RewardRigidbody>();
  const float vx = engine::Random::Range(-2.0f, 2.0f);
  const float vy = engine::Random::Range(-2.0f, 2.0f);
  body->Velocity = {vx, vy};
  co_await engine::WaitForSeconds(engine::Random::Range(0.3f, 0.35f));
  // The sprite may have been destroyed during the wait, so both it and its body are looked up
  // again.
  s = sprite.get();
  if (!s) co_return;
  body = s->GetComponent<RewardRigidbody>();
  if (!body) co_return;
  engine::Ref<engine::Object> flying = sprite;
  // The callback holds references instead of a bare this, so a sprite that arrives after the
  // spawner is gone does nothing.
  engine::Ref<RewardSpawner> self(this);
  body->SetTarget(target.get(), PullForce, [self, flying, path] {
    if (RewardSpawner* spawner = self.get()) spawner->OnRewardTargetReached(flying.get(), path);
  });
}

void RewardSpawner::OnRewardTargetReached(engine::Object* sprite, const std::string& path) {
  Release(path, sprite);
}

int RewardSpawner::InUseCount(std::string_view path) const {
  auto it = _pool.find(path);
  return it == _pool.end() ? 0 : it->second->InUseCount();
}
