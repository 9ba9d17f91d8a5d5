#pragma once
// Test helpers: a scratch working folder, files written the way the data is
// written (CR LF), and the real program driven frame by frame over the
// recorder.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GFrameLoop.h"
#include "GStaticData.h"
#include "qzllib/QZLLog.h"

namespace testing_support {

// A fresh temporary folder that is the working directory while the object
// lives. With withSampleData, "Loading.png" and every entry of "data" of the
// assembled working folder are linked into it; write() replaces a linked
// file with one of the folder's own and refuses to write through a linked
// folder, so no test can change the sample data.
class TempWorkDir {
 public:
  explicit TempWorkDir(bool withSampleData = false);
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;

  const std::string& path() const { return m_path; }
  // Writes a file below the folder, creating its folders; bytes as given.
  void write(const std::string& relative, const std::string& bytes) const;
  // Writes lines joined and ended by CR LF, as the data files are written.
  void writeLines(const std::string& relative, const std::vector<std::string>& lines) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::string m_path;
  std::string m_previous;
};

// The whole program over the recorder: the log and the hub built in a
// scratch folder with the sample data, then start-up and frames.
class TestGame {
 public:
  using Prepare = std::function<void(const TempWorkDir&)>;
  // prepare runs in the working folder before the log and the hub are
  // built, to put data files of its own in place of the sample's.
  explicit TestGame(const Prepare& prepare = {});
  ~TestGame();

  bool start();
  bool frame();
  // Runs n frames; false when the loop ended on one of them.
  bool frames(int n);
  void shutdown();
  // Copies tests/fixtures/maps-world into the working folder and makes its
  // map list and map items the hub's.
  void useFixtureMaps();
  // The same for a folder of tests/fixtures/boss-rooms: the sample's map
  // list with the boss rooms that the boss tests were written on in place of
  // the sample maps of those indexes, over the sample's map items. The
  // campaign's maps may change; the fights measured frame by frame must not.
  void useBossRooms(const std::string& name);

  GStaticData& hub() { return *m_hub; }
  TempWorkDir& dir() { return m_dir; }

 private:
  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
  GFrameLoop m_loop;
  bool m_bShutDown = false;
};

// The texts of the failed checks reported so far, in UTF-8; each must have
// come in the error routine's box.
std::vector<std::string> reportedTexts();

}  // namespace testing_support
