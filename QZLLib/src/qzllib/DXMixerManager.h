#pragma once
// Stand-in for the sound mixer: no sound effects or music yet.

#include "platform/Platform.h"

class DXMixerManager {
 public:
  void stopMusic() {
    if (m_nMusicHandle != -1) {
      stopSoundHandle(m_nMusicHandle);
      releaseSoundHandle(m_nMusicHandle, 0);
    }
    m_nMusicHandle = -1;
    m_nMusicIndex = -1;
  }

  DXSoundHandle m_nMusicHandle = -1;
  int m_nMusicIndex = -1;
};
