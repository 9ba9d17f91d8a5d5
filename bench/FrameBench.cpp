// One game frame on the sample map 1 against a bare loop that clears the
// frame and draws the same number of sprites, both in this process. The
// ratio is the price of the game's own work per frame over the drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GDebugConsole.h"
#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLSprite.h"
#ifdef SORVEN_BENCH_RECORDER
#include "platform/Recorder.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kBenchMap = 1;
// Past the enemy hold and the start effect of the map.
constexpr int kWarmUpFrames = 60;

// The program on the sample map 1 in the game scene, in a scratch working
// folder that sees the assembled data.
struct BenchWorld {
  BenchWorld() {
    std::string pattern = (fs::temp_directory_path() / "sorven-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_dir = pattern;
    const fs::path run(SORVEN_RUN_DIR);
    fs::create_directory_symlink(run / "data", m_dir / "data");
    if (fs::exists(run / "Loading.png")) fs::create_symlink(run / "Loading.png", m_dir / "Loading.png");
    fs::current_path(m_dir);
    m_log = std::make_unique<QZLLog>();
    m_hub = std::make_unique<GStaticData>();
    if (!m_loop.startup()) std::abort();
    m_hub->m_sceneManager.changeScene(kSceneGame);
    m_hub->setupMap(kBenchMap, true);
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
  }

  ~BenchWorld() {
    m_loop.shutdown();
    m_hub.reset();
    m_log.reset();
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(m_dir, ec);
  }

  // The frame of the frame loop without its key checks and its wait.
  void frame() {
    GStaticData& sd = *m_hub;
    sd.m_padInput.update();
    clearScreen();
    sd.updateViewRect();
    if (AbstractScene* scene = sd.m_sceneManager.getCurrentScene()) scene->process();
    processDebugConsole();
    presentFrame();
  }

  fs::path m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
  GFrameLoop m_loop;
};

BenchWorld& world() {
  static BenchWorld instance;
  return instance;
}

// What the recorder keeps of each frame is thrown away, so that its memory
// does not grow over the run; both loops pay for it alike.
void endFrame() {
#ifdef SORVEN_BENCH_RECORDER
  recorder::clearCalls();
#endif
}

// The sprites of one game frame, counted by the recorder; over SDL the
// count the recorder build measures on the same frame is used.
int g_nSpritesPerFrame = 302;

#ifdef SORVEN_BENCH_RECORDER
int countSpritesOfOneFrame() {
  recorder::clearCalls();
  world().frame();
  const int sprites = recorder::countCalls("drawImageRotated") + recorder::countCalls("drawImageAt") +
                      recorder::countCalls("drawImageRegion");
  recorder::clearCalls();
  return sprites;
}
#endif

void BM_GameFrame(benchmark::State& state) {
  BenchWorld& w = world();
  for (auto _ : state) {
    w.frame();
    endFrame();
  }
  state.counters["sprites"] = g_nSpritesPerFrame;
}

void BM_BareSpriteFrame(benchmark::State& state) {
  BenchWorld& w = world();
  // A floor tile of the tile sheet: what most of a game frame draws.
  const DXImageHandle tile = w.m_hub->m_blockManager.getTileImages().size() > 8
                                 ? w.m_hub->m_blockManager.getTileImages()[8]
                                 : w.m_hub->getImageHandle(-1, 0, 0);
  for (auto _ : state) {
    clearScreen();
    for (int i = 0; i < g_nSpritesPerFrame; ++i) {
      drawImageRotated(16 + (i % 20) * 32, 16 + (i / 20 % 14) * 32, 1.0, 0.0, tile, true, false);
    }
    presentFrame();
    endFrame();
  }
  state.counters["sprites"] = g_nSpritesPerFrame;
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSpriteFrame)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  world();
#ifdef SORVEN_BENCH_RECORDER
  g_nSpritesPerFrame = countSpritesOfOneFrame();
  const char* backend = "recorder";
#else
  const char* backend = "SDL";
#endif
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto game = reporter.m_times.find("BM_GameFrame");
  const auto bare = reporter.m_times.find("BM_BareSpriteFrame");
  if (game != reporter.m_times.end() && bare != reporter.m_times.end() && bare->second > 0.0) {
    std::printf("back end: %s, sprites per frame: %d\n", backend, g_nSpritesPerFrame);
    std::printf("game frame %.2f us, bare frame %.2f us, ratio %.2f\n", game->second, bare->second,
                game->second / bare->second);
  }
  benchmark::Shutdown();
  return 0;
}
