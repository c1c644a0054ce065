/*
 * Builds the figure, bomb and bomb shadow templates in code and registers each builder under a
 * path, which must happen before that path is instantiated. BuildCharacter makes the object tree
 * first and adds CharacterVisual last, because the visual receives pointers to the finished parts.
 * Poses and animator states are tied together by object name: a state shows children of the
 * animator's own node, so renaming a pose means changing both the pose list and the states.
 */
#include "battle/FigureContent.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/Bomb.h"
#include "battle/CharacterRenderer.h"
#include "battle/CharacterVisual.h"
#include "battle/MovingPivot.h"
#include "battle/WeaponShape.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

// Sorting within a figure (all its parts share the figure's depth).
constexpr int kShapeOrder = -1;
// The launch points follow from this too: twice as many, ExtraPivot0 to ExtraPivot7.
constexpr int kShapeColliderCount = 4;
// The ring grid's whole width: six layers of 0.45 outside a centre of radius 0.8.
constexpr float kShapeImageSize = 7.0f;
// From here upward the order runs shadow, pose, weapon, signs, with the weapon area beneath them
// all at -1.
constexpr int kShadowOrder = 0;
constexpr int kPoseOrder = 1;
constexpr int kWeaponOrder = 2;
constexpr int kSignOrder = 3;
// Black at 45% opacity, so the ground shows through.
const engine::Color kShadowTint{0, 0, 0, 0.45f};

// Adds a child holding one sprite. The renderer is returned, and callers that need the child
// itself go through its gameObject().
engine::SpriteRenderer* AddSprite(engine::Object& parent, const char* name, const char* sprite,
                                  engine::Vec2 size, int order, engine::Vec3 at = {}) {
  engine::Object* o = engine::Object::Create(name, &parent);
  o->SetLocalPosition(at);
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize(size);
  renderer->SetSortingOrder(order);
  return renderer;
}

// Switches on one of the frames and off the others of a state that steps through several.
void ShowFrame(engine::Animator& animator, const std::vector<std::string>& frames, size_t shown) {
  // Sets all the frames on every call, so the result does not depend on which was on before: for
  // run1 and run2 with shown = 1, run1 goes off and run2 on. A name with no child or no renderer
  // is skipped.
  for (size_t i = 0; i < frames.size(); ++i)
    if (engine::Object* o = animator.gameObject().Find(frames[i]))
      if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(i == shown);
}

// A state showing one pose for as long as it lasts.
engine::AnimationClip Pose(const char* name, const char* pose, bool loop = true) {
  // Looping is the default; passing states such as Jump, Dodge and Damaged pass false.
  return engine::AnimationClip(name, 1, loop).Show(pose);
}

// A state stepping through frames, one every `step` seconds; a looping one starts over.
engine::AnimationClip Frames(const char* name, std::initializer_list<const char*> frames,
                             float step, bool loop) {
  // Copied into strings because the timed calls outlive this function; each one captures its own
  // copy of the list.
  const std::vector<std::string> names(frames.begin(), frames.end());
  // Four Death frames at 0.1 s make a 0.4 s clip with calls at 0, 0.1, 0.2 and 0.3 s; two Run
  // frames at 0.15 s make a 0.3 s cycle.
  engine::AnimationClip clip(name, step * static_cast<float>(names.size()), loop);
  for (size_t i = 0; i < names.size(); ++i)
    clip.At(step * static_cast<float>(i),
            [names, i](engine::Animator& a) { ShowFrame(a, names, i); });
  return clip;
}

// Gives each state name its pose or frames. Many names share the same art, such as the idle
// variants for weapons, petrified and underwater, so each can be played by its own name although
// they look alike.
void AddFigureStates(engine::Animator& animator) {
  // The first state is the animator's default.
  for (const char* idle : {"Idle", "IdleWeapon04", "IdleRanged", "IdleRangedWeapon09",
                           "IdlePetrified", "IdleUnderwater"})
    animator.AddState(Pose(idle, "idle"));
  for (const char* run : {"Run", "RunUnderwater"})
    animator.AddState(Frames(run, {"run1", "run2"}, 0.15f, true));
  for (const char* jump : {"Jump", "JumpWeapon04", "JumpRanged", "JumpRangedWeapon09",
                           "JumpPeakReached", "JumpPeakReachedWeapon09", "Landing"})
    animator.AddState(Pose(jump, "jump", false));
  // Both attack frames play once, 0.3 s in all.
  for (const char* attack :
       {"AttackMelee", "AttackMeleeWeapon04", "AttackFire", "AttackRanged", "AttackRangedWeapon09"})
    animator.AddState(Frames(attack, {"attack1", "attack2"}, 0.15f, false));
  animator.AddState(Pose("Dodge", "dodge", false));
  animator.AddState(Pose("Damaged", "damaged1", false));
  animator.AddState(Pose("DamagedBig", "damaged2", false));
  animator.AddState(Pose("DamagedPetrified", "damaged1", false));
  // Does not loop, and no later call switches death3 off, so the sequence ends on it.
  animator.AddState(Frames("Death", {"death0", "death1", "death2", "death3"}, 0.1f, false));
  animator.AddState(Pose("IdleWin", "win"));
  animator.AddState(Pose("IdleSurprised", "surprised"));
  animator.AddState(Pose("IdleWeaponFound", "weaponFound"));
  animator.AddState(Pose("Opened", "opened"));
  animator.AddState(Pose("Sleep", "sleep"));
}

// Root "Character": the visual. Its moving pivot (the map point) holds the body's capsule, the
// shadows, the target signs and the exclamation mark, and the jumping pivot with the poses and
// the weapon holder. "WeaponShape" beside it is the hero's weapon area (switched off for
// monsters).
void BuildCharacter(engine::Object& root) {
  engine::Object* moving = engine::Object::Create("MovingPivot", &root);
  auto* collider = moving->AddComponent<engine::CapsuleCollider2D>();
  collider->SetSize({0.45f, 0.5f});
  // Centres the capsule at the height of the pose art, above the map point.
  collider->SetOffset({0, FigureContent::PoseHeight});

  engine::Object* shadowObject = engine::Object::Create("Shadow", moving);
  auto* shadow = shadowObject->AddComponent<engine::SpriteRenderer>();
  shadow->SetSprite("GameFX/shadow");
  shadow->SetSize({0.5f, 0.2f});
  shadow->SetColor(kShadowTint);
  shadow->SetSortingOrder(kShadowOrder);
  // A second renderer on the same object, so a lookup by type could not tell the two apart;
  // MovingPivot gets both by pointer.
  auto* shadowSelect = shadowObject->AddComponent<engine::SpriteRenderer>();
  shadowSelect->SetSprite("GameFX/shadowSelect");
  shadowSelect->SetSize({0.6f, 0.25f});
  shadowSelect->SetSortingOrder(kShadowOrder);
  shadowSelect->SetEnabled(false);

  // The three target signs share this spot and sorting order, so they would overlap if shown
  // together.
  const engine::Vec3 signAt{0, 0.75f, 0};
  engine::Object* target = &AddSprite(*moving, "target_triangle", "GameFX/targetTriangle",
                                      {0.2f, 0.2f}, kSignOrder, signAt)
                                ->gameObject();
  engine::Object* targetWeak =
      &AddSprite(*moving, "target_weak", "GameFX/targetWeak", {0.2f, 0.2f}, kSignOrder, signAt)
           ->gameObject();
  engine::Object* targetCritical = &AddSprite(*moving, "target_critical", "GameFX/targetCritical",
                                              {0.25f, 0.25f}, kSignOrder, signAt)
                                        ->gameObject();

  engine::Object* exclamation = engine::Object::Create("ExclamationMark", moving);
  AddSprite(*exclamation, "ExclamationAnim", "GameFX/exclamationMark", {0.2f, 0.3f}, kSignOrder,
            {0, 0.85f, 0});
  // The mark has its own animator, so its 0.6 s loop runs independently of the body's states.
  exclamation->AddComponent<engine::Animator>()->AddState(
      engine::AnimationClip("ExclamationMark", 0.6f, true).Show("ExclamationAnim"));

  // Nested in the moving pivot: raising this node lifts the poses and the weapon, while the
  // shadows and signs stay at the map point.
  engine::Object* jumping = engine::Object::Create("JumpingPivot", moving);
  engine::Object* art = engine::Object::Create("Renderer", jumping);
  art->SetLocalPosition({0, FigureContent::PoseHeight, 0});
  CharacterRenderer::Poses poses{};
  for (size_t i = 0; i < poses.size(); ++i) {
    // The child takes the name at the same index, which is the name the animator states look for.
    const std::string name(FigureContent::PoseNames[i]);
    // Created without a picture; the skin supplies the pose sprites later.
    poses[i] = AddSprite(*art, name.c_str(), "", {FigureContent::PoseSize, FigureContent::PoseSize},
                         kPoseOrder);
  }
  auto* renderer = art->AddComponent<CharacterRenderer>(poses);
  renderer->HideAll();
  // Placed on the parent of the poses, because ShowFrame searches from the animator's own object.
  auto* animator = art->AddComponent<engine::Animator>();
  AddFigureStates(*animator);

  engine::Object* weaponPivot = engine::Object::Create("WeaponPivot", jumping);
  // Beside the body at the same height as the art, and under the jumping pivot so that it rises
  // with a jump.
  weaponPivot->SetLocalPosition({0.32f, FigureContent::PoseHeight, 0});
  auto* weapon = AddSprite(*weaponPivot, "Weapon", "", {0.3f, 0.3f}, kWeaponOrder);
  auto* weaponExtra = AddSprite(*weaponPivot, "WeaponExtra", "", {0.3f, 0.3f}, kWeaponOrder);
  auto* weaponExtraAnimation =
      AddSprite(*weaponPivot, "WeaponExtraAnimation", "", {0.3f, 0.3f}, kWeaponOrder);
  weaponExtraAnimation->SetEnabled(false);

  // The parts are matched by position. The two shadows have the same type, as do the four sign
  // objects, so a swap would still compile; keep the order of MovingPivot::Parts.
  auto* movingPivot = moving->AddComponent<MovingPivot>(
      MovingPivot::Parts{target, targetWeak, targetCritical, exclamation, shadow, shadowSelect});

  // A child of the root rather than of the moving pivot, so the weapon area stays put when the
  // pivot alone moves.
  engine::Object* weaponShape = engine::Object::Create("WeaponShape", &root);
  weaponShape->SetTag("HeroWeapon");
  auto* shapeImage = weaponShape->AddComponent<engine::SpriteRenderer>();
  shapeImage->SetSize({kShapeImageSize, kShapeImageSize});
  shapeImage->SetSortingOrder(kShapeOrder);
  shapeImage->SetEnabled(false);
  // One collider per band of the widest weapon; a weapon with fewer leaves the rest off.
  for (int i = 0; i < kShapeColliderCount; ++i)
    weaponShape->AddComponent<engine::PolygonCollider2D>()->SetIsTrigger(true);
  // Launch points of the weapons that throw: two per band.
  for (int i = 0; i < 2 * kShapeColliderCount; ++i)
    engine::Object::Create("ExtraPivot" + std::to_string(i), weaponShape);
  // Added after the colliders and launch points, so they already exist when this component is
  // created.
  weaponShape->AddComponent<WeaponShape>();

  // Also matched by position: the two pivots share a type, and so do the three weapon sprites, so
  // the order must follow CharacterVisual::Parts.
  root.AddComponent<CharacterVisual>(
      CharacterVisual::Parts{collider, jumping, moving, renderer, weaponPivot, weapon, weaponExtra,
                             weaponExtraAnimation, animator, movingPivot});
}

// A bomb: its landing point, and the part that falls and bounces.
void BuildBomb(engine::Object& root) {
  engine::Object* pivot = engine::Object::Create("MovingPivot", &root);
  AddSprite(*pivot, "Sprite", "MapObjects/bomb", {0.4f, 0.4f}, kPoseOrder, {0, 0.2f, 0});
  // A single 0.3 s landing clip on the pivot, whose child "Sprite" it shows by name.
  pivot->AddComponent<engine::Animator>()->AddState(
      engine::AnimationClip("BombLanding", 0.3f, false).Show("Sprite"));
  // The bomb takes its pivot through a field, set right after the component is added.
  root.AddComponent<Bomb>()->MovingPivot = pivot;
}

// A template of its own, so the shadow is an object separate from the bomb and does not move with
// the bomb's pivot. The sprite sits directly on the root.
void BuildBombShadow(engine::Object& root) {
  auto* shadow = root.AddComponent<engine::SpriteRenderer>();
  shadow->SetSprite("GameFX/shadow");
  shadow->SetSize({0.45f, 0.18f});
  shadow->SetColor(kShadowTint);
}

}  // namespace

void FigureContent::Register() {
  // Uses the same constant as CharacterVisual::Create, so the registered path and the default path
  // cannot drift apart.
  engine::Resources::RegisterTemplate(CharacterVisual::TemplatePath, BuildCharacter);
  engine::Resources::RegisterTemplate("MapObjects/BombObject", BuildBomb);
  engine::Resources::RegisterTemplate("MapObjects/BombShadow", BuildBombShadow);
}
