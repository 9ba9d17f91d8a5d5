// Peak resident memory (VmHWM) of the game beside a bare SDL2 program that
// loads the same pictures, sounds and font, each measured in a process of
// its own. The game starts, shows its title and plays a few frames on the
// sample map 1; the bare program opens the same window, makes a texture of
// every picture of the data, a chunk of every sound and opens the font.
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bench/sorven_memory
// In a real window (SDL_AUDIODRIVER=dummy xvfb-run -a build/bench/sorven_memory,
// where the machine has no sound card) as headless: the
// saves of the scratch folder are made first by a headless start and
// shutdown, so the measured start finds them and shows no modal box for
// their absence, which would wait for a click.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "BareSdlProgram.h"
#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "ScratchRunFolder.h"
#include "platform/Platform.h"
#include "qzllib/QZLLog.h"

namespace {

constexpr int kFramesOnMap = 120;

long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

void frameWithoutWait(GStaticData& sd) {
  sd.m_padInput.update();
  clearScreen();
  sd.updateViewRect();
  if (AbstractScene* scene = sd.m_sceneManager.getCurrentScene()) scene->process();
  presentFrame();
}

// A start and a shutdown with no window, which write the saves that a first
// start finds missing.
long makeSaves() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto log = std::make_unique<QZLLog>();
  auto hub = std::make_unique<GStaticData>();
  GFrameLoop loop;
  const bool started = loop.startup();
  loop.shutdown();
  return started ? 0 : -1;
}

long measureGame() {
  long peak = -1;
  {
    auto log = std::make_unique<QZLLog>();
    auto hub = std::make_unique<GStaticData>();
    GFrameLoop loop;
    if (loop.startup()) {
      hub->m_sceneManager.changeScene(kSceneTitle);
      frameWithoutWait(*hub);
      hub->m_sceneManager.changeScene(kSceneGame);
      hub->setupMap(1, true);
      for (int i = 0; i < kFramesOnMap; ++i) frameWithoutWait(*hub);
      peak = peakResidentKiB();
    }
    loop.shutdown();
  }
  return peak;
}

long measureBare() {
  BareSdlProgram bare(BareSdlProgram::Music::kEveryPiece);
  if (!bare.started()) return -1;
  for (int i = 0; i < kFramesOnMap; ++i) bare.frame(true);
  const long peak = peakResidentKiB();
  std::fprintf(stderr, "bare: %d pictures, %zu sounds, font %s\n", bare.pictures(), bare.sounds(),
               bare.fontOpen() ? "open" : "missing");
  return peak;
}

// Runs the measure in a child of its own and reads its figure back.
long inChild(long (*measure)()) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const long peak = measure();
    if (::write(fds[1], &peak, sizeof peak) != sizeof peak) std::_Exit(2);
    std::_Exit(0);
  }
  ::close(fds[1]);
  long peak = -1;
  if (::read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return peak;
}

}  // namespace

int main() {
  const long bare = inChild(measureBare);
  long game = -1;
  {
    // The children are forked in the folder and leave by _Exit, so only
    // this process removes it.
    const ScratchRunFolder folder("sorven-memory");
    if (inChild(makeSaves) == 0) game = inChild(measureGame);
  }
  std::printf("peak resident memory, bare SDL2 program: %.1f MB\n", bare / 1024.0);
  std::printf("peak resident memory, game:              %.1f MB\n", game / 1024.0);
  if (bare > 0 && game > 0) std::printf("ratio game / bare: %.2f (goal: at most 1.50)\n", static_cast<double>(game) / bare);
  return bare > 0 && game > 0 ? 0 : 1;
}
