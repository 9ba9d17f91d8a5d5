/*
 * Builds the object a CREATE line describes; it ignores any state, answers sequence key 0 and has
 * no sequence.
 */
#include "qzllib/game/scenario/QZLScenarioCreateObject.h"

QZLScenarioCreateObject::QZLScenarioCreateObject(std::int32_t type) : QZLShootingObject(type) {}

QZLScenarioCreateObject::~QZLScenarioCreateObject() = default;

void QZLScenarioCreateObject::setState(int) {}

int QZLScenarioCreateObject::getSequenceKey() { return 0; }

QZLSequence* QZLScenarioCreateObject::getSequence() { return nullptr; }
