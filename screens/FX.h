#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/ObjectPool.h"

class WeaponData;

// The battle's effect factory: a growing pool of ready objects per frequent effect, each placed
// with its offset and handed back after its time, and the rare effects instantiated from their
// templates and destroyed after theirs. Templates are "GameFX/" + the effect's name.
class FX final {
 public:
  static constexpr const char* kFolder = "GameFX/";
  static constexpr const char* HitImpact = "FXHitImpact";
  static constexpr const char* HitImpactCritical = "FXHitImpactCritical";
  static constexpr const char* Stars = "FXStars";
  static constexpr const char* ToxicGaz = "FXToxicGaz";
  static constexpr const char* PetrifyRay = "FXPetrifyRay";
  static constexpr const char* PetrifyTarget = "FXPetrifyTarget";
  static constexpr const char* Healing = "FXHealing";
  static constexpr const char* DiveSplash = "FXDiveSplash";
  static constexpr const char* StatusMiss = "GameFX/FXStatusMiss";
  static constexpr const char* StatusCritical = "GameFX/FXStatusCritical";
  static constexpr const char* StatusWeak = "GameFX/FXStatusWeak";
  static constexpr const char* AttackPrefix = "GameFX/FXAttack";
  static constexpr const char* BombExplosion = "GameFX/FXBombExplosion";
  static constexpr const char* Underwater = "GameFX/FXUnderwater";
  static constexpr const char* SmokePuff = "GameFX/FXSmokePuff";
  static constexpr float StatusLifetime = 2;
  static constexpr float AttackLifetime = 0.25f;
  static constexpr float BombLifetime = 1;

  using Pool = ObjectPool<engine::Ref<engine::Object>>;

  // Fills every pool.
  FX();

  // Pool sizes by effect name.
  static const std::map<std::string, int, std::less<>>& PoolSize();

  // An object of that pool, activated; null for a name without a pool.
  engine::Object* GetFX(std::string_view fxName);
  void Release(std::string_view fxName, engine::Object* go);
  const Pool* GetPool(std::string_view fxName) const;

  engine::Object* CreateImpact(engine::Object* parent, engine::Vec3 position, bool isCritical);
  engine::Object* CreateToxicGaz(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreatePetrifyRay(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreatePetrifyTarget(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateHealing(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateDiveSplash(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateStarFX(engine::Vec3 position);

  engine::Object* CreateStatusMiss(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateStatusCritical(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateStatusWeak(engine::Object* parent, engine::Vec3 position);
  engine::Object* CreateStatusFX(engine::Object* parent, engine::Vec3 position,
                                 std::string_view templatePath);
  // The weapon's landing effect, mirrored when sign < 0, for groundDuration seconds.
  engine::Object* CreateProjectileLanded(engine::Object* parent, engine::Vec3 position,
                                         const WeaponData* weapon, float sign,
                                         float groundDuration);
  // "GameFX/FXAttack" + attackerId under parent, keeping the template's local position.
  engine::Object* CreateAttackFX(engine::Object& parent, const std::string& attackerId);
  engine::Object* CreateBombExplosion(engine::Object* parent, engine::Vec3 position);
  // Owned by the caller; null without the template.
  static engine::Object* CreateUnderwaterShadow(engine::Object& parent, engine::Vec3 localPosition);
  // Ends itself.
  engine::Object* CreateSmokePuff(engine::Vec3 position);

 private:
  engine::Object* FromPool(std::string_view fxName, engine::Object* parent, engine::Vec3 position,
                           engine::Vec3 offset, float lifetime);
  static engine::Object* Instantiate(std::string_view path, engine::Object* parent);

  std::map<std::string, std::unique_ptr<Pool>, std::less<>> _pool;
};
