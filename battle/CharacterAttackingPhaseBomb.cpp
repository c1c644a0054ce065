/*
 * Drops one bomb for each usable collider band of a weapon and marks the drops as handled after
 * the last time slot. Init places the bombs hidden and gives each a fall tween with a staggered
 * delay. When a tween starts, its bomb appears and joins the field; when it ends, OnBombLanding
 * reports the drop and has the field check for collisions. The tween callbacks hold bombs and
 * phase through Refs, because either may be gone by then.
 */
#include "battle/CharacterAttackingPhaseBomb.h"

#include "battle/Bomb.h"
#include "battle/Character.h"
#include "battle/GridCircle.h"
#include "battle/WeaponShape.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/MonoExtensions.h"
#include "progression/GameEvents.h"

namespace {
constexpr float kShadowDepth = 0.2f;
}  // namespace

CharacterAttackingPhaseBomb& CharacterAttackingPhaseBomb::Init(BombField& gameController,
                                                               Character& character,
                                                               WeaponShape& weaponShape,
                                                               GridCircle& grid,
                                                               GameEvents* gameEvents) {
  CharacterAttackingPhase::Init(character);
  _areBombHandled = false;
  _gameController = &gameController;
  _gameEvents = gameEvents;
  // One use of the weapon, whatever the number of bombs.
  character.OnAttack(1);
  const std::vector<engine::Vec3> centres = weaponShape.GetCollidersCenter();
  const std::vector<engine::Vec3> pivots = weaponShape.GetExtraPivotPos();
  size_t count = 0;
  // Band k owns pivots 2k and 2k + 1. With four pivots, bands 0 and 1 can drop, and band 2 would
  // need pivot 5, so the loop ends there.
  for (size_t k = 0; k < centres.size(); ++k) {
    // A band without its two drop pivots (a collider the weapon leaves off) drops nothing.
    if (2 * k + 1 >= pivots.size()) break;
    // A skipped band does not raise count, so it leaves no gap in the timing: if only bands 0 and
    // 2 are enabled, they fall at 0 and 1 times DropInterval.
    if (!weaponShape.GetColliders()[k]->enabled()) continue;
    engine::Object* object = engine::Resources::Instantiate("MapObjects/BombObject");
    Bomb* bomb = object ? object->GetComponent<Bomb>() : nullptr;
    if (!bomb) continue;
    const float y = centres[k].y - LandingOffsetY;
    // Same depth rule as the figures, z = 2y - 3, so bombs sort among them by height.
    object->SetPosition({centres[k].x, y, 2 * y - Character::MinZOffset});
    // The object already sits at the landing point; only its pivot is raised, and the tween brings
    // that back to local y 0.
    if (bomb->MovingPivot) bomb->MovingPivot->SetLocalPosition({0, DropHeight, 0});
    object->SetActive(false);
    _bombs.emplace_back(bomb);
    bomb->OnDrop(grid.GetCell(pivots[2 * k].xy()), grid.GetCell(pivots[2 * k + 1].xy()));
    engine::Object* shadow = engine::Resources::Instantiate("MapObjects/BombShadow", object);
    if (shadow) {
      shadow->SetLocalPosition({0, 0, kShadowDepth});
      shadow->SetActive(false);
    }
    engine::Ref<Bomb> ref(bomb);
    engine::Ref<engine::Object> shadowRef(shadow);
    engine::Ref<CharacterAttackingPhaseBomb> self(this);
    BombField* field = _gameController;
    engine::Object* pivot = bomb->MovingPivot ? bomb->MovingPivot : object;
    engine::Tweens::LocalMoveY(*pivot, 0, FallDuration)
        ->SetEase(engine::Ease::InQuad)
        .SetDelay(DropInterval * static_cast<float>(count))
        .OnStart([ref, shadowRef, field] {
          if (Bomb* b = ref.get()) {
            b->gameObject().SetActive(true);
            if (engine::Object* s = shadowRef.get()) s->SetActive(true);
            field->AddBomb(*b);
          }
        })
        .OnComplete([ref, self] {
          Bomb* b = ref.get();
          // The landing is handled through the phase, so a bomb that outlives it finishes its fall
          // without event, animation or check.
          if (CharacterAttackingPhaseBomb* phase = self.get(); phase && b) phase->OnBombLanding(*b);
        });
    ++count;
  }
  engine::Ref<CharacterAttackingPhaseBomb> self(this);
  // This counts drop slots, not landings: three bombs start at 0, 1 and 2 intervals, and the flag
  // is set at 3, whatever FallDuration is.
  MonoExtensions::Execute(DropInterval * static_cast<float>(count), [self] {
    if (CharacterAttackingPhaseBomb* phase = self.get()) phase->_areBombHandled = true;
  });
  return *this;
}

void CharacterAttackingPhaseBomb::OnBombLanding(Bomb& bomb) {
  if (_gameEvents) _gameEvents->OnBombDrop();
  if (auto* animator = bomb.gameObject().GetComponentInChildren<engine::Animator>())
    animator->Play("BombLanding");
  if (_gameController) _gameController->CheckBombCollision();
}
