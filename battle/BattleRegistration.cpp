#include "battle/BattleRegistration.h"

#include "battle/FigureContent.h"
#include "battle/WorldContent.h"

void RegisterBattle(engine::Engine& /*engine*/) {
  FigureContent::Register();
  WorldContent::Register();
}
