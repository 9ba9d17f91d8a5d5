#pragma once
// The game's one hub: it owns every long-lived part of the game by value.
// Its constructor loads what needs no platform; setup() loads pictures,
// sounds and the scenes once the platform runs.

#include <cstdint>

#include "GGame.h"
#include "GObjectManager.h"
#include "GSetting.h"
#include "GUserData.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/DXMixerManager.h"

class GStaticData : public AbstractDXStaticData {
 public:
  GStaticData();
  ~GStaticData() override;

  void initialize() override {}
  QZLSetting* getSetting() override { return &m_setting; }
  void drawFade() override;
  void setupMap(int mapIndex, bool loadEvents) override;
  void setup() override;

  // Writes RIP.rip.
  void saveRIP();

  // The run's hub, once it is built.
  static GStaticData* instance() { return s_lpInstance; }

  GObjectManager m_objectManager;
  GGame m_game;
  GSetting m_setting;
  DXMixerManager m_mixer;
  GUserData m_userData;
  GSystemSetting m_systemSetting;

 private:
  static GStaticData* s_lpInstance;
};

// The hub of the run. Only valid while one exists.
inline GStaticData& hub() { return *GStaticData::instance(); }
