/*
 * Dresses a stage of ready-made sprites in a world's skin. Init reads the shared skin without
 * changing it, writes its pictures and heights into the sprites and puts fresh copies of its
 * effects under the holder. The screen's shape is read once per call and decides both the effects'
 * places and the larger layout. Each part is checked for null, so a stage lacking some of them
 * still works.
 */
#include "battle/WorldRenderer.h"

#include <string>

#include "battle/WorldSkin.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/ScreenFit.h"

namespace {

void SetLocalY(engine::Object& o, float y) {
  engine::Vec3 p = o.localPosition();
  p.y = y;
  o.SetLocalPosition(p);
}

}  // namespace

bool WorldRenderer::IsLargeScreen() {
  const engine::Camera* camera = engine::Camera::main();
  // Width over height: 9 : 16 gives 0.5625 and is normal, 9 : 20 gives 0.45 and is tall. Without a
  // main camera the screen counts as normal.
  return camera && camera->aspect() < CanvasScaleSettings::kTallestAspect;
}

void WorldRenderer::Init(std::string_view skinName) {
  const WorldSkin* skin = WorldSkin::Load("World/" + std::string(skinName));
  if (!skin) {
    engine::Log::Warning("Can't load world' skin: " + std::string(skinName));
    return;
  }
  engine::SpriteRenderer* background = Background.get();
  engine::SpriteRenderer* top = OverlayTop.get();
  engine::SpriteRenderer* bottom = OverlayBottom.get();
  if (background) background->SetSprite(skin->Background);
  if (top) top->SetSprite(skin->OverlayTop);
  if (bottom) bottom->SetSprite(skin->OverlayBottom);
  if (top) SetLocalY(top->gameObject(), skin->OverlayTopPosY);

  const bool large = IsLargeScreen();
  if (engine::Object* holder = FXHolder.get()) {
    // Detached first, so the holder is empty at once although the copies go at the frame's end.
    for (size_t i = holder->childCount(); i-- > 0;) {
      engine::Object* child = holder->GetChild(i);
      child->SetParent(nullptr);
      engine::Object::Destroy(child);
    }
    for (const WorldFX& fx : skin->FXs) {
      if (fx.FX.empty()) continue;
      if (engine::Object* copy = engine::Resources::Instantiate(fx.FX, holder))
        copy->SetLocalPosition(large ? fx.LargePosition : fx.Position);
    }
  }

  if (!large) return;
  // At 1.3 the 7.2 x 12.8 background covers 9.36 x 16.64 map units.
  for (engine::SpriteRenderer* part : {background, top, bottom})
    if (part) part->gameObject().SetLocalScale({kLargeScale, kLargeScale, kLargeScale});
  if (top) SetLocalY(top->gameObject(), skin->OverlayTopPosYLarge);
  if (bottom) SetLocalY(bottom->gameObject(), skin->OverlayBottomPosYLarge);
}

void WorldRenderer::ShowTarget() { StartCoroutine(ShowTargetRoutine()); }

engine::Routine WorldRenderer::ShowTargetRoutine() {
  co_await engine::NextFrame();
  // Looked up after the wait, as the sprite may have gone during that frame.
  engine::SpriteRenderer* target = TargetSprite.get();
  if (!target) co_return;
  // Made transparent before it is enabled, so it cannot flash up at full strength.
  target->SetColor({1, 1, 1, 0});
  target->SetEnabled(true);
  engine::Tweens::Fade(*target, 1, 0.5f);
}
