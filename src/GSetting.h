#pragma once
// The game's settings, read once per run from data\General.txt,
// data\PlayerSetting.txt and data\maps\MapSetting.txt.

#include "qzllib/QZLSetting.h"

class GSetting : public QZLSetting {
 public:
  GSetting();
};
