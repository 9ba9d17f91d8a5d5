/*
 * Reads a PNG whole through libpng's simplified API into a row-major RGBA byte buffer, then
 * answers pixel questions about it. opaque() is the one test the scans share: the pixel lies
 * inside the picture, its alpha is non-zero and its colour is not the key 0xFF00FF. opaqueBox,
 * opaqueCount and reachFromMiddle each scan through it, so a change to that rule moves every
 * measure. read() must succeed before any other call, because offsetOf and rgb() do no bounds
 * checks of their own.
 */
#include "PictureFile.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

// Every image set of the sample keeps the default colour key.
constexpr std::uint32_t kColourKey = 0xFF00FF;

}  // namespace

std::optional<PictureFile> PictureFile::read(const std::string& dataPath) {
  std::string path = dataPath;
  // Data paths use backslashes as the program writes them; turning them into slashes lets the same
  // string open the file on POSIX.
  std::replace(path.begin(), path.end(), '\\', '/');
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
  // RGBA is asked for whatever the file holds, so every pixel takes four bytes, as offsetOf
  // assumes; an RGB-only file gets alpha 255.
  image.format = PNG_FORMAT_RGBA;
  PictureFile picture;
  picture.m_width = static_cast<int>(image.width);
  picture.m_height = static_cast<int>(image.height);
  picture.m_rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 lets libpng use the packed stride of width times four bytes, matching the
  // buffer sized by PNG_IMAGE_SIZE.
  if (png_image_finish_read(&image, nullptr, picture.m_rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

std::size_t PictureFile::offsetOf(int x, int y) const {
  // Four bytes a pixel, rows packed: in a 10-wide picture, (3, 2) starts at byte (2 * 10 + 3) * 4
  // = 92.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
}

bool PictureFile::opaque(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
  return m_rgba[offsetOf(x, y) + 3] != 0 && rgb(x, y) != kColourKey;
}

std::uint32_t PictureFile::rgb(int x, int y) const {
  const std::size_t at = offsetOf(x, y);
  return (std::uint32_t{m_rgba[at]} << 16) | (std::uint32_t{m_rgba[at + 1]} << 8) | m_rgba[at + 2];
}

PixelBox PictureFile::opaqueBox(const PixelBox& area) const {
  // The box starts inside out (left at the area's right, right at its left), so the first opaque
  // pixel sets all four edges; with none found it stays empty() and the zero box is returned.
  PixelBox box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!opaque(x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box.empty() ? PixelBox{} : box;
}

int PictureFile::opaqueCount(const PixelBox& area) const {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += opaque(x, y) ? 1 : 0;
  }
  return count;
}

double PictureFile::reachFromMiddle() const {
  const double mx = m_width / 2.0, my = m_height / 2.0;
  double reach = 0.0;
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      if (!opaque(x, y)) continue;
      // The corner of the pixel farthest from the middle.
      const double dx = std::max(std::abs(x - mx), std::abs(x + 1 - mx));
      const double dy = std::max(std::abs(y - my), std::abs(y + 1 - my));
      reach = std::max(reach, std::hypot(dx, dy));
    }
  }
  return reach;
}

}  // namespace testing_support
