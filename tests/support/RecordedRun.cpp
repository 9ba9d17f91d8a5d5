#include "RecordedRun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "GStaticData.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace testing_support {

std::string recordingPath(const std::string& name) {
  return (std::filesystem::path(SORVEN_SOURCE_DIR) / "tests" / "recordings" / name).string();
}

RunState currentRunState(int framesPlayed, bool loopEnded) {
  GStaticData& sd = hub();
  RunState s;
  s.framesPlayed = framesPlayed;
  s.loopEnded = loopEnded;
  s.scene = sd.m_sceneManager.m_nCurrentScene;
  s.map = sd.m_mapManager.getCurrentMapIndex();
  s.stage = sd.m_game.m_nStage;
  s.score = sd.m_game.m_nScore;
  s.lives = sd.m_game.m_nLives;
  s.highScoreRank = sd.m_game.m_nHighScoreRank;
  s.deaths = static_cast<int>(sd.m_vecDeathRecords.size());
  s.playerX = sd.m_objectManager.m_player.m_fX;
  s.playerY = sd.m_objectManager.m_player.m_fY;
  return s;
}

RecordedRun::RecordedRun(const std::string& hostPath) {
  std::string error;
  if (!inputrecording::readRecording(hostPath, m_recording, error)) {
    ADD_FAILURE() << error;
    m_recording = inputrecording::Recording{};
  }
  prepare();
}

RecordedRun::RecordedRun(const inputrecording::Recording& recording) : m_recording(recording) { prepare(); }

void RecordedRun::prepare() {
  // The saved files as the recorded run found them, so that the hub reads
  // the same records and unlocks; a file the run did not have is left out.
  m_game = std::make_unique<TestGame>([this](const TempWorkDir& dir) {
    for (const inputrecording::SavedFile& save : m_recording.saves) {
      if (save.present) dir.write(save.name, save.bytes);
    }
  });
  // The program starts its random numbers over from the run's seed once
  // its hub is built; so does the playback.
  restartRunRandomness(m_recording.seed);
}

RunState RecordedRun::play() {
  // The boxes of a missing save belong to the hub's construction, which the
  // recording decides; from the start on, any box is a fault.
  recorder::clearBoxes();
  // The first frame reads no input, as the program's first frame does.
  recorder::setPadBits(0);
  recorder::releaseAllKeys();
  for (const inputrecording::TextAnswer& answer : m_recording.answers) {
    recorder::pushTextInput(answer.result, answer.text);
  }
  recorder::queueFrameInput(m_recording.frames);
  if (!m_game->start()) {
    ADD_FAILURE() << "the program did not start";
    return currentRunState(0, true);
  }
  const int total = static_cast<int>(m_recording.frames.size());
  int played = 0;
  bool ended = false;
  auto mark = m_recording.marks.begin();
  while (played < total) {
    ++played;
    if (!m_game->frame() || !hub().m_bRunning) {
      ended = true;
      break;
    }
    if (mark != m_recording.marks.end() && mark->frame == static_cast<std::uint64_t>(played)) {
      const std::string here = describeRunPosition();
      if (here != mark->state) {
        ADD_FAILURE() << "the playback parted from its recording at frame " << played
                      << ": recorded (scene map x depth) " << mark->state << ", played " << here;
        return currentRunState(played, ended);
      }
      ++mark;
    }
  }
  if (played < total) {
    ADD_FAILURE() << "the frame loop ended on frame " << played << " of " << total;
  }
  for (const recorder::Box& box : recorder::boxes()) {
    ADD_FAILURE() << "box \"" << cp932ToUtf8(box.caption) << "\": " << cp932ToUtf8(box.text);
  }
  return currentRunState(played, ended);
}

}  // namespace testing_support
