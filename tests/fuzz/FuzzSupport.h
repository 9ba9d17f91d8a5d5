#pragma once
// What every fuzz target shares. The readers take their files from the
// working directory, so each input runs in a scratch folder of the process:
// the input is written there as the data file under test, and runs with a
// fresh platform recorder and a fresh log, so that nothing piles up over
// millions of inputs and a leak of one input is its own. Between inputs the
// working directory is libFuzzer's again, so relative corpus paths work; a
// crash leaves the working directory in the scratch folder, so give
// libFuzzer an absolute -artifact_prefix (run_fuzzers.sh does).
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//     fuzz_support::InputRun run;
//     run.write("data/maps/layer.csv", data, size);
//     ... call the reader on "data\\maps\\layer.csv" ...
//     return 0;
//   }

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Recorder.h"
#include "qzllib/QZLLog.h"

namespace fuzz_support {

// The process's scratch folder: made on first use, removed when the
// process ends normally.
class ScratchDir {
 public:
  static ScratchDir& get() {
    static ScratchDir dir;
    return dir;
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  ScratchDir() {
    namespace fs = std::filesystem;
    // Memory-backed when the system has it: every input is written and read
    // back several times, and a disk makes that the slowest part of a run.
    std::error_code ec;
    const fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    std::string pattern = (base / "sorven-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    m_path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path m_path;
};

// One input: a fresh recorder and a fresh, empty log while it lives.
class InputRun {
 public:
  InputRun() {
    m_previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_previous < 0 || ::chdir(ScratchDir::get().path().c_str()) != 0) {
      std::perror("scratch folder");
      std::abort();
    }
    recorder::reset();
    m_log = std::make_unique<QZLLog>();
  }
  ~InputRun() {
    m_log.reset();
    recorder::reset();
    if (::fchdir(m_previous) != 0) std::abort();
    ::close(m_previous);
  }
  InputRun(const InputRun&) = delete;
  InputRun& operator=(const InputRun&) = delete;

  // Writes the input as the file at relative (written with '/'), bytes as
  // given, making its folders.
  void write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
    const std::filesystem::path file = ScratchDir::get().path() / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      std::perror(file.c_str());
      std::abort();
    }
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(fd, data + done, size - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }

 private:
  int m_previous = -1;
  std::unique_ptr<QZLLog> m_log;
};

// A broken promise of the code under test: a crash that libFuzzer reports
// with the input that caused it.
inline void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace fuzz_support
