#include "battle/BattleRegistration.h"

#include "battle/FigureContent.h"

void RegisterBattle(engine::Engine& /*engine*/) { FigureContent::Register(); }
