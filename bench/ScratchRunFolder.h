#pragma once
// A scratch working folder that sees the assembled data, as a player's
// folder with no saves yet; it is the working directory while it lives and
// is removed with everything the program wrote into it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchRunFolder {
 public:
  explicit ScratchRunFolder(const char* prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_dir = pattern;
    const fs::path run(SORVEN_RUN_DIR);
    fs::create_directory_symlink(run / "data", m_dir / "data");
    if (fs::exists(run / "Loading.png")) fs::create_symlink(run / "Loading.png", m_dir / "Loading.png");
    fs::current_path(m_dir);
  }
  ~ScratchRunFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(m_dir, ec);
  }
  ScratchRunFolder(const ScratchRunFolder&) = delete;
  ScratchRunFolder& operator=(const ScratchRunFolder&) = delete;

  const std::filesystem::path& path() const { return m_dir; }

 private:
  std::filesystem::path m_dir;
};
