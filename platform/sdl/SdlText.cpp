// Text in the one default font, 16 pixels a line. The game never makes a
// font of its own, so one font, opened at start-up, serves every draw.
#include "platform/Platform.h"

#include <SDL_ttf.h>

#include <list>
#include <unordered_map>

#include "SdlContext.h"

namespace sdlplatform {
namespace {

constexpr int kLineHeight = 16;
// Lines that come back frame after frame (HUD, menus, talk) are drawn from
// here; the bound keeps a long run of changing numbers from piling up.
constexpr std::size_t kCachedTexts = 256;

// A font with the Japanese glyphs first; a Latin one as the last resort so
// that at least the ASCII text shows.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
    "/usr/share/fonts/truetype/takao-gothic/TakaoGothic.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

struct CachedText {
  std::string text;
  SDL_Texture* texture;
  int w;
  int h;
};

struct TextState {
  bool ttfStarted = false;
  TTF_Font* font = nullptr;
  // Most recently used first.
  std::list<CachedText> lru;
  std::unordered_map<std::string, std::list<CachedText>::iterator> index;
};

TextState& textState() {
  static TextState s;
  return s;
}

// The largest size whose line is no taller than 16 pixels.
TTF_Font* openDefaultFont() {
  for (const char* path : kFontPaths) {
    TTF_Font* font = TTF_OpenFont(path, kLineHeight);
    if (font == nullptr) continue;
    for (int size = kLineHeight; size > 6 && TTF_FontHeight(font) > kLineHeight; --size) {
      TTF_SetFontSize(font, size - 1);
    }
    return font;
  }
  return nullptr;
}

void clearCache() {
  TextState& s = textState();
  for (CachedText& entry : s.lru) SDL_DestroyTexture(entry.texture);
  s.lru.clear();
  s.index.clear();
}

// The text rendered in white; the colour of each draw is a colour mod,
// which gives the very pixels a render in that colour would.
const CachedText* renderedText(const std::string& utf8) {
  TextState& s = textState();
  auto found = s.index.find(utf8);
  if (found != s.index.end()) {
    s.lru.splice(s.lru.begin(), s.lru, found->second);
    return &s.lru.front();
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(s.font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(context().renderer, surface);
  const int w = surface->w;
  const int h = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) return nullptr;
  if (s.lru.size() >= kCachedTexts) {
    s.index.erase(s.lru.back().text);
    SDL_DestroyTexture(s.lru.back().texture);
    s.lru.pop_back();
  }
  s.lru.push_front(CachedText{utf8, texture, w, h});
  s.index[utf8] = s.lru.begin();
  return &s.lru.front();
}

}  // namespace

void startText() {
  TextState& s = textState();
  s.ttfStarted = TTF_Init() == 0;
  if (s.ttfStarted) s.font = openDefaultFont();
}

void stopText() {
  TextState& s = textState();
  clearCache();
  if (s.font != nullptr) TTF_CloseFont(s.font);
  s.font = nullptr;
  if (s.ttfStarted) TTF_Quit();
  s.ttfStarted = false;
}

int textLineHeight() { return kLineHeight; }

int textWidth(const std::string& utf8) {
  int w = 0;
  if (textState().font == nullptr || utf8.empty()) return 0;
  return TTF_SizeUTF8(textState().font, utf8.c_str(), &w, nullptr) == 0 ? w : 0;
}

void drawUtf8Text(int x, int y, const std::string& utf8, SDL_Color color) {
  if (textState().font == nullptr || utf8.empty() || !context().started) return;
  const CachedText* text = renderedText(utf8);
  if (text == nullptr) return;
  SDL_SetTextureBlendMode(text->texture, currentBlendMode(true));
  SDL_SetTextureAlphaMod(text->texture, currentOpacity());
  SDL_SetTextureColorMod(text->texture, color.r, color.g, color.b);
  const SDL_Rect to{x, y, text->w, text->h};
  SDL_RenderCopy(context().renderer, text->texture, nullptr, &to);
}

}  // namespace sdlplatform

int drawText(int x, int y, const char* text, DXColor color) {
  if (!sdlplatform::context().started) return -1;
  if (text == nullptr) return 0;
  const SDL_Color drawn = sdlplatform::drawingColor(color);
  sdlplatform::drawUtf8Text(x, y, cp932ToUtf8(text), drawn);
  return 0;
}
