/*
 * Gives each test a scratch working directory and runs the whole program inside it. TempWorkDir
 * makes the folder with mkdtemp, can link the sample data into it, and makes it the process's
 * current directory until its destructor goes back to the previous one and deletes it. TestGame
 * owns one TempWorkDir, runs the prepare callback in it, and only then builds the log and the hub,
 * so they read the prepared files; start, frame and shutdown pass to GFrameLoop. useFixtureMaps
 * and useBossRooms copy fixture files in through write() and reload the map manager from them.
 */
#include "TestWorld.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace fs = std::filesystem;

namespace testing_support {

TempWorkDir::TempWorkDir(bool withSampleData) {
  m_previous = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "sorven-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  // Without a folder of its own the test would write into wherever the process stands, so the run
  // stops here.
  if (made == nullptr) std::abort();
  m_path = made;
  if (withSampleData) {
    // A folder "data" of its own that links to each entry of the sample's:
    // a test can put its own General.txt or map list in place of a link.
    const fs::path run(SORVEN_RUN_DIR);
    const fs::path data = fs::path(m_path) / "data";
    fs::create_directory(data);
    for (const fs::directory_entry& entry : fs::directory_iterator(run / "data")) {
      fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    if (fs::exists(run / "Loading.png")) fs::create_symlink(run / "Loading.png", fs::path(m_path) / "Loading.png");
  }
  // The directory changes only after the links exist, since they are made with absolute paths from
  // the source tree.
  fs::current_path(m_path);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ec;
  // The error_code forms keep the destructor from throwing even if the old directory or the folder
  // is gone.
  fs::current_path(m_previous, ec);
  fs::remove_all(m_path, ec);
}

void TempWorkDir::write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = fs::path(m_path) / relative;
  fs::create_directories(file.parent_path());
  // The sample data is linked in, not copied: a write through a link would
  // change the working folder the player plays from. A linked file is
  // replaced by a file of the scratch folder's own; a linked folder is no
  // place to write.
  const fs::path folder = fs::canonical(file.parent_path());
  const fs::path root = fs::canonical(m_path);
  // canonical resolves links, so a folder reached through a linked sample folder resolves outside
  // the scratch root; the root is then not a whole prefix of it and the write is refused.
  const auto mismatch = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
  if (mismatch.first != root.end()) {
    ADD_FAILURE() << "refusing to write " << relative << " outside the scratch folder, into " << folder;
    return;
  }
  // Removing the link first makes the stream create a new file in the scratch folder instead of
  // opening the link's target.
  if (fs::is_symlink(file)) fs::remove(file);
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

void TempWorkDir::writeLines(const std::string& relative, const std::vector<std::string>& lines) const {
  std::string bytes;
  // Every line, the last included, ends in CR LF: {"a", "b"} gives "a\r\nb\r\n".
  for (const std::string& line : lines) bytes += line + "\r\n";
  write(relative, bytes);
}

std::string TempWorkDir::read(const std::string& relative) const {
  // A missing file gives an empty string.
  std::ifstream in(fs::path(m_path) / relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool TempWorkDir::exists(const std::string& relative) const { return fs::exists(fs::path(m_path) / relative); }

TestGame::TestGame(const Prepare& prepare) : m_dir(true) {
  // prepare runs before the hub exists, so files it writes are the ones the hub's construction
  // reads.
  if (prepare) prepare(m_dir);
  m_log = std::make_unique<QZLLog>();
  m_hub = std::make_unique<GStaticData>();
}

TestGame::~TestGame() {
  // Shutting down is skipped when it was already done or the recorder platform is not up.
  if (!m_bShutDown && recorder::isInitialised()) shutdown();
  // The hub goes before the log it was built after.
  m_hub.reset();
  m_log.reset();
}

bool TestGame::start() { return m_loop.startup(); }

bool TestGame::frame() { return m_loop.frame(); }

bool TestGame::frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (!frame()) return false;
  }
  return true;
}

void TestGame::shutdown() {
  m_loop.shutdown();
  m_bShutDown = true;
}

namespace {

void copyFixtureFolder(const TempWorkDir& dir, const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(fs::path(SORVEN_FIXTURES_DIR) / folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    dir.write(folder + "/" + entry.path().filename().string(), bytes.str());
  }
}

}  // namespace

void TestGame::useFixtureMaps() {
  copyFixtureFolder(m_dir, "maps-world");
  // A fresh map manager drops the maps the hub loaded from the sample list before the fixture list
  // is loaded.
  m_hub->m_mapManager = QZLMapManager{};
  m_hub->m_mapManager.load("maps-world\\MapFileList.txt");
  m_hub->m_mapData.loadCommandList("data\\maps\\MapCommandList.dat", "maps-world\\MapItemList.txt");
}

void TestGame::useBossRooms(const std::string& name) {
  copyFixtureFolder(m_dir, "boss-rooms/" + name);
  m_hub->m_mapManager = QZLMapManager{};
  m_hub->m_mapManager.load("boss-rooms\\" + name + "\\MapFileList.txt");
}

std::vector<std::string> reportedTexts() {
  std::vector<std::string> texts;
  for (const recorder::Box& box : recorder::boxes()) {
    // Every reported check is expected under this one caption; any other box fails the test while
    // its text is still collected.
    EXPECT_EQ(box.caption, "Error! : QZLLib QZLError");
    texts.push_back(cp932ToUtf8(box.text));
  }
  return texts;
}

}  // namespace testing_support
