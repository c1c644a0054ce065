#pragma once

// Puts the screens' HUD, intro panel, continue popup and end panel in place of the battle's
// plain stand-ins for this run of the engine.
void InstallBattleScreensSeam();
