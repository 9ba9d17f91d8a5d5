#pragma once
// The hit checks of the shots: who a shot hits, the damage and knock-back
// it deals, reflections, broken props and cancelled shots. The shot
// manager's pass runs hitCheckPlayer, hitCheckEnemies and hitCheckNeutrals
// after the steering, and hitCheckShots after the terrain step; each
// ignores a shot that is no longer alive. Answers: true when there was a hit.

#include <cstdint>

class GEnemy;
class GShot;
class GShotManager;
class QZLArmManager;

// An enemy-side shot against the player.
bool hitCheckPlayer(GShot& shot);
// A shot against every live enemy, the arms of each before its body.
bool hitCheckEnemies(GShot& shot);
// A shot against the arms of one arm group of the parent: 1 when a hit
// ended the shot, -1 when the shot is dead after a hit that did not end it
// here, 0 otherwise.
int hitCheckArms(QZLArmManager& armManager, GShot& shot, GEnemy& parent);
// True when the pair is not tested at all.
bool isSkipEnemy(GEnemy& enemy, GShot& shot);
// The hit of a shot on an enemy or an arm; true when the shot ended.
bool applyShotHit(GShot& shot, GEnemy& enemy);
// A shot against the neutral objects.
bool hitCheckNeutrals(GShot& shot);
// A canceller against the other shots of the manager.
bool hitCheckShots(GShotManager& manager, GShot& shot);
// Sends the shot off at the angle, on the side asked for.
void redirectShot(GShot& shot, bool toEnemySide, float angle);
