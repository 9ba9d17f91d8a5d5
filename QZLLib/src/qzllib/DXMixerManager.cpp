/*
 * Keeps the sound effects as loaded handles in list order and the music as paths. A music piece is
 * loaded only when it is played, and the previous piece is stopped and released first. Effects are
 * looked up through getSE, which answers -1 outside the list, so the play calls never index past
 * it. loadSoundLists fills both lists and must run before an index can be played.
 */
#include "qzllib/DXMixerManager.h"

#include <algorithm>

#include "qzllib/QZLError.h"
#include "qzllib/QZLText.h"

namespace {
constexpr int kSoundBuffers = 3;  // one sound can be heard three times at once
}

void DXMixerManager::add(const std::string& path) {
  const DXSoundHandle handle = loadSoundFile(path.c_str(), kSoundBuffers);
  QZLError(handle >= 0, "%s:Load music handle:%d:[%s]", "DXMixerManager::add", handle, path.c_str());
  m_vecSE.push_back(handle);
}

void DXMixerManager::addMusic(const std::string& path) { m_vecMusicPaths.push_back(path); }

int DXMixerManager::playMusic(int index, bool loop) {
  // Compared before the range check: with no piece current, playMusic(-1, ...) matches the -1
  // index and answers 0, not -1.
  if (index == m_nMusicIndex) return 0;
  if (index < 0 || static_cast<std::size_t>(index) >= m_vecMusicPaths.size()) return -1;
  if (m_nMusicHandle >= 0) {
    stopSoundHandle(m_nMusicHandle);
    releaseSoundHandle(m_nMusicHandle, 0);
    m_nMusicHandle = -1;
    m_nMusicIndex = -1;
  }
  m_nMusicIndex = index;
  // A piece that fails to load stays current with no handle, silently: it
  // is not tried again until another piece is played or the music stopped.
  m_nMusicHandle = loadSoundFile(m_vecMusicPaths[static_cast<std::size_t>(index)].c_str(), kSoundBuffers);
  // The stored volume is clamped in place before use: 300 becomes 255 and -5 becomes 0.
  m_nVolume = std::clamp(m_nVolume, 0, 255);
  if (m_nMusicHandle != -1) setSoundHandleVolume(m_nVolume, m_nMusicHandle);
  // Also reached when the load failed, with handle -1; the platform's answer for it is passed
  // back.
  return playSoundHandle(m_nMusicHandle, loop ? kPlayLoop : kPlayOnce, true);
}

void DXMixerManager::stopMusic() {
  if (m_nMusicHandle >= 0) {
    stopSoundHandle(m_nMusicHandle);
    releaseSoundHandle(m_nMusicHandle, 0);
  }
  m_nMusicHandle = -1;
  m_nMusicIndex = -1;
}

DXSoundHandle DXMixerManager::getSE(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_vecSE.size()) return -1;
  return m_vecSE[static_cast<std::size_t>(index)];
}

int DXMixerManager::playSE(int index) const {
  const DXSoundHandle handle = getSE(index);
  if (handle < 0) return -1;
  return playSoundHandle(handle, kPlayOnce, true);
}

int DXMixerManager::playSEUnlessPlaying(int index) const {
  const DXSoundHandle handle = getSE(index);
  // A nonzero answer means the effect is sounding; then -1 is answered and the effect is not
  // restarted.
  if (handle < 0 || isSoundHandlePlaying(handle) != 0) return -1;
  return playSoundHandle(handle, kPlayOnce, true);
}

void loadSoundLists(DXMixerManager& mixer) {
  // Each line is joined to its folder with a backslash, so the lists hold names relative to these
  // folders.
  for (const std::string& line : readLines("data\\se\\SE.txt")) mixer.add("data\\se\\" + line);
  for (const std::string& line : readLines("data\\music\\Music.txt")) mixer.addMusic("data\\music\\" + line);
}
