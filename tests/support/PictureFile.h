#pragma once
// The pixels of a picture file of the working folder, for the tests that
// judge what the sample's pictures show (where a body lies in its frame,
// how much of a cut is filled) rather than what the program drew.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A rectangle of pixels: [left, right) x [top, bottom).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

class PictureFile {
 public:
  // A PNG read whole; nothing when the file is missing or no PNG. The path
  // is one the program loads, backslashes and all, from the working folder.
  static std::optional<PictureFile> read(const std::string& dataPath);

  int width() const { return m_width; }
  int height() const { return m_height; }
  // Drawn on screen: neither the colour key of its image set nor see-through.
  bool opaque(int x, int y) const;
  // The red, green and blue of a pixel inside the picture as 0xRRGGBB.
  std::uint32_t rgb(int x, int y) const;
  // The smallest box holding every opaque pixel of the area, or an empty box.
  PixelBox opaqueBox(const PixelBox& area) const;
  PixelBox opaqueBox() const { return opaqueBox({0, 0, m_width, m_height}); }
  int opaqueCount(const PixelBox& area) const;
  // The farthest any opaque pixel's corner lies from the middle of the
  // picture: what the picture covers when it is drawn turned about it.
  double reachFromMiddle() const;

 private:
  std::size_t offsetOf(int x, int y) const;

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_rgba;
};

}  // namespace testing_support
