/*
 * Registers the loot's templates as functions that dress the root object they are given, so
 * Register has to run before these paths are instantiated. The sorting orders are stacked around
 * kDropOrder: shadow 48, highlight 49, drop 50, target mark 51 and sparkles 52.
 */
#include "battle/LootContent.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

constexpr float kDropSize = 0.5f;
constexpr float kCoinSize = 0.3f;
constexpr int kDropOrder = 50;

engine::SpriteRenderer* AddSprite(engine::Object& o, const std::string& sprite, float size,
                                  int order) {
  auto* renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize({size, size});
  renderer->SetSortingOrder(order);
  return renderer;
}

void BuildDrop(engine::Object& root, const std::string& path) {
  AddSprite(root, path, kDropSize, kDropOrder);
  // LootDrop::Init finds this child and "ShadowSelect" by name, so a renamed child would no longer
  // be shown or hidden.
  engine::Object* target = engine::Object::Create("Target", &root);
  AddSprite(*target, "Loot/Target", kDropSize * 1.4f, kDropOrder + 1);
  target->SetActive(false);
  engine::Object* highlight = engine::Object::Create("ShadowSelect", &root);
  // Hidden by disabling the renderer, while the target mark is hidden by switching off its object.
  // LootDrop::ShowMarks toggles each in the same way, so both sides must change together.
  AddSprite(*highlight, "Loot/ShadowSelect", kDropSize * 1.2f, kDropOrder - 1)->SetEnabled(false);
  auto* trigger = root.AddComponent<engine::CapsuleCollider2D>();
  trigger->SetSize({kDropSize, kDropSize});
  // As a trigger it reports overlaps to LootDrop without pushing other bodies.
  trigger->SetIsTrigger(true);
  if (path == "Loot/lootLife") root.SetTag(LootContent::LifeTag);
}

}  // namespace

void LootContent::Register() {
  for (std::string_view path : DropPaths) {
    // Captured by value below, because the function may run long after this loop has ended.
    const std::string name(path);
    engine::Resources::RegisterTemplate(name,
                                        [name](engine::Object& root) { BuildDrop(root, name); });
  }
  engine::Resources::RegisterTemplate("Loot/lootShadow", [](engine::Object& root) {
    AddSprite(root, "Loot/lootShadow", kDropSize, kDropOrder - 2)->SetColor({0, 0, 0, 0.45f});
  });
  for (const char* path : {"Loot/lootCoin", "Loot/lootKingToken"}) {
    const std::string name(path);
    engine::Resources::RegisterTemplate(
        name, [name](engine::Object& root) { AddSprite(root, name, kCoinSize, kDropOrder); });
  }
  for (const char* path : {"GameFX/FXCoinsSparkling", "GameFX/FXCoinsSparklingCollect"}) {
    const std::string name(path);
    engine::Resources::RegisterTemplate(
        name, [name](engine::Object& root) { AddSprite(root, name, kDropSize, kDropOrder + 2); });
  }
}
