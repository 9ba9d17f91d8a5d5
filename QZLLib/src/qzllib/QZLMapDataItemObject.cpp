/*
 * Only the type number, passed to the base, matters; state, sequence key and sequence are inert.
 */
#include "qzllib/QZLMapDataItemObject.h"

QZLMapDataItemObject::QZLMapDataItemObject(std::int32_t type) : QZLShootingObject(type) {}

QZLMapDataItemObject::~QZLMapDataItemObject() = default;

void QZLMapDataItemObject::setState(int) {}

int QZLMapDataItemObject::getSequenceKey() { return 0; }

QZLSequence* QZLMapDataItemObject::getSequence() { return nullptr; }
