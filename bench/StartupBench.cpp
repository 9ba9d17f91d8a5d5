// Start-up to the first title frame beside a bare SDL2 program that opens
// the same window and loads the same pictures, sound effects, a piece of
// music and the font (bench/BareSdlProgram.h: the floor of a program that
// decodes every picture of its data), and beside reading the data files.
// Cold (cold:1), before every iteration the page cache lets go of every file
// of the working folder's data (and of Loading.png), so each pays for the
// disk as a first start of the day does; the game also reads its text files,
// which the bare program has no use for. Warm (cold:0), the files stay in
// the page cache and the ratio is that of the work of the processor. The
// ratio to the bare program is the price of the program's own work at start:
// parsing the tables, building the hub, and what it does around the loads.
// Run headless over the SDL back end, repeated and interleaved on a machine
// that others share (one command line):
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/sorven_bench_startup
//       --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BareSdlProgram.h"
#include "RatioReporter.h"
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

// The bare program from nothing to its first frame: SDL, the window, every
// picture, the sound effects, one piece of music and the font, then one
// cleared and presented frame. With the argument cold:0 the data stays in
// the page cache, which leaves the work of the processor alone.
void BM_BareSdlStartup(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::vector<fs::path> files = dataFiles();
  ScratchRunFolder folder("sorven-startup-bare");
  int pictures = 0;
  std::size_t sounds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) makeCold(files);
    state.ResumeTiming();
    auto bare = std::make_unique<BareSdlProgram>(BareSdlProgram::Music::kOnePiece);
    if (!bare->started()) state.SkipWithError("the bare program did not start");
    bare->frame(false);
    pictures = bare->pictures();
    sounds = bare->sounds();
    state.PauseTiming();
    bare.reset();
    state.ResumeTiming();
  }
  state.counters["pictures"] = pictures;
  state.counters["sounds"] = static_cast<double>(sounds);
}

// From nothing to the first frame the title draws: the log, the hub and
// every table, the window, every picture and sound, then the title's first
// frame (the logos, which only wait, are left out). Cold or warm as the
// bare program.
void BM_StartupToFirstTitleFrame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::vector<fs::path> files = dataFiles();
  ScratchRunFolder folder("sorven-startup");
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) makeCold(files);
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

// Repeated and interleaved, what else the machine does weighs on all of
// them alike; the ratios are then those of the medians.
BENCHMARK(BM_ReadDataFilesCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlStartup)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstTitleFrame)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.time("BM_ReadDataFilesCold");
  const double coldGame = reporter.time("BM_StartupToFirstTitleFrame/cold:1");
  const double coldBare = reporter.time("BM_BareSdlStartup/cold:1");
  const double warmGame = reporter.time("BM_StartupToFirstTitleFrame/cold:0");
  const double warmBare = reporter.time("BM_BareSdlStartup/cold:0");
  if (coldGame > 0.0 && coldBare > 0.0) {
    std::printf("cold: start-up %.1f ms, bare SDL2 program %.1f ms: ratio %.2f (goal: at most 1.30)\n", coldGame,
                coldBare, coldGame / coldBare);
  }
  if (warmGame > 0.0 && warmBare > 0.0) {
    std::printf("warm: start-up %.1f ms, bare SDL2 program %.1f ms: ratio %.2f (goal: at most 1.30)\n", warmGame,
                warmBare, warmGame / warmBare);
  }
  if (coldGame > 0.0 && read > 0.0) {
    std::printf("cold: start-up %.1f ms, reading the data files %.1f ms: ratio %.2f\n", coldGame, read,
                coldGame / read);
  }
  benchmark::Shutdown();
  return 0;
}
