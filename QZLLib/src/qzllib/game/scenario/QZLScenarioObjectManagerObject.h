#pragma once
// The object an OBJECT_MANAGER script line describes: which object, and the
// state, facing or velocity to give it. Kept in its record, never placed.

#include "qzllib/QZLShootingObject.h"

class QZLScenarioObjectManagerObject : public QZLShootingObject {
 public:
  QZLScenarioObjectManagerObject();
  ~QZLScenarioObjectManagerObject() override;

  void setState(int state) override;
  int getSequenceKey() override;
  QZLSequence* getSequence() override;
};
