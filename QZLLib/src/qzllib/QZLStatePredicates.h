#pragma once
// Groups of action states shared by the player and the enemies: the
// attacking code asks them before it hurts or grabs anything.

bool isDeadState(int state);
bool isBlownState(int state);
bool isSecondaryAttackState(int state);
// Every secondary attack state is an attack state too.
bool isAttackState(int state);
