#pragma once
// What the event scene needs to know of the enemy types and shot types:
// the R.I.P. list names the killer and its shot, the staff roll shows an
// enemy type's picture. Data numbers reach here from RIP.rip and
// StaffRoll.txt, so every look-up takes any number.

#include <cstdint>
#include <string>

// The label of an enemy type (its line of EnemyLabel.txt); empty for a
// type without one.
std::string getEnemyLabelOf(std::int32_t type);
// The name of a shot type (the first column of its ShotSettings.txt
// line); empty for a type without one.
std::string getShotNameOf(std::int32_t shotType);
// The image set whose sprite an enemy type wears; -1 for a number that is
// no enemy type or a type without a set.
std::int32_t getEnemySpriteOf(std::int32_t type);
