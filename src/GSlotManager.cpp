#include "GSlotManager.h"

// Stand-in: the reels start spinning with the slot machine.
void GSlotManager::start() {}

// Stand-in: the reels and the timer are stepped with the slot machine.
void GSlotManager::update() {}

// Stand-in: the machine is drawn with the slot machine.
void GSlotManager::draw(int /*x*/, int /*y*/) {}

// Stand-in: the stop buttons are tested against the shots with the slot
// machine.
bool GSlotManager::checkStopButtons() { return false; }

// Stand-in: no machine runs yet, so it is never ready.
int GSlotManager::getResult() const { return -1; }

// Stand-in: the drop area of the payouts comes with the slot machine.
QZLVector2 GSlotManager::getRandomDropPoint() { return QZLVector2{0.0f, 0.0f}; }
