/*
 * Supplies the worlds' art from code in two independent halves. Register stores builder callbacks
 * under template paths, and they fill in a skin or an ambient sprite on the root object they are
 * given. BuildRenderer makes the empty stage at once: sprites at fixed depths, whose pictures,
 * apart from the target's, come later from the skin that WorldRenderer::Init loads. Register
 * therefore has to run before Init can find a skin.
 */
#include "battle/WorldContent.h"

#include <string>

#include "battle/WorldRenderer.h"
#include "battle/WorldSkin.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace {

// Depths behind the figures (which stand at z = 2y - 3, at most about 4).
constexpr float kBackgroundZ = 12;
// A larger z lies further back, so from 12 down to 10 the overlays cover the background, the
// effects cover the overlays and the target covers them all.
constexpr float kOverlayZ = 11;
constexpr float kFXZ = 10.5f;
constexpr float kTargetZ = 10;

engine::SpriteRenderer* AddSprite(engine::Object& parent, const char* name, engine::Vec2 size,
                                  engine::Vec3 at) {
  engine::Object* o = engine::Object::Create(name, &parent);
  o->SetLocalPosition(at);
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  renderer->SetSize(size);
  return renderer;
}

void BuildSkin(engine::Object& root, const std::string& id) {
  auto* skin = root.AddComponent<WorldSkin>();
  const std::string folder = "World/" + id + "/";
  skin->Background = folder + "Background";
  skin->OverlayTop = folder + "OverlayTop";
  skin->OverlayBottom = folder + "OverlayBottom";
  // There is no normal height for the bottom overlay in the skin: it stays where BuildRenderer
  // puts it, at -OverlayPosY.
  skin->OverlayTopPosY = WorldContent::OverlayPosY;
  skin->OverlayTopPosYLarge = WorldContent::OverlayPosYLarge;
  skin->OverlayBottomPosYLarge = -WorldContent::OverlayPosYLarge;
  // The ambient effect sits in the top corner, out of the board's way.
  skin->FXs.push_back({folder + "Ambient", {2.6f, 3.9f, 0}, {2.6f, 4.8f, 0}});
  // A copy taken at this point, so effects added to FXs further down would not reach the menu's
  // list.
  skin->UIFXs = skin->FXs;
  // The menu's world pages, in canvas units of the 1080 x 1920 design.
  skin->BackgroundUI = {{0, 0}, {1080, 1920}};
  skin->BackgroundUILarge = {{0, 0}, {1080, 2340}};
  skin->UIOverlayTopSize = {1080, 360};
  skin->UIOverlayBottomSize = {1080, 360};
  skin->UILargeOverlayTopSize = {1080, 440};
  skin->UILargeOverlayBottomSize = {1080, 440};
  // 780 + 360 / 2 = 960, half the page height of 1920, so the strip ends at the page's edge. The
  // tall page works alike: 950 + 440 / 2 = 1170, half of 2340.
  skin->UIOverlayTopPosY = 780;
  skin->UIOverlayBottomPosY = -780;
  skin->UILargeOverlayTopPosY = 950;
  skin->UILargeOverlayBottomPosY = -950;
}

void BuildAmbient(engine::Object& root, const std::string& id) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite("World/" + id + "/Ambient");
  renderer->SetSize({0.9f, 0.9f});
}

}  // namespace

void WorldContent::Register() {
  for (std::string_view view : WorldIds) {
    // The callbacks outlive this loop, so each captures its own string by value.
    const std::string id(view);
    engine::Resources::RegisterTemplate("World/" + id,
                                        [id](engine::Object& root) { BuildSkin(root, id); });
    engine::Resources::RegisterTemplate("World/" + id + "/Ambient",
                                        [id](engine::Object& root) { BuildAmbient(root, id); });
  }
}

WorldRenderer* WorldContent::BuildRenderer(engine::Object* parent) {
  engine::Object* root = engine::Object::Create("WorldRenderer", parent);
  auto* renderer = root->AddComponent<WorldRenderer>();
  renderer->Background =
      AddSprite(*root, "Background", {BackgroundWidth, BackgroundHeight}, {0, 0, kBackgroundZ});
  renderer->OverlayTop =
      AddSprite(*root, "OverlayTop", {BackgroundWidth, OverlayHeight}, {0, OverlayPosY, kOverlayZ});
  renderer->OverlayBottom = AddSprite(*root, "OverlayBottom", {BackgroundWidth, OverlayHeight},
                                      {0, -OverlayPosY, kOverlayZ});
  engine::SpriteRenderer* target = AddSprite(*root, "Target", {1.2f, 1.2f}, {0, 0, kTargetZ});
  target->SetSprite("GameFX/heroTarget");
  // Stays hidden until WorldRenderer::ShowTarget enables it.
  target->SetEnabled(false);
  renderer->TargetSprite = target;
  engine::Object* holder = engine::Object::Create("FXHolder", root);
  // The skins give their effects z = 0 relative to this holder, so the holder alone sets their
  // depth.
  holder->SetLocalPosition({0, 0, kFXZ});
  renderer->FXHolder = holder->ref();
  return renderer;
}
