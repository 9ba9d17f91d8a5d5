#pragma once
// Stand-in for a scene that is not built yet: it shows its name, so a road
// that leads there can be seen and walked.

#include <string>

#include "qzllib/AbstractScene.h"

class GStandInScene : public AbstractScene {
 public:
  explicit GStandInScene(std::string name) : m_strName(std::move(name)) {}
  void process() override;

 private:
  std::string m_strName;
};
