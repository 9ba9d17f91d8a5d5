#pragma once
// What the pieces of the SDL back end share: the window, the renderer with
// its two screen-sized textures, and the draw state. Only the files of this
// folder include it.

#include <SDL.h>

#include <string>

#include "platform/Platform.h"

namespace sdlplatform {

struct Context {
  // Asked for before the window exists, used when it is made.
  int width = 640;
  int height = 480;
  double scaleX = 1.0;
  double scaleY = 1.0;
  bool windowed = true;
  SDL_Color clearColor{0, 0, 0, 255};
  std::string title;
  bool cursorShowing = true;

  bool started = false;
  bool closing = false;
  SDL_Window* window = nullptr;
  // Stands in for the window surface when a headless video driver gives
  // none; the program then draws exactly as it would on screen.
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Everything is drawn into this texture, so the picture never depends on
  // what the window's back buffer holds after a present.
  SDL_Texture* target = nullptr;
  // The frame as it was last presented: screenshots and the modal text
  // entry read it after the game has gone on drawing.
  SDL_Texture* presented = nullptr;

  // Draw state.
  int blendMode = 0;
  int blendParam = 255;
  SDL_Color brightness{255, 255, 255, 255};
  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
};

Context& context();

// True when a video driver that shows nothing runs (or will run).
bool headlessVideo();

// Shows the draw target in the window without making it the kept frame:
// the modal text entry draws over the kept frame this way.
void showTargetInWindow();

// The blend mode and opacity of the current draw state for a draw that
// honours transparency (or not).
SDL_BlendMode currentBlendMode(bool transparent);
Uint8 currentOpacity();
bool invertedDrawing();
// The colour a rectangle or a text is drawn in: inverted in blend mode 10.
SDL_Color drawingColor(DXColor color);

// Text in UTF-8, drawn with the default font; nothing when it has no font.
void drawUtf8Text(int x, int y, const std::string& utf8, SDL_Color color);
int textLineHeight();
int textWidth(const std::string& utf8);  // 0 without a font

// Start-up and shutdown of the pieces; each leaves a fresh state behind.
void startText();
void stopText();
void stopImages();
void startSound();
void stopSound();
void startInput();
void stopInput();

}  // namespace sdlplatform
