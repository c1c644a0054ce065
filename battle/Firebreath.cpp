/*
 * Walks a line of flames cell by cell towards the centre, hurting occupants on the way. Create
 * makes the object, and Init stores the parties and starts the Breathe coroutine, which owns the
 * timing. Each step deals its damage at once and calls MakeFlame for the picture. The flames are
 * children of this object, so it stays until their sequences end and then destroys itself with
 * them.
 */
#include "battle/Firebreath.h"

#include "battle/Cell.h"
#include "battle/Character.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr const char* kFlameTemplate = "GameFX/FXFlames";
constexpr float kFlameStartScale = 0.5f;
constexpr float kFlameFullScale = 1.5f;
constexpr float kFlameGrow = 0.12f;
constexpr float kFirstFlamePause = 0.7f;
constexpr float kLaterFlamePause = 0.63f;
constexpr float kDefenderDelay = 0.1f;
constexpr float kFirstDefenderPause = 0.8f;
constexpr float kLaterDefenderPause = 0.73f;
constexpr float kCellDrop = 0.05f;
constexpr float kDefenderDrop = 0.1f;
constexpr float kAfterLastFlame = 1.0f;
}  // namespace

Firebreath* Firebreath::Create(Character& attacker, int damage, Character* target) {
  engine::Object* object = engine::Object::Create("Firebreath");
  auto* breath = object->AddComponent<Firebreath>();
  breath->Init(attacker, damage, target);
  return breath;
}

void Firebreath::Init(Character& attacker, int damage, Character* target) {
  _attacker = &attacker;
  _defender = target;
  _damage = damage;
  StartCoroutine(Breathe());
}

engine::Object* Firebreath::MakeFlame(engine::Vec3 at, float pause, float delay) {
  engine::Object* flame = engine::Resources::HasTemplate(kFlameTemplate)
                              ? engine::Resources::Instantiate(kFlameTemplate, &gameObject())
                              : nullptr;
  if (!flame) {
    flame = engine::Object::Create("FXFlames", &gameObject());
    flame->AddComponent<engine::SpriteRenderer>()->SetSprite(kFlameTemplate);
  }
  flame->SetPosition({at.x, at.y, 2 * at.y - Character::MinZOffset});
  flame->SetLocalScale({kFlameStartScale, kFlameStartScale, kFlameStartScale});
  engine::Ref<engine::Object> ref(flame);
  auto seq = engine::Sequence::Create();
  if (delay > 0) seq->AppendInterval(delay);
  // A first flame lasts 0.12 + 0.7 + 0.12 = 0.94 s, a later one 0.87 s. The callback holds a Ref
  // because the flame may be gone by then.
  seq->Append(engine::Tweens::Scale(*flame, kFlameFullScale, kFlameGrow))
      .AppendInterval(pause)
      .Append(engine::Tweens::Scale(*flame, kFlameStartScale, kFlameGrow))
      .AppendCallback([ref] {
        if (engine::Object* f = ref.get()) f->SetActive(false);
      });
  _flameAnimations.push_back(seq);
  return flame;
}

engine::Routine Firebreath::Breathe() {
  Character* attacker = _attacker.get();
  Cell* cell = attacker ? attacker->CurrentCell : nullptr;
  // Read once, so every hit comes from the same point even if the attacker is destroyed between
  // steps. Without an attacker or a cell the loop is skipped.
  const engine::Vec3 from = attacker ? attacker->GetLastJumpPosition() : engine::Vec3{};
  while (cell) {
    Cell* previous = cell;
    cell = previous->Center();
    const float pause = _flameCount == 0 ? kFirstFlamePause : kLaterFlamePause;
    if (cell) {
      if (Character* occupant = cell->OccupiedBy.get())
        occupant->TakeDamage(_attacker.get(), nullptr, _damage, {from.x, from.y});
      const engine::Vec3 c = cell->ToMapPos();
      MakeFlame({c.x, c.y - kCellDrop, 0}, pause);
    } else {
      // Past the first layer: one step beyond, then the defender itself.
      const engine::Vec3 p = previous->ToMapPos();
      // The step from back to previous is repeated past previous: back at x = 2 and previous at x
      // = 1 put the flame at x = 0. Without a back cell the flame lands on previous itself.
      Cell* back = previous->Back();
      const engine::Vec3 b = back ? back->ToMapPos() : p;
      MakeFlame({p.x + (p.x - b.x), p.y + (p.y - b.y), 0}, pause);
      if (Character* defender = _defender.get()) {
        if (!defender->IsHero())
          engine::Log::Warning(
              "Firebreath should be targetting the hero at this point. This should not happen.");
        const engine::Vec3 d = defender->GetPosition();
        MakeFlame({d.x, d.y - kDefenderDrop, 0},
                  _flameCount == 0 ? kFirstDefenderPause : kLaterDefenderPause, kDefenderDelay);
        defender->TakeDamage(_attacker.get(), nullptr, _damage, {from.x, from.y});
      }
    }
    ++_flameCount;
    co_await engine::WaitForSeconds(StepInterval);
    if (!cell || _flameCount >= MaxFlames) break;
  }
  co_await engine::WaitForSeconds(kAfterLastFlame);
  // The fixed wait can be too short: a defender's flame at the first step runs 0.1 + 0.12 + 0.8 +
  // 0.12 = 1.14 s, against 1.1 s waited so far.
  co_await engine::WaitUntil([this] {
    for (const engine::SequencePtr& s : _flameAnimations)
      if (s && s->IsActive()) return false;
    return true;
  });
  engine::Object::Destroy(&gameObject());
}
