#pragma once
// The program's skeleton: start-up, one frame at a time, shutdown. main()
// loops over frame(); a test calls the same functions and steps it.

#include <cstdint>
#include <string>

class GFrameLoop {
 public:
  // The platform set-up, the loading picture, the hub's set-up and the first
  // scene. False when the platform could not start.
  bool startup();
  // One frame. False once the loop must end: the running flag is cleared,
  // the window is closing, or left Alt and F4 are held.
  bool frame();
  // Saves the player's records, stops the music, shuts the platform down.
  void shutdown();

 private:
  // While the input is recorded: where the run stands, at every change of
  // scene or map and every so many frames.
  void markRecording();

  bool m_bF2Previous = false;
  bool m_bF11Previous = false;
  int m_nFrameStart = 0;
  std::uint64_t m_nFrames = 0;
  int m_nMarkedScene = -1;
  int m_nMarkedMap = -1;
  std::uint64_t m_nMarkedFrame = 0;
};

// The entry function: the whole run. Returns the process's exit status.
int runSorven();

// The saved files a run starts from: a recording of the run's input keeps
// them, so that its playback starts where the run started.
inline constexpr const char* kRunSaveFiles[] = {"user.sav", "system.sav", "RIP.rip"};

// A developer's tool, off unless asked for: the input of every frame of the
// run goes to the file, with the run's seed and saved files, for the tests
// to play back. The random numbers start over from the run's seed, as the
// playback starts them. False when the file cannot be written.
bool recordRunInput(const char* hostPath);

// The random numbers start over from the seed, and what the hub's
// construction drew from them is drawn again, as a recorded run and its
// playback both start.
void restartRunRandomness(std::uint32_t seed);

// Where the run stands, as a recording marks it and its playback checks it:
// scene, map, and the player's x and depth.
std::string describeRunPosition();
