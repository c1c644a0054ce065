/*
 * Gives a figure's pose renderers their sprites, colour and visibility. The constructor ties each
 * array slot to a named pose and also keeps the array, so ApplySkin can address poses by name
 * while HideAll and SetColor loop over the whole set. After ApplySkin no pose is enabled, so one
 * must be switched on again before the figure shows.
 */
#include "battle/CharacterRenderer.h"

#include "battle/CharacterSkin.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

// The caller must keep to the slot order, for example 8 for idle and 9 for jump. The pointers are
// used later without a null check, so all must be set.
CharacterRenderer::CharacterRenderer(const Poses& poses)
    : _attack1(poses[0]),
      _attack2(poses[1]),
      _death0(poses[2]),
      _death1(poses[3]),
      _death2(poses[4]),
      _death3(poses[5]),
      _damaged1(poses[6]),
      _damaged2(poses[7]),
      _idle(poses[8]),
      _jump(poses[9]),
      _run1(poses[10]),
      _run2(poses[11]),
      _win(poses[12]),
      _dodge(poses[13]),
      _surprised(poses[14]),
      _weaponFound(poses[15]),
      _opened(poses[16]),
      _sleep(poses[17]),
      _poses(poses) {}

void CharacterRenderer::ApplySkin(const CharacterSkin* skin, bool /*isChangeColor*/) {
  if (!skin) {
    engine::Log::Warning("Can't ApplySkin. Null value.");
    return;
  }
  _attack1->SetSprite(skin->Attack1);
  _attack2->SetSprite(skin->Attack2);
  _death0->SetSprite(skin->Death0);
  _death1->SetSprite(skin->Death1);
  _death2->SetSprite(skin->Death2);
  _death3->SetSprite(skin->Death3);
  _damaged1->SetSprite(skin->Damage1);
  _damaged2->SetSprite(skin->Damage2);
  _idle->SetSprite(skin->Idle);
  _jump->SetSprite(skin->Jump);
  _run1->SetSprite(skin->Run1);
  _run2->SetSprite(skin->Run2);
  _win->SetSprite(skin->Win);
  _dodge->SetSprite(skin->Dodge);
  _surprised->SetSprite(skin->Suprised);
  _weaponFound->SetSprite(skin->WeaponFound);
  _opened->SetSprite(skin->Opened);
  _sleep->SetSprite(skin->Sleep);
  HideAll();
}

void CharacterRenderer::HideAll() {
  for (engine::SpriteRenderer* pose : _poses) pose->SetEnabled(false);
}

// Colours the hidden poses as well, so a pose switched on later already has the same colour.
void CharacterRenderer::SetColor(engine::Color color) {
  for (engine::SpriteRenderer* pose : _poses) pose->SetColor(color);
}

std::string CharacterRenderer::GetIdleSprite() const { return _idle->sprite(); }
