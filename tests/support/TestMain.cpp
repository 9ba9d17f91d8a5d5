#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/Recorder.h"

namespace {
// Every test starts from a fresh platform: no images, sounds or input.
class FreshPlatform : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { recorder::reset(); }
};

// The process works in a scratch folder of its own, so that whatever a test
// writes without a folder of its own (a log, a save, a screenshot) lands
// there and goes with it, never into the build tree or a player's folder.
class ScratchFolder {
 public:
  ScratchFolder() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "sorven-tests-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    fs::current_path(m_path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ec), ec);
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path m_path;
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshPlatform);
  const ScratchFolder scratch;
  return RUN_ALL_TESTS();
}
