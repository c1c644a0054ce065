#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/ObjectPool.h"

// The coin fly-out: pools of small sprites that burst out of a hit monster, scatter for a moment
// and are then pulled into a target (the HUD's coin counter). The credit is the caller's
// callback, run 0.7 s after the burst whatever the sprites do meanwhile.
class RewardSpawner final : public engine::Component {
 public:
  static constexpr const char* LootCoin = "Loot/lootCoin";
  static constexpr const char* LootKingToken = "Loot/lootKingToken";
  static constexpr float PullForce = 20.0f;
  static constexpr float CollectDelay = 0.7f;
  static constexpr int SpriteSortingOrder = 100;

  // Pool sizes by template path; each pool may grow beyond its size.
  static const std::map<std::string, int, std::less<>>& PoolSize();

  void Awake() override;

  // A sprite of a pooled path, switched on at the origin; none (with "This object isn't pooled: "
  // and the path) for any other path.
  engine::Object* Take(std::string_view path);
  // Back to the pool, switched off, still and without target or callback.
  void Release(std::string_view path, engine::Object* sprite);
  void Spawn(std::string_view path, int amount, engine::Vec3 startingPos, engine::Object* target,
             std::function<void()> onCollect);
  void OnRewardTargetReached(engine::Object* sprite, const std::string& path);

  int InUseCount(std::string_view path) const;

 private:
  using Pool = ObjectPool<engine::Ref<engine::Object>>;
  engine::Routine Flight(engine::Ref<engine::Object> sprite, std::string path,
                         engine::Vec3 startingPos, engine::Ref<engine::Object> target);

  std::map<std::string, std::unique_ptr<Pool>, std::less<>> _pool;
};
