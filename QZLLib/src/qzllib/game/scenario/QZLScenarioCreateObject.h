#pragma once
// The object a CREATE script line describes. It is kept in its script item
// and never placed into a manager.

#include <cstdint>

#include "qzllib/QZLShootingObject.h"

class QZLScenarioCreateObject : public QZLShootingObject {
 public:
  explicit QZLScenarioCreateObject(std::int32_t type);
  ~QZLScenarioCreateObject() override;

  void setState(int state) override;
  int getSequenceKey() override;
  QZLSequence* getSequence() override;

  std::int32_t m_anValues[2] = {0, 0};  // the line's two values after the velocity
};
