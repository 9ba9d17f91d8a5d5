// One game frame on the sample map 1 against a bare loop that clears the
// frame and draws the same number of sprites, both in this process. The
// ratio is the price of the game's own work per frame over the drawing.
// The same again for the busiest frame we make on that map (30 enemies,
// 300 live shots of many kinds and a crowd of effects in the view) against
// the replay of exactly what that frame drew.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DrawCapture.h"
#include "RatioReporter.h"
#include "ScratchRunFolder.h"
#include "GDebugConsole.h"
#include "GEffect.h"
#include "GEnemy.h"
#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GShot.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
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

  ScratchRunFolder m_folder{"sorven-bench"};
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

// The busiest frame: what stands in the view of map 1, topped up every
// frame, so shots that hit a wall or leave the view are replaced as a busy
// fight would replace them.
constexpr std::size_t kBusyEnemies = 30;
constexpr std::size_t kBusyShots = 300;
constexpr std::size_t kBusyEffects = 40;
// Flying shots of many kinds: plain, contrails, homing, spinning, additive,
// facing their velocity. Explosions come from the shots that end.
constexpr int kBusyShotTypes[] = {0, 3, 5, 6, 10, 11, 12, 13, 14, 15, 31, 44, 51, 54};
constexpr int kBusyEffectTypes[] = {1, 3, 5};
constexpr int kBusyEnemyType = 1;
// The ground line of the first open row of map 1.
constexpr float kFarFloorRow = 112.0f;

// The sprites of the busiest frame, as captured.
int g_nBusySpritesPerFrame = 0;

struct BusyFrame {
  std::mt19937 m_random{20240601u};

  // A point on open floor well inside the view.
  QZLVector2 randomPoint(const QZLRect& view) {
    std::uniform_real_distribution<float> x(view.x + 64.0f, view.x + view.w - 64.0f);
    std::uniform_real_distribution<float> y(128.0f, 384.0f);
    return QZLVector2{x(m_random), y(m_random)};
  }

  void topUp(GStaticData& sd) {
    const QZLRect view = sd.getViewRect();
    GObjectManager& objects = sd.m_objectManager;
    while (objects.m_enemyManager.m_lstObjects.size() < kBusyEnemies) {
      const QZLVector2 p = randomPoint(view);
      objects.m_enemyManager.create(kBusyEnemyType, true, p.x, p.y);
    }
    std::uniform_int_distribution<std::size_t> shotType(0, std::size(kBusyShotTypes) - 1);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> speed(0.5f, 2.5f);
    while (objects.m_shotManager.m_lstObjects.size() < kBusyShots) {
      const QZLVector2 p = randomPoint(view);
      GShot* shot = objects.m_shotManager.create(0, kBusyShotTypes[shotType(m_random)], -1, 0, p.x, p.y);
      if (shot == nullptr) break;
      QZLVector2 unit;
      unitVector(angle(m_random), unit);
      const float s = speed(m_random);
      shot->m_fVX = unit.x * s;
      shot->m_info.m_fBaseVY = unit.y * s;
    }
    std::uniform_int_distribution<std::size_t> effectType(0, std::size(kBusyEffectTypes) - 1);
    while (objects.m_effectManager.m_lstObjects.size() < kBusyEffects) {
      const QZLVector2 p = randomPoint(view);
      objects.m_effectManager.create(kBusyEffectTypes[effectType(m_random)], true, p.x, p.y);
    }
  }
};

BusyFrame& busyFrame() {
  static BusyFrame instance;
  return instance;
}

// Map 1 set up afresh, past its hold, and filled; then the drawing of one
// busy frame is captured for the bare loop.
void enterBusyFrame(BenchWorld& w) {
  static bool entered = false;
  if (entered) return;
  entered = true;
  w.m_hub->setupMap(kBenchMap, true);
  for (int i = 0; i < kWarmUpFrames; ++i) w.frame();
  for (int i = 0; i < kWarmUpFrames; ++i) {
    busyFrame().topUp(*w.m_hub);
    w.frame();
  }
  busyFrame().topUp(*w.m_hub);
  drawcapture::start();
  w.frame();
  drawcapture::stop();
  g_nBusySpritesPerFrame = drawcapture::spriteCount();
  endFrame();
}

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

void BM_BusiestFrame(benchmark::State& state) {
  BenchWorld& w = world();
  enterBusyFrame(w);
  GStaticData& sd = *w.m_hub;
  for (auto _ : state) {
    busyFrame().topUp(sd);
    w.frame();
    endFrame();
  }
  state.counters["sprites"] = g_nBusySpritesPerFrame;
  state.counters["shots"] = static_cast<double>(sd.m_objectManager.m_shotManager.m_lstObjects.size());
  state.counters["enemies"] = static_cast<double>(sd.m_objectManager.m_enemyManager.m_lstObjects.size());
  state.counters["effects"] = static_cast<double>(sd.m_objectManager.m_effectManager.m_lstObjects.size());
}

void BM_BareBusiestFrame(benchmark::State& state) {
  enterBusyFrame(world());
  for (auto _ : state) {
    clearScreen();
    drawcapture::replay();
    presentFrame();
    endFrame();
  }
  state.counters["sprites"] = g_nBusySpritesPerFrame;
}

// A splitting shot (type 57) above the player on the far row of the floor,
// so that its children fly long enough to split in turn: nothing but the
// walls and the view ends the cascade. One iteration is the whole cascade,
// from one shot until none is left.
void BM_SplitterCascade(benchmark::State& state) {
  BenchWorld& w = world();
  GStaticData& sd = *w.m_hub;
  sd.setupMap(kBenchMap, true);
  for (int i = 0; i < kWarmUpFrames; ++i) w.frame();
  endFrame();
  std::size_t peak = 0;
  int frames = 0;
  for (auto _ : state) {
    const GPlayer& player = sd.m_objectManager.m_player;
    sd.m_objectManager.m_shotManager.create(0, 57, -1, 0, player.m_fX, kFarFloorRow);
    frames = 0;
    while (!sd.m_objectManager.m_shotManager.m_lstObjects.empty() && frames < 1000) {
      w.frame();
      endFrame();
      peak = std::max(peak, sd.m_objectManager.m_shotManager.m_lstObjects.size());
      ++frames;
    }
    sd.m_objectManager.m_effectManager.clear();
  }
  state.counters["peak shots"] = static_cast<double>(peak);
  state.counters["frames"] = frames;
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSpriteFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBusiestFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SplitterCascade)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, to print the ratio at the end.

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
  const double game = reporter.time("BM_GameFrame");
  const double bare = reporter.time("BM_BareSpriteFrame");
  if (game > 0.0 && bare > 0.0) {
    std::printf("back end: %s, sprites per frame: %d\n", backend, g_nSpritesPerFrame);
    std::printf("game frame %.2f us, bare frame %.2f us, ratio %.2f\n", game, bare, game / bare);
  }
  const double busy = reporter.time("BM_BusiestFrame");
  const double bareBusy = reporter.time("BM_BareBusiestFrame");
  if (busy > 0.0 && bareBusy > 0.0) {
    // No share of the 30 ms frame: an absolute time on the software
    // renderer of a shared machine says little of a player's machine.
    std::printf("back end: %s, busiest frame: %zu enemies, %zu shots, at least %zu effects, sprites: %d\n",
                backend, kBusyEnemies, kBusyShots, kBusyEffects, g_nBusySpritesPerFrame);
    std::printf("busiest frame %.2f us, its drawing alone %.2f us, ratio %.2f\n", busy, bareBusy,
                busy / bareBusy);
  }
  benchmark::Shutdown();
  return 0;
}
