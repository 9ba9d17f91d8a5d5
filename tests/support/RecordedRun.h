#pragma once
// Recorded input played back on the whole program over the recorder, as a
// demo is played: the recording's saved files in a scratch folder, its
// seed, then its frames one by one through the real frame loop, with its
// text-entry answers. The test then checks where the run ended.

#include <cstdint>
#include <memory>
#include <string>

#include "TestWorld.h"
#include "platform/InputRecording.h"

namespace testing_support {

// A recording kept with the tests, in tests/recordings/.
std::string recordingPath(const std::string& name);

// Where a run stands.
struct RunState {
  int framesPlayed = 0;
  bool loopEnded = false;  // the frame loop ended (Alt+F4, or the game quit)
  int scene = -1;
  int map = -1;
  int stage = 0;
  std::int64_t score = 0;
  int lives = 0;
  int highScoreRank = -1;
  int deaths = 0;  // death records of the run
  float playerX = 0.0f;
  float playerY = 0.0f;
};

RunState currentRunState(int framesPlayed, bool loopEnded);

class RecordedRun {
 public:
  // Reads the recording; a file that does not read is a test failure and
  // leaves a run of no frames.
  explicit RecordedRun(const std::string& hostPath);
  explicit RecordedRun(const inputrecording::Recording& recording);

  // Starts the program and plays every frame of the recording. Any box
  // shown from the start on is a failure (its text is in the message), and
  // so is a loop that ends before the recording's last frame.
  RunState play();
  // Ends the run as the program ends: the saves are written.
  void shutdown() { m_game->shutdown(); }

  TestGame& game() { return *m_game; }
  const inputrecording::Recording& recording() const { return m_recording; }

 private:
  void prepare();

  inputrecording::Recording m_recording;
  std::unique_ptr<TestGame> m_game;
};

}  // namespace testing_support
