#pragma once
// The SDL back end started headless on a small screen, pictures written for
// it at test time, and the presented frame read back through a screenshot.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace sdltest {

constexpr int kScreenW = 64;
constexpr int kScreenH = 48;
constexpr std::uint32_t kClear = 0x0A2814;  // setClearColor(10, 40, 20)

struct Rgb {
  int r, g, b;
};

inline Rgb rgbOf(std::uint32_t c) {
  return Rgb{static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

// The frame as presented, pixel by pixel (0xRRGGBB).
class Frame {
 public:
  Frame(int w, int h, std::vector<std::uint32_t> pixels) : m_w(w), m_h(h), m_pixels(std::move(pixels)) {}
  std::uint32_t at(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_w + x)]; }
  int width() const { return m_w; }
  int height() const { return m_h; }
  // Pixels inside the box x1..x2-1, y1..y2-1 that are not the colour.
  int countNot(std::uint32_t color, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) n += at(x, y) != color ? 1 : 0;
    }
    return n;
  }

 private:
  int m_w;
  int m_h;
  std::vector<std::uint32_t> m_pixels;
};

// Every test starts its own platform in its own scratch folder.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorven-sdl-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    ASSERT_EQ(setScreenMode(kScreenW, kScreenH, 32, 60), 0);
    setClearColor(10, 40, 20);
    ASSERT_EQ(initPlatform(), 0);
    clearScreen();
  }

  void TearDown() override {
    shutdownPlatform();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  // A PNG whose pixel (x, y) is colorAt(x, y) as 0xRRGGBB, fully opaque.
  // A PNG with an alpha channel, or a plain RGB one (no alpha channel, as
  // the generated pictures are) when rgbOnly is set.
  std::string writePng(const std::string& name, int w, int h, const std::function<std::uint32_t(int, int)>& colorAt,
                       bool rgbOnly = false) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | colorAt(x, y);
    }
    if (rgbOnly) {
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
      EXPECT_NE(rgb, nullptr);
      SDL_FreeSurface(s);
      s = rgb;
    }
    const std::string file = path(name);
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
  }

  std::string writeSolidPng(const std::string& name, int w, int h, std::uint32_t color) const {
    return writePng(name, w, h, [color](int, int) { return color; });
  }

  // Presents what was drawn and reads the frame back from a screenshot.
  Frame presentAndRead() {
    presentFrame();
    return readScreenshot();
  }

  Frame readScreenshot() {
    const std::string file = path("shot.bmp");
    EXPECT_EQ(SaveDrawScreen(0, 0, kScreenW, kScreenH, file.c_str()), 0);
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    EXPECT_NE(loaded, nullptr) << SDL_GetError();
    if (loaded == nullptr) return Frame(0, 0, {});
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < argb->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
    }
    Frame frame(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return frame;
  }

  std::filesystem::path m_dir;
};

}  // namespace sdltest
