/*
 * Dresses a world page in a skin: sprites first, then sizes and heights to suit the screen's
 * shape, and last the effects under their holder. The layout is chosen during Init, so a later
 * change of aspect does nothing until Init runs again.
 */
#include "screens/UIWorldRenderer.h"

#include "battle/WorldSkin.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Extensions.h"
#include "foundation/utils/ScreenFit.h"

namespace {

// Only the size and y come from the skin; x stays as it was.
void Place(engine::Image* image, engine::Vec2 size, float y) {
  if (!image) return;
  engine::RectTransform* rt = engine::RectTransform::Of(image->gameObject());
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

}  // namespace

bool UIWorldRenderer::IsLargeLayout() {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the regular layout is used.
  return camera && camera->aspect() < CanvasScaleSettings::kTallestAspect;
}

void UIWorldRenderer::Init(const std::string& skinName) {
  const WorldSkin* skin = WorldSkin::Load("World/" + skinName);
  if (!skin) {
    engine::Log::Warning("Can't load world' skin: " + skinName);
    return;
  }
  engine::Image* background = Background.get();
  engine::Image* top = OverlayTop.get();
  engine::Image* bottom = OverlayBottom.get();
  if (background) background->SetSprite(skin->Background);
  if (top) {
    top->SetSprite(skin->OverlayTop);
    // An overlay with no sprite name is switched off; the same line turns it back on for a skin
    // that has one.
    top->SetEnabled(!skin->OverlayTop.empty());
  }
  if (bottom) {
    bottom->SetSprite(skin->OverlayBottom);
    bottom->SetEnabled(!skin->OverlayBottom.empty());
  }
  const bool large = IsLargeLayout();
  // The background is resized only for the large layout; otherwise it keeps the rect it already
  // has.
  if (large) {
    Place(background, skin->BackgroundUILarge.size, skin->BackgroundUILarge.position.y);
    Place(top, skin->UILargeOverlayTopSize, skin->UILargeOverlayTopPosY);
    Place(bottom, skin->UILargeOverlayBottomSize, skin->UILargeOverlayBottomPosY);
  } else {
    Place(top, skin->UIOverlayTopSize, skin->UIOverlayTopPosY);
    Place(bottom, skin->UIOverlayBottomSize, skin->UIOverlayBottomPosY);
  }
  engine::Object* holder = FXHolder.get();
  for (const WorldFX& fx : skin->UIFXs) {
    if (fx.FX.empty()) continue;
    engine::Object* effect = engine::Resources::Instantiate(fx.FX);
    if (!effect) continue;
    effect->SetPosition(large ? fx.LargePosition : fx.Position);
    Extensions::SetSortingOrder(*effect, kFXSortingOrder);
    // UIWorldPage::SetEffectsVisible switches the holder, so an effect must sit under it to be
    // hidden.
    if (holder) effect->SetParent(holder, true);
  }
}
