// The SDL2 back end: the window, the frame, the draw state, screenshots and
// the host services. Images, text, input, sound and message boxes live in
// the Sdl*.cpp files beside this one.
#include "platform/Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SdlContext.h"
#include "platform/InputRecording.h"

namespace sdlplatform {

Context& context() {
  static Context c;
  return c;
}

namespace {

bool isHeadlessDriverName(const char* name) {
  return name != nullptr && (SDL_strncasecmp(name, "dummy", 5) == 0 || SDL_strncasecmp(name, "offscreen", 9) == 0);
}

Uint8 clampByte(int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); }

void reportSdlFailure(const char* what) { std::fprintf(stderr, "%s: %s\n", what, SDL_GetError()); }

SDL_Texture* makeScreenTexture(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t != nullptr) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

void fillTexture(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Color color) {
  SDL_SetRenderTarget(renderer, texture);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
  SDL_RenderClear(renderer);
}

// Tears down whatever start-up made, in reverse; safe on a half-made state.
void releaseWindow() {
  Context& c = context();
  if (c.presented != nullptr) SDL_DestroyTexture(c.presented);
  if (c.target != nullptr) SDL_DestroyTexture(c.target);
  if (c.renderer != nullptr) SDL_DestroyRenderer(c.renderer);
  if (c.offscreen != nullptr) SDL_FreeSurface(c.offscreen);
  if (c.window != nullptr) SDL_DestroyWindow(c.window);
  c.presented = c.target = nullptr;
  c.renderer = nullptr;
  c.offscreen = nullptr;
  c.window = nullptr;
}

// An accelerated renderer when there is one, the software one otherwise;
// with a headless driver that has no window surface, a software renderer
// over a plain surface.
bool makeRenderer() {
  Context& c = context();
  const int windowW = std::max(1, static_cast<int>(std::lround(c.width * c.scaleX)));
  const int windowH = std::max(1, static_cast<int>(std::lround(c.height * c.scaleY)));
  const Uint32 flags = c.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  c.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowW, windowH,
                              flags);
  if (c.window == nullptr && !headlessVideo()) {
    reportSdlFailure("SDL_CreateWindow");
    return false;
  }
  if (c.window != nullptr) {
    // No vsync: the frame loop paces itself to its own frame length.
    c.renderer = SDL_CreateRenderer(c.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (c.renderer == nullptr) c.renderer = SDL_CreateRenderer(c.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (c.renderer == nullptr && headlessVideo()) {
    c.offscreen = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (c.offscreen != nullptr) c.renderer = SDL_CreateSoftwareRenderer(c.offscreen);
  }
  if (c.renderer == nullptr) {
    reportSdlFailure("SDL_CreateRenderer");
    return false;
  }
  c.target = makeScreenTexture(c.renderer, c.width, c.height);
  c.presented = makeScreenTexture(c.renderer, c.width, c.height);
  if (c.target == nullptr || c.presented == nullptr) {
    reportSdlFailure("SDL_CreateTexture");
    return false;
  }
  fillTexture(c.renderer, c.presented, c.clearColor);
  fillTexture(c.renderer, c.target, c.clearColor);
  return true;
}

// Where the screen goes in the window: as large as fits, centred, with its
// own proportions (full screen on a wider desktop leaves bars).
SDL_Rect screenPlacement() {
  Context& c = context();
  int outW = c.width;
  int outH = c.height;
  SDL_GetRendererOutputSize(c.renderer, &outW, &outH);
  const double scale = std::min(static_cast<double>(outW) / c.width, static_cast<double>(outH) / c.height);
  const int w = static_cast<int>(std::lround(c.width * scale));
  const int h = static_cast<int>(std::lround(c.height * scale));
  return SDL_Rect{(outW - w) / 2, (outH - h) / 2, w, h};
}

void copyWhole(SDL_Texture* from, SDL_Texture* to, const SDL_Rect* where) {
  Context& c = context();
  SDL_SetRenderTarget(c.renderer, to);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_RenderCopy(c.renderer, from, nullptr, where);
}

}  // namespace

bool headlessVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return isHeadlessDriverName(SDL_GetCurrentVideoDriver());
  if (isHeadlessDriverName(SDL_GetHint(SDL_HINT_VIDEODRIVER))) return true;
  return SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr;
}

void showTargetInWindow() {
  Context& c = context();
  if (c.window != nullptr && c.offscreen == nullptr) {
    SDL_SetRenderTarget(c.renderer, nullptr);
    SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
    SDL_RenderClear(c.renderer);
    const SDL_Rect where = screenPlacement();
    copyWhole(c.target, nullptr, &where);
    SDL_RenderPresent(c.renderer);
  }
  SDL_SetRenderTarget(c.renderer, c.target);
}

SDL_BlendMode currentBlendMode(bool transparent) {
  switch (context().blendMode) {
    case kBlendAlpha:
    case kBlendInvert:
      return SDL_BLENDMODE_BLEND;
    case kBlendAdd:
      return SDL_BLENDMODE_ADD;
    default:
      return transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

Uint8 currentOpacity() {
  const Context& c = context();
  switch (c.blendMode) {
    case kBlendAlpha:
    case kBlendAdd:
    case kBlendInvert:
      return clampByte(c.blendParam);
    default:
      return 255;
  }
}

bool invertedDrawing() { return context().blendMode == kBlendInvert; }

SDL_Color drawingColor(DXColor color) {
  SDL_Color c{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8), static_cast<Uint8>(color), 255};
  if (invertedDrawing()) {
    c.r = static_cast<Uint8>(255 - c.r);
    c.g = static_cast<Uint8>(255 - c.g);
    c.b = static_cast<Uint8>(255 - c.b);
  }
  return c;
}

}  // namespace sdlplatform

using sdlplatform::context;

// --- Window and start-up ---

// The icon lives in the Windows resources; SDL's default icon stands in.
void setWindowIcon(int /*resourceId*/) {}

int setScreenMode(int width, int height, int /*bitsPerPixel*/, int /*refreshRate*/) {
  // The drawing target is made to this size when the window opens, and
  // stays so: every draw lands in it.
  if (context().started || width <= 0 || height <= 0) return -1;
  context().width = width;
  context().height = height;
  return 0;
}

void setWindowScale(double x, double y) {
  sdlplatform::Context& c = context();
  if (y < 0.0) y = x;
  if (!(x > 0.0) || !(y > 0.0)) return;
  c.scaleX = x;
  c.scaleY = y;
  if (c.window != nullptr && c.windowed) {
    SDL_SetWindowSize(c.window, std::max(1, static_cast<int>(std::lround(c.width * x))),
                      std::max(1, static_cast<int>(std::lround(c.height * y))));
  }
}

void ChangeWindowMode(bool windowed) {
  sdlplatform::Context& c = context();
  c.windowed = windowed;
  if (c.window != nullptr) SDL_SetWindowFullscreen(c.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void setClearColor(int r, int g, int b) {
  context().clearColor = SDL_Color{sdlplatform::clampByte(r), sdlplatform::clampByte(g), sdlplatform::clampByte(b), 255};
}

int initPlatform() {
  using namespace sdlplatform;
  Context& c = context();
  if (c.started) return 0;
  c.closing = false;
  // SDL's own signal handlers stay on: Ctrl+C and SIGTERM arrive as a quit
  // event, so the game closes through its normal shutdown.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    reportSdlFailure("SDL_Init");
    return -1;
  }
  // Without a sound card or a joypad the game still runs, silent or on the
  // keyboard.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) reportSdlFailure("SDL audio");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (!makeRenderer()) {
    releaseWindow();
    IMG_Quit();
    SDL_Quit();
    return -1;
  }
  c.started = true;
  SDL_ShowCursor(c.cursorShowing ? SDL_ENABLE : SDL_DISABLE);
  startText();
  startSound();
  startInput();
  return 0;
}

void setWindowTitle(const char* title) {
  sdlplatform::Context& c = context();
  c.title = title != nullptr ? cp932ToUtf8(title) : std::string();
  if (c.window != nullptr) SDL_SetWindowTitle(c.window, c.title.c_str());
}

void shutdownPlatform() {
  using namespace sdlplatform;
  Context& c = context();
  stopInputRecording();
  if (!c.started) return;
  stopInput();
  stopSound();
  stopText();
  stopImages();
  releaseWindow();
  IMG_Quit();
  SDL_Quit();
  // A later start begins as the first did, with the settings asked for.
  c.started = false;
  c.closing = false;
  c.blendMode = 0;
  c.blendParam = 255;
  c.brightness = SDL_Color{255, 255, 255, 255};
  c.scaleMode = SDL_ScaleModeNearest;
}

// --- Frame ---

int getMilliseconds() { return static_cast<int>(SDL_GetTicks() & 0x7FFFFFFFu); }

void clearScreen() {
  sdlplatform::Context& c = context();
  if (!c.started) return;
  sdlplatform::fillTexture(c.renderer, c.target, c.clearColor);
}

void presentFrame() {
  sdlplatform::Context& c = context();
  if (!c.started) return;
  sdlplatform::copyWhole(c.target, c.presented, nullptr);
  sdlplatform::showTargetInWindow();
}

// --- Draw state ---

void setBlendMode(int mode, int param) {
  sdlplatform::Context& c = context();
  // A mode the program does not know draws as plain copies do.
  const bool known = mode == kBlendNone || mode == kBlendAlpha || mode == kBlendAdd || mode == kBlendInvert;
  c.blendMode = known ? mode : kBlendNone;
  c.blendParam = std::clamp(param, 0, 255);
}

void setBrightness(int r, int g, int b) {
  using sdlplatform::clampByte;
  context().brightness = SDL_Color{clampByte(r), clampByte(g), clampByte(b), 255};
}

void setFilterMode(int mode) { context().scaleMode = mode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path) {
  sdlplatform::Context& c = context();
  if (!c.started || path == nullptr) return -1;
  const SDL_Rect asked{x1, y1, x2 - x1, y2 - y1};
  const SDL_Rect screen{0, 0, c.width, c.height};
  SDL_Rect area;
  if (x2 <= x1 || y2 <= y1 || !SDL_IntersectRect(&asked, &screen, &area)) return -1;
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (pixels == nullptr) return -1;
  SDL_SetRenderTarget(c.renderer, c.presented);
  const int read = SDL_RenderReadPixels(c.renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
  SDL_SetRenderTarget(c.renderer, c.target);
  int result = -1;
  if (read == 0) {
    // Plain 24-bit: what was drawn without transparency may have left
    // alpha 0 in the target, and a picture file should not show that.
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGB24, 0)) {
      result = SDL_SaveBMP(rgb, toHostPath(path).c_str()) == 0 ? 0 : -1;
      SDL_FreeSurface(rgb);
    }
  }
  SDL_FreeSurface(pixels);
  return result;
}

// --- Host services ---

void Sleep(unsigned int milliseconds) { SDL_Delay(milliseconds); }

bool GetCursorInfo(DXCursorInfo* info) {
  if (info == nullptr) return false;
  info->showing = context().started ? SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE : context().cursorShowing;
  return true;
}

void showMouseCursor(int show) {
  context().cursorShowing = show != 0;
  if (context().started) SDL_ShowCursor(show != 0 ? SDL_ENABLE : SDL_DISABLE);
}
