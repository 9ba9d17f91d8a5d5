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
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GFrameLoop.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "ScratchRunFolder.h"
#include "platform/Platform.h"
#include "qzllib/QZLLog.h"

namespace fs = std::filesystem;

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

bool hasExtension(const fs::path& p, std::initializer_list<const char*> extensions) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(extensions.begin(), extensions.end(), [&](const char* x) { return e == x; });
}

long measureBare() {
  const fs::path data = fs::path(SORVEN_RUN_DIR) / "data";
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return -1;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  TTF_Init();
  const bool audio = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  std::vector<SDL_Texture*> textures;
  std::vector<Mix_Chunk*> chunks;
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& p = entry.path();
    if (hasExtension(p, {".png", ".jpg", ".jpeg", ".bmp"})) {
      if (SDL_Surface* s = IMG_Load(p.c_str())) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s)) textures.push_back(t);
        SDL_FreeSurface(s);
        ++pictures;
      }
    } else if (audio && hasExtension(p, {".ogg", ".wav"})) {
      if (Mix_Chunk* c = Mix_LoadWAV(p.c_str())) chunks.push_back(c);
    }
  }
  if (fs::exists(fs::path(SORVEN_RUN_DIR) / "Loading.png")) {
    if (SDL_Surface* s = IMG_Load((fs::path(SORVEN_RUN_DIR) / "Loading.png").c_str())) {
      textures.push_back(SDL_CreateTextureFromSurface(renderer, s));
      SDL_FreeSurface(s);
    }
  }
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 14);
  if (font == nullptr) font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14);
  for (int i = 0; i < kFramesOnMap; ++i) {
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures) SDL_RenderCopy(renderer, t, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  const long peak = peakResidentKiB();
  std::fprintf(stderr, "bare: %d pictures, %zu sounds, font %s\n", pictures, chunks.size(), font ? "open" : "missing");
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
