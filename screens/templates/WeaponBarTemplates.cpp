/*
 * Registers the weapon selector template, whose builder lines up the weapon widgets on the root
 * and hands them, with the two sprite names, to UIGameWeaponSelector.
 */
#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIGameWeaponSelector.h"
#include "screens/templates/BattleTemplates.h"
#include "screens/templates/TemplateParts.h"

namespace BattleTemplates {
namespace {

using engine::Object;
using engine::Vec2;

constexpr int kWeaponCount = 4;
constexpr std::string_view kSelectedSprite = "UI/Battle/weaponSelected";
constexpr std::string_view kUnselectedSprite = "UI/Battle/weaponUnselected";

// The bar of four weapons along the bottom of the battle screen.
void BuildWeaponSelector(Object& root) {
  engine::RectTransform* rt = engine::RectTransform::Of(root);
  rt->SetSizeDelta({1000, 300});
  UIGameWeaponSelector::Fields f;
  // Centres the row: the factors run -1.5, -0.5, 0.5, 1.5, each times the widget width plus a gap
  // of 20. The 1.5 is (4 - 1) / 2, so it must change together with kWeaponCount.
  for (int i = 0; i < kWeaponCount; ++i)
    f.weapons.push_back(
        BuildWeaponWidget(root, "Weapon" + std::to_string(i),
                          {(static_cast<float>(i) - 1.5f) * (kWeaponSize.x + 20), 0}));
  f.selectedSprite = std::string(kSelectedSprite);
  f.unselectedSprite = std::string(kUnselectedSprite);
  root.AddComponent<UIGameWeaponSelector>(f);
}

}  // namespace

void RegisterWeaponBar() {
  engine::Resources::RegisterTemplate(std::string(kWeaponSelector), BuildWeaponSelector);
}

}  // namespace BattleTemplates
