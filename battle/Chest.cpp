/*
 * Makes a figure out of a chest's data: Create builds the visual from the configured skin name and
 * adds the Chest to that same object, and Init stores the data before the base class is set up.
 */
#include "battle/Chest.h"

#include "battle/CharacterVisual.h"
#include "foundation/tables/ChestConfig.h"
#include "progression/ChestData.h"

Chest* Chest::Create(ChestData& chestData, CharacterEvents& characterEvents) {
  CharacterVisual* visual =
      CharacterVisual::Create(chestData.Config().PrefabSkinName, Element::None);
  if (!visual) return nullptr;
  auto* chest = visual->gameObject().AddComponent<Chest>();
  return &chest->Init(chestData, *visual, characterEvents);
}

Chest& Chest::Init(ChestData& chestData, CharacterVisual& characterVisual,
                   CharacterEvents& characterEvents) {
  // Set before the base Init, so Id and Name already answer from the data should they be asked
  // during it.
  _chestData = &chestData;
  Character::Init(characterVisual, characterEvents);
  return *this;
}

std::string Chest::Id() const { return _chestData ? _chestData->Config().Id : ""; }

std::string Chest::Name() const { return _chestData ? _chestData->Config().Name : ""; }
