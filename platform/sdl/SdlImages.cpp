// Images as integer handles, and every draw that puts pixels on the screen
// except text.
#include "platform/Platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "HostFiles.h"
#include "PictureIdentity.h"
#include "SdlContext.h"

namespace sdlplatform {
namespace {

// Makes the pixels of the colour key fully transparent. Done by hand on a
// 32-bit copy rather than through the surface's colour key, which on a
// paletted picture would pick the nearest palette entry instead of the
// exact colour.
SDL_Surface* withColorKey(SDL_Surface* loaded, SDL_Color key) {
  const Uint32 rgb = (Uint32{key.r} << 16) | (Uint32{key.g} << 8) | key.b;
  // A key pixel keeps its colour with alpha 0, every other pixel is opaque.
  const auto keyed = [rgb](Uint32 colour) { return colour == rgb ? colour : colour | 0xFF000000u; };
  if (loaded->format->format == SDL_PIXELFORMAT_RGB24 && SDL_HasColorKey(loaded) == SDL_FALSE) {
    // A plain RGB picture (the generated ones, and most of a modder's):
    // copied and keyed in one pass rather than converted and then passed
    // over again, for the very pixels the conversion gives.
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb == nullptr) return nullptr;
    for (int y = 0; y < argb->h; ++y) {
      const Uint8* from = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x, from += 3) {
        row[x] = keyed((Uint32{from[0]} << 16) | (Uint32{from[1]} << 8) | from[2]);
      }
    }
    return argb;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return nullptr;
  for (int y = 0; y < argb->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] & 0x00FFFFFFu) == rgb) row[x] &= 0x00FFFFFFu;
    }
  }
  return argb;
}

// The picture of a file with the pixels of the colour key made transparent,
// in 32 bits; null when the file does not load.
SDL_Surface* loadKeyed(const std::string& hostPath, SDL_Color key) {
  SDL_Surface* loaded = IMG_Load(hostPath.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* keyed = withColorKey(loaded, key);
  SDL_FreeSurface(loaded);
  return keyed;
}

// One loaded picture. Sub-images and every later load of the same file with
// the same colour key share it, so it lives as long as any handle onto it.
struct Picture {
  SDL_Texture* texture = nullptr;
  SDL_Texture* inverted = nullptr;  // made the first time it is asked for
  bool invertedTried = false;       // a file gone since is not read each frame
  int w = 0;
  int h = 0;
  // The pixels are not kept beside the texture, which would double the
  // memory of every picture for the sake of the few drawn inverted: the
  // inverted copy is made from the file once, when first asked for.
  std::string hostPath;
  SDL_Color key{};

  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (inverted != nullptr) SDL_DestroyTexture(inverted);
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }

  SDL_Texture* invertedTexture() {
    if (invertedTried) return inverted;
    invertedTried = true;
    SDL_Surface* copy = loadKeyed(hostPath, key);
    if (copy == nullptr) return nullptr;
    for (int y = 0; y < copy->h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
      for (int x = 0; x < copy->w; ++x) row[x] ^= 0x00FFFFFFu;  // 255 - c, alpha kept
    }
    // A file changed since the load would not fit the handles' rectangles.
    if (copy->w == w && copy->h == h) inverted = SDL_CreateTextureFromSurface(context().renderer, copy);
    SDL_FreeSurface(copy);
    return inverted;
  }
};

struct Image {
  std::shared_ptr<Picture> picture;
  SDL_Rect area;  // this handle's rectangle of the picture
};

struct ImageTable {
  std::map<int, Image> images;
  int next = 1;
  SDL_Color colorKey{255, 0, 255, 255};
  // Every picture loaded so far, by file and colour key: a second load of
  // the same gets a handle of its own onto the same pixels.
  std::map<platformcommon::PictureIdentity, std::shared_ptr<Picture>> loaded;
};

ImageTable& table() {
  static ImageTable t;
  return t;
}

Image* findImage(int handle) {
  auto it = table().images.find(handle);
  return it == table().images.end() ? nullptr : &it->second;
}

// The texture to draw with, set up for the current draw state.
SDL_Texture* prepare(Picture& picture, bool transparent) {
  const Context& c = context();
  SDL_Texture* texture = invertedDrawing() ? picture.invertedTexture() : picture.texture;
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, currentBlendMode(transparent));
  SDL_SetTextureAlphaMod(texture, currentOpacity());
  SDL_SetTextureColorMod(texture, c.brightness.r, c.brightness.g, c.brightness.b);
  SDL_SetTextureScaleMode(texture, c.scaleMode);
  return texture;
}

// A rectangle covering x1..x2-1 and y1..y2-1, drawn with the current
// blend state; an outline is the border of the same box, its four sides
// apart so that no corner is blended twice.
void fillBox(int x1, int y1, int x2, int y2) {
  const SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
  SDL_RenderFillRect(context().renderer, &box);
}

}  // namespace

void stopImages() { table() = ImageTable{}; }

}  // namespace sdlplatform

using sdlplatform::context;
using sdlplatform::findImage;

void setColorKey(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<Uint8>(std::clamp(v, 0, 255)); };
  sdlplatform::table().colorKey = SDL_Color{clamp(r), clamp(g), clamp(b), 255};
}

DXImageHandle loadImageFile(const char* path) {
  if (!context().started || path == nullptr) return -1;
  sdlplatform::ImageTable& t = sdlplatform::table();
  const SDL_Color key = t.colorKey;
  std::string hostPath;
  struct stat st;
  const bool known = platformcommon::statHostPath(path, hostPath, st);
  const platformcommon::PictureIdentity identity =
      known ? platformcommon::identifyPicture(st, (Uint32{key.r} << 16) | (Uint32{key.g} << 8) | key.b)
            : platformcommon::PictureIdentity{};
  std::shared_ptr<sdlplatform::Picture> picture;
  if (known) {
    auto it = t.loaded.find(identity);
    if (it != t.loaded.end()) picture = it->second;
  }
  if (picture == nullptr) {
    SDL_Surface* pixels = sdlplatform::loadKeyed(hostPath, key);
    if (pixels == nullptr) return -1;
    picture = std::make_shared<sdlplatform::Picture>();
    picture->texture = SDL_CreateTextureFromSurface(context().renderer, pixels);
    picture->w = pixels->w;
    picture->h = pixels->h;
    SDL_FreeSurface(pixels);
    if (picture->texture == nullptr) return -1;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(hostPath, ec);
    picture->hostPath = ec ? hostPath : absolute.string();
    picture->key = key;
    if (known) t.loaded[identity] = picture;
  }
  const int handle = t.next++;
  t.images[handle] = sdlplatform::Image{picture, SDL_Rect{0, 0, picture->w, picture->h}};
  return handle;
}

DXImageHandle deriveSubImage(int x, int y, int w, int h, DXImageHandle src) {
  const sdlplatform::Image* parent = findImage(src);
  if (parent == nullptr) return -1;
  const SDL_Rect& p = parent->area;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > p.w - w || y > p.h - h) return -1;
  const int handle = sdlplatform::table().next++;
  sdlplatform::table().images[handle] = sdlplatform::Image{parent->picture, SDL_Rect{p.x + x, p.y + y, w, h}};
  return handle;
}

int getImageSize(DXImageHandle handle, int* w, int* h) {
  const sdlplatform::Image* image = findImage(handle);
  if (image == nullptr) return -1;
  if (w != nullptr) *w = image->area.w;
  if (h != nullptr) *h = image->area.h;
  return 0;
}

int drawImageAt(int x, int y, DXImageHandle handle, bool transparent) {
  sdlplatform::Image* image = findImage(handle);
  if (image == nullptr) return -1;
  SDL_Texture* texture = sdlplatform::prepare(*image->picture, transparent);
  if (texture == nullptr) return -1;
  const SDL_Rect to{x, y, image->area.w, image->area.h};
  SDL_RenderCopy(context().renderer, texture, &image->area, &to);
  return 0;
}

int drawImageRegion(int x, int y, int srcX, int srcY, int w, int h, DXImageHandle handle, bool transparent) {
  sdlplatform::Image* image = findImage(handle);
  if (image == nullptr) return -1;
  // Only the part of the asked rectangle that lies on the image is drawn,
  // each pixel where it would have been.
  const SDL_Rect asked{image->area.x + srcX, image->area.y + srcY, w, h};
  SDL_Rect from;
  if (!SDL_IntersectRect(&asked, &image->area, &from)) return 0;
  SDL_Texture* texture = sdlplatform::prepare(*image->picture, transparent);
  if (texture == nullptr) return -1;
  const SDL_Rect to{x + (from.x - asked.x), y + (from.y - asked.y), from.w, from.h};
  SDL_RenderCopy(context().renderer, texture, &from, &to);
  return 0;
}

int drawImageRotated(int x, int y, double scale, double angle, DXImageHandle handle, bool transparent, bool mirror) {
  sdlplatform::Image* image = findImage(handle);
  if (image == nullptr) return -1;
  SDL_Texture* texture = sdlplatform::prepare(*image->picture, transparent);
  if (texture == nullptr) return -1;
  const float w = static_cast<float>(image->area.w * scale);
  const float h = static_cast<float>(image->area.h * scale);
  const SDL_FRect to{static_cast<float>(x) - w / 2.0f, static_cast<float>(y) - h / 2.0f, w, h};
  const double degrees = angle * 180.0 / std::numbers::pi;
  SDL_RenderCopyExF(context().renderer, texture, &image->area, &to, degrees, nullptr,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  return 0;
}

int drawImageGauge(int x, int y, double percent, DXImageHandle handle) {
  sdlplatform::Image* image = findImage(handle);
  if (image == nullptr) return -1;
  if (!(percent > 0.0)) return 0;
  SDL_Texture* texture = sdlplatform::prepare(*image->picture, true);
  if (texture == nullptr) return -1;
  // The brightness and opacity go into the vertex colours instead.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);

  const double turn = 2.0 * std::numbers::pi * std::min(percent, 100.0) / 100.0;
  const double hw = image->area.w / 2.0;
  const double hh = image->area.h / 2.0;
  // Angles run clockwise from 12 o'clock. The pie's edge follows the
  // image's border, so it is cut at the corners and at the end angle, and
  // each slice between two cuts is one triangle from the centre.
  const double corner = std::atan2(hw, hh);
  std::vector<double> cuts{0.0};
  for (double a : {corner, std::numbers::pi - corner, std::numbers::pi + corner, 2.0 * std::numbers::pi - corner}) {
    if (a < turn) cuts.push_back(a);
  }
  cuts.push_back(turn);

  int texW = 1;
  int texH = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
  const sdlplatform::Context& c = context();
  const SDL_Color tint{c.brightness.r, c.brightness.g, c.brightness.b, sdlplatform::currentOpacity()};
  auto vertexAt = [&](double dx, double dy) {
    SDL_Vertex v;
    v.position = SDL_FPoint{static_cast<float>(x + dx), static_cast<float>(y + dy)};
    v.color = tint;
    v.tex_coord = SDL_FPoint{static_cast<float>((image->area.x + hw + dx) / texW),
                             static_cast<float>((image->area.y + hh + dy) / texH)};
    return v;
  };
  auto borderAt = [&](double a) {
    const double sx = std::sin(a);
    const double sy = -std::cos(a);
    double t = 1e300;
    if (std::fabs(sx) > 1e-12) t = std::min(t, hw / std::fabs(sx));
    if (std::fabs(sy) > 1e-12) t = std::min(t, hh / std::fabs(sy));
    return vertexAt(sx * t, sy * t);
  };
  std::vector<SDL_Vertex> vertices;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    vertices.push_back(vertexAt(0.0, 0.0));
    vertices.push_back(borderAt(cuts[i]));
    vertices.push_back(borderAt(cuts[i + 1]));
  }
  SDL_RenderGeometry(c.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  return 0;
}

int drawRect(int x1, int y1, int x2, int y2, DXColor color, bool filled) {
  sdlplatform::Context& c = context();
  if (!c.started) return -1;
  if (x2 <= x1 || y2 <= y1) return 0;
  const SDL_Color drawn = sdlplatform::drawingColor(color);
  SDL_SetRenderDrawBlendMode(c.renderer, sdlplatform::currentBlendMode(false));
  SDL_SetRenderDrawColor(c.renderer, drawn.r, drawn.g, drawn.b, sdlplatform::currentOpacity());
  if (filled || x2 - x1 <= 2 || y2 - y1 <= 2) {
    sdlplatform::fillBox(x1, y1, x2, y2);
  } else {
    sdlplatform::fillBox(x1, y1, x2, y1 + 1);
    sdlplatform::fillBox(x1, y2 - 1, x2, y2);
    sdlplatform::fillBox(x1, y1 + 1, x1 + 1, y2 - 1);
    sdlplatform::fillBox(x2 - 1, y1 + 1, x2, y2 - 1);
  }
  return 0;
}

DXColor packColor(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<DXColor>(std::clamp(v, 0, 255)); };
  return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}
