// The gatekeepers of the gate room as the sample data makes them: the ship,
// the tank and the plane and every part of theirs. The game draws a picture
// centred on the enemy, unscaled, and tests shots against the hit rectangle
// (HitRect of data\image\Enemy\EnemySetting.dat, offsets from the picture's
// top-left corner), standing on the line at the rectangle's bottom. So the
// drawn body must fill its hit rectangle, and each of them must show where
// that line lies: the parts and the ship and tank by a shadow painted at the
// bottom of their pictures (the game draws none under them), the plane by
// the shadow the game lays 100 pixels below its centre, the first frame of
// the fly-by (image set 6, key 19).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DataText.h"
#include "Generator.h"
#include "Looks.h"
#include "ScratchFolder.h"
#include "StyleBook.h"

namespace assetgen {
namespace {

constexpr int kShip = 77, kTank = 78, kPlane = 79;
// The gatekeepers and their parts: the ship's five, the tank's eight and
// the plane's eleven are of these types.
constexpr int kGateTypes[] = {kShip, kTank, kPlane, 84, 85, 86, 87, 90, 91, 92, 93, 94, 95, 96, 97, 99, 100, 101, 102};
constexpr int kEffectSet = 6, kFlyByKey = 19;
constexpr float kPlaneShadowDrop = 100.0f;
// How far, in pixels, a drawn edge may lie from the hit rectangle's edge.
constexpr int kMargin = 3;

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

Box parseBox(const std::string& text) {
  const std::vector<std::string> v = split(text, ",");
  Box b;
  if (v.size() == 4)
    b = {std::atoi(v[0].c_str()), std::atoi(v[1].c_str()), std::atoi(v[2].c_str()), std::atoi(v[3].c_str())};
  return b;
}

// The smallest box round every pixel that is not the colour key.
std::optional<Box> drawnBox(const Canvas& c, Rgb key) {
  int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (c.get(x, y) == key) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return std::nullopt;
  return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct Setting {
  int sprite = -1;
  Box hit;
};

struct Frames {
  Rgb key{255, 0, 255};
  std::vector<Canvas> pictures;
};

class SampleGateKeepers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_out.path().empty());
    m_styles.loadFolder(std::string(SORVEN_SOURCE_DIR) + "/tools/assets");
    m_paths = std::make_unique<PathMapper>(std::string(SORVEN_SOURCE_DIR) + "/data", m_out.path());
    m_generator = std::make_unique<Generator>(*m_paths, m_styles);
    m_generator->collectImageSets();
    readSettings();
  }

  void readSettings() {
    const std::optional<QZLLineList> lines = m_paths->readLines("data\\image\\Enemy\\EnemySetting.dat");
    ASSERT_TRUE(lines.has_value());
    int type = -1;
    for (const std::string& raw : *lines) {
      const std::string line = trim(raw);
      if (!line.empty() && line.front() == '[') {
        type = std::atoi(line.substr(1).c_str());
        continue;
      }
      const std::size_t eq = line.find('=');
      if (type < 0 || eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
      if (name == "SpriteID") m_settings[type].sprite = std::atoi(value.c_str());
      if (name == "HitRect") m_settings[type].hit = parseBox(value);
    }
  }

  // The frames of one key of an image set, painted as the build paints them.
  Frames framesOf(int set, int key) {
    Frames out;
    const std::optional<QZLLineList> sets = m_paths->readLines("data\\image\\ImageSetFileList.dat");
    if (!sets || set < 0 || set >= static_cast<int>(sets->size())) return out;
    const std::vector<std::string> setLine = split((*sets)[static_cast<std::size_t>(set)], ";");
    if (setLine.size() > 1) {
      const std::vector<std::string> rgb = split(setLine[1], ",");
      if (rgb.size() == 3) {
        out.key = {static_cast<std::uint8_t>(std::atoi(rgb[0].c_str())),
                   static_cast<std::uint8_t>(std::atoi(rgb[1].c_str())),
                   static_cast<std::uint8_t>(std::atoi(rgb[2].c_str()))};
      }
    }
    const std::optional<QZLLineList> keys = m_paths->readLines(trim(setLine.at(0)));
    if (!keys || key >= static_cast<int>(keys->size())) return out;
    const std::optional<QZLSettingMap> sequence = m_paths->readSettings(trim((*keys)[static_cast<std::size_t>(key)]));
    if (!sequence) return out;
    const std::string base = getSettingString("BASE", *sequence), ext = getSettingString("EXT", *sequence);
    const std::size_t count = split(getSettingString("FRAME_LIST", *sequence), ",").size();
    for (std::size_t f = 1; f <= count; ++f) {
      std::optional<Canvas> picture = m_generator->paintCollected(base + std::to_string(f) + "." + ext);
      if (picture) out.pictures.push_back(*picture);
    }
    return out;
  }

  ScratchFolder m_out;
  StyleBook m_styles;
  std::unique_ptr<PathMapper> m_paths;
  std::unique_ptr<Generator> m_generator;
  std::map<int, Setting> m_settings;
};

TEST_F(SampleGateKeepers, EveryBodyAndPartIsDrawnWhereItsHitRectangleLies) {
  for (const int type : kGateTypes) {
    SCOPED_TRACE("type " + std::to_string(type));
    ASSERT_TRUE(m_settings.count(type));
    const Setting& s = m_settings[type];
    const Frames frames = framesOf(s.sprite, 0);
    ASSERT_FALSE(frames.pictures.empty()) << "image set " << s.sprite;
    for (std::size_t f = 0; f < frames.pictures.size(); ++f) {
      const std::optional<Box> drawn = drawnBox(frames.pictures[f], frames.key);
      ASSERT_TRUE(drawn.has_value()) << "frame " << f + 1 << " is empty";
      EXPECT_LE(std::abs(drawn->x - s.hit.x), kMargin)
          << "frame " << f + 1 << ": drawn " << *drawn << ", hit " << s.hit;
      EXPECT_LE(std::abs(drawn->y - s.hit.y), kMargin)
          << "frame " << f + 1 << ": drawn " << *drawn << ", hit " << s.hit;
      EXPECT_LE(std::abs(drawn->right() - s.hit.right()), kMargin)
          << "frame " << f + 1 << ": drawn " << *drawn << ", hit " << s.hit;
      EXPECT_LE(std::abs(drawn->bottom() - s.hit.bottom()), kMargin)
          << "frame " << f + 1 << ": drawn " << *drawn << ", hit " << s.hit;
    }
  }
}

TEST_F(SampleGateKeepers, EachPartAndTheShipAndTankShowTheLineTheyAreHitOnByAShadow) {
  // The shadow shows on the bottom rows of the hit rectangle, under the
  // body and wide enough to be seen there, and nowhere higher up.
  for (const int type : kGateTypes) {
    if (type == kPlane) continue;
    SCOPED_TRACE("type " + std::to_string(type));
    const Setting& s = m_settings[type];
    const Frames frames = framesOf(s.sprite, 0);
    ASSERT_FALSE(frames.pictures.empty());
    for (std::size_t f = 0; f < frames.pictures.size(); ++f) {
      const Canvas& picture = frames.pictures[f];
      int left = picture.width(), right = -1;
      for (int y = s.hit.bottom() - 4; y < s.hit.bottom(); ++y) {
        for (int x = s.hit.x; x < s.hit.right(); ++x) {
          if (picture.get(x, y) != kFloorShadow) continue;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      EXPECT_GE(right - left + 1, 16) << "frame " << f + 1 << ": no shadow along its bottom";
      int above = 0;
      for (int y = 0; y < s.hit.bottom() - 8; ++y) {
        for (int x = 0; x < picture.width(); ++x) above += picture.get(x, y) == kFloorShadow ? 1 : 0;
      }
      EXPECT_EQ(above, 0) << "frame " << f + 1 << ": shadow colour above the bottom rows";
    }
  }
}

TEST_F(SampleGateKeepers, ThePlanesShadowLiesOnTheLineThePlaneIsHitOn) {
  // The plane stands on the line hit.y + hit.h - height / 2 below its
  // centre; its shadow, the fly-by's first frame, is drawn centred 100
  // pixels below its centre.
  const Setting& plane = m_settings[kPlane];
  const Frames body = framesOf(plane.sprite, 0);
  ASSERT_FALSE(body.pictures.empty());
  const float line = static_cast<float>(plane.hit.bottom()) - static_cast<float>(body.pictures[0].height()) / 2.0f;
  const Frames shadow = framesOf(kEffectSet, kFlyByKey);
  ASSERT_FALSE(shadow.pictures.empty());
  const std::optional<Box> drawn = drawnBox(shadow.pictures[0], shadow.key);
  ASSERT_TRUE(drawn.has_value());
  const float top = kPlaneShadowDrop - static_cast<float>(shadow.pictures[0].height()) / 2.0f;
  const float shadowTop = top + static_cast<float>(drawn->y);
  const float shadowBottom = top + static_cast<float>(drawn->bottom());
  EXPECT_LE(shadowTop, line) << "the shadow lies below the line (" << line << ")";
  EXPECT_GE(shadowBottom, line) << "the shadow lies above the line (" << line << ")";
  // And it is the plane's size, not a mark.
  EXPECT_GE(drawn->w, body.pictures[0].width() * 3 / 4);
}

}  // namespace
}  // namespace assetgen
