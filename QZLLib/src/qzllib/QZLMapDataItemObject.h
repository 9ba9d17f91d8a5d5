#pragma once
// The prototype of a map item: only its type number means anything (the
// enemy, item or neutral type the placer creates). It is never drawn or
// updated.

#include <cstdint>

#include "qzllib/QZLShootingObject.h"

class QZLMapDataItemObject : public QZLShootingObject {
 public:
  explicit QZLMapDataItemObject(std::int32_t type);
  ~QZLMapDataItemObject() override;

  void setState(int state) override;
  int getSequenceKey() override;
  QZLSequence* getSequence() override;
};
