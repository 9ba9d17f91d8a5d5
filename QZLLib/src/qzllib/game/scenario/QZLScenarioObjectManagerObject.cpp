/*
 * Builds the OBJECT_MANAGER record's object, passing 0 to QZLShootingObject; setState stores the
 * state, while the sequence key is 0 and no sequence exists.
 */
#include "qzllib/game/scenario/QZLScenarioObjectManagerObject.h"

QZLScenarioObjectManagerObject::QZLScenarioObjectManagerObject() : QZLShootingObject(0) {}

QZLScenarioObjectManagerObject::~QZLScenarioObjectManagerObject() = default;

void QZLScenarioObjectManagerObject::setState(int state) { m_nState = state; }

int QZLScenarioObjectManagerObject::getSequenceKey() { return 0; }

QZLSequence* QZLScenarioObjectManagerObject::getSequence() { return nullptr; }
