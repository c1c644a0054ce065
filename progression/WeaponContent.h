#pragma once

// The weapons' content made in code: for each weapon of the table, its asset template
// "Weapons/<id>/<id>" (a WeaponPrefab with its sprites, its shape's polygon colliders and, for
// the weapons that throw, its launch pivots), its shape field "Weapons/<id>/<id>ShapeField"
// and, for the weapons that throw, its projectile "Weapons/<id>/<id>Projectile".
//
// Pivots: a throwing weapon has two per collider, "ExtraPivot0", "ExtraPivot1", ... at the
// centres of the collider's nearest and farthest cells along its middle; the hero's weapon
// shape needs children of those names to take their positions.
//
// Placeholder art: the window's catalogue draws a "Weapons/" sprite as a diamond with the
// initials of the last path segment in a colour from the path, so each weapon's sprites are
// named after what it is ("Weapons/weapon01/sword" reads "S", the iron glove "IG").
class WeaponContent final {
 public:
  // Registers the templates (again, after Resources::ClearTemplates).
  static void Register();
};
