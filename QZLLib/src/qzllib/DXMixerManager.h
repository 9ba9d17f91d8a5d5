#pragma once
// The program's sounds: the sound effects, loaded once at start-up and
// played by their line in data\se\SE.txt, and the music list of
// data\music\Music.txt, of which at most one piece is loaded at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

class DXMixerManager {
 public:
  DXMixerManager() = default;
  ~DXMixerManager() = default;
  DXMixerManager(const DXMixerManager&) = delete;
  DXMixerManager& operator=(const DXMixerManager&) = delete;

  // Loads an effect from its full path and appends its handle; a failed
  // load is reported and kept as -1, so the lines after it keep their numbers.
  void add(const std::string& path);
  // Appends a music path; nothing is loaded until it is played.
  void addMusic(const std::string& path);
  // Plays a piece once or looped. The piece already current is left alone
  // (it goes on, or stays silent once a piece played once has ended) and 0
  // is answered; an index outside the list answers -1 and changes nothing.
  // Otherwise the old piece is stopped and released, the new one loaded and
  // started, and the platform's play result answered.
  int playMusic(int index, bool loop);
  // Stops and releases the current piece; afterwards no piece is current,
  // so playing the same index again starts it anew.
  void stopMusic();

  // The effect's handle, or -1 outside the list (playing -1 does nothing).
  DXSoundHandle getSE(int index) const;
  // Plays effect index once in the background, from the start.
  int playSE(int index) const;
  // The same, only when the effect is not sounding already.
  int playSEUnlessPlaying(int index) const;

  std::vector<DXSoundHandle> m_vecSE;
  std::vector<std::string> m_vecMusicPaths;
  std::int32_t m_nMusicIndex = -1;
  DXSoundHandle m_nMusicHandle = -1;
  std::int32_t m_nVolume = 255;
};

// Fills the mixer from data\se\SE.txt ("data\se\" + each line, loaded) and
// data\music\Music.txt ("data\music\" + each line); comments are skipped.
void loadSoundLists(DXMixerManager& mixer);
