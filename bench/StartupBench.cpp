// Start-up to the first title frame against reading the same data files,
// both cold: before every iteration the page cache lets go of every file
// of the working folder's data (and of Loading.png), so the start-up pays
// for the disk as a first start of the day does. The ratio is the price of
// the program's own work at start: parsing, decoding, building the hub.
// Run headless over the SDL back end:
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/sorven_bench_startup
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GFrameLoop.h"
#include "ScratchRunFolder.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLLog.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> dataFiles() {
  const fs::path run(SORVEN_RUN_DIR);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(run / "data")) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  if (fs::exists(run / "Loading.png")) files.push_back(run / "Loading.png");
  return files;
}

// Drops the files' pages from the page cache (only these files: nothing
// else on the machine loses its cache).
void makeCold(const std::vector<fs::path>& files) {
  for (const fs::path& f : files) {
    const int fd = ::open(f.c_str(), O_RDONLY);
    if (fd < 0) continue;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }
}

std::size_t readAll(const std::vector<fs::path>& files) {
  std::vector<char> buffer(1 << 16);
  std::size_t total = 0;
  for (const fs::path& f : files) {
    const int fd = ::open(f.c_str(), O_RDONLY);
    if (fd < 0) continue;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += static_cast<std::size_t>(n);
    ::close(fd);
  }
  return total;
}

void BM_ReadDataFilesCold(benchmark::State& state) {
  const std::vector<fs::path> files = dataFiles();
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    makeCold(files);
    state.ResumeTiming();
    bytes = readAll(files);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// From nothing to the first frame the title draws: the log, the hub and
// every table, the window, every picture and sound, then the title's first
// frame (the logos, which only wait, are left out).
void BM_StartupToFirstTitleFrame(benchmark::State& state) {
  const std::vector<fs::path> files = dataFiles();
  ScratchRunFolder folder("sorven-startup");
  for (auto _ : state) {
    state.PauseTiming();
    makeCold(files);
    std::error_code ec;
    for (const char* save : kRunSaveFiles) fs::remove(folder.path() / save, ec);
    state.ResumeTiming();
    {
      auto log = std::make_unique<QZLLog>();
      auto hub = std::make_unique<GStaticData>();
      GFrameLoop loop;
      if (!loop.startup()) state.SkipWithError("the start-up failed");
      hub->m_sceneManager.changeScene(kSceneTitle);
      // The frame of the frame loop without its wait for the frame's end.
      hub->m_padInput.update();
      clearScreen();
      hub->updateViewRect();
      if (AbstractScene* scene = hub->m_sceneManager.getCurrentScene()) scene->process();
      presentFrame();
      state.PauseTiming();
      loop.shutdown();
      hub.reset();
      log.reset();
      state.ResumeTiming();
    }
  }
}

}  // namespace

BENCHMARK(BM_ReadDataFilesCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
