// Every enemy of the sample is hit where it is drawn: a shot lands on what
// the player aims at, and a shot through empty air passes. The test draws
// each type as the game draws it and lays the body its picture shows over
// its hit rectangle.
//
// The drawn body of a type is the box round the opaque pixels of every frame
// the type shows at rest (state 0, in each of its directions), drawn at the
// scale and mirroring of the game's own draw call and centred on the
// enemy's box. A type that is drawn turned (it spins as it is drawn, or it
// lies along its course: the tongue's links and tip, the arm segments, the
// shells and the sights) covers in a whole turn the square round its middle
// out to its farthest opaque pixel; that square is its drawn body.
//
// The hit rectangle agrees with the body when each of its four edges lies
// within a margin of the body's edge: an eighth of the body's size across
// that edge, and never less than 3 pixels. Both facings are checked: the hit
// rectangle turns round with the facing, and the picture turns with it only
// for the types drawn by their facing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "PictureFile.h"
#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/QZLSequence.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLSpriteEntry.h"

namespace {

using testing_support::PictureFile;
using testing_support::PixelBox;
using testing_support::TestGame;

constexpr int kTypeCount = 117;
// The fixture map of open floor without objects.
constexpr int kOpenFixtureMap = 5;
constexpr float kEnemyX = 320.0f;
constexpr float kEnemyY = 260.0f;
// Where the player stands, one place in each direction, so that the types
// that look at the player show each of their views.
constexpr float kLookAway = 150.0f;

constexpr double kMarginShare = 1.0 / 8.0;
constexpr double kMarginLeast = 3.0;

// The parts whose angle follows their course: the tongue's tip and links,
// the arm segments, the shells and the sights.
const std::set<std::int32_t> kTurnedAlongTheirCourse = {65, 66, 72, 115, 116};

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};

std::string text(const Box& b) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom
      << ")";
  return out.str();
}

class EnemyBodyFit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kOpenFixtureMap, true);
    enemies().clear();
    // The fixture map has no start point of its own: its report is not ours.
    recorder::clearBoxes();
  }

  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  const PictureFile* picture(DXImageHandle handle) {
    const std::string path = recorder::imagePath(handle);
    auto found = m_pictures.find(path);
    if (found == m_pictures.end()) {
      std::optional<PictureFile> read = PictureFile::read(path);
      found = m_pictures.emplace(path, read ? std::make_unique<PictureFile>(*read) : nullptr).first;
    }
    return found->second.get();
  }

  DXImageHandle handleOf(const QZLImageFrame& frame) { return sd().m_imageSets.getImageHandle(frame.m_nImageIndex); }

  // The keys the enemy shows at rest, in each direction and with the player
  // on each side of it.
  std::set<int> keysAtRest(GEnemy& enemy) {
    std::set<int> keys;
    const float around[][2] = {{-kLookAway, 0.0f}, {kLookAway, 0.0f}, {0.0f, -kLookAway}, {0.0f, kLookAway}};
    enemy.m_nState = 0;
    for (const auto& offset : around) {
      player().m_fX = enemy.m_fX + offset[0];
      player().m_fY = enemy.m_fY + offset[1];
      for (std::int32_t direction = 0; direction < 8; ++direction) {
        enemy.m_nDirection = direction;
        keys.insert(enemy.getSequenceKey());
      }
    }
    enemy.m_nDirection = 0;
    return keys;
  }

  // The body drawn for the facing, in the enemy's box (its top-left corner
  // at 0, 0); false with a failure when it cannot be found.
  bool drawnBody(GEnemy& enemy, std::int32_t facing, const std::set<int>& keys, Box& body) {
    enemy.m_nFacing = facing;
    QZLSequence* shown = enemy.getSequence();
    if (shown == nullptr) {
      ADD_FAILURE() << "type " << enemy.m_nType << " has no sequence at rest";
      return false;
    }
    std::set<double> handles;
    for (const QZLImageFrame& frame : shown->getFrames()) handles.insert(double(handleOf(frame)));
    recorder::clearCalls();
    enemy.draw();
    const recorder::Call* call = nullptr;
    std::vector<recorder::Call> calls = recorder::callsNamed("drawImageRotated");
    for (const recorder::Call& c : calls) {
      if (handles.count(c.args[4]) != 0) {
        call = &c;
        break;
      }
    }
    if (call == nullptr) {
      ADD_FAILURE() << "type " << enemy.m_nType << " draws no body";
      return false;
    }
    const double scale = call->args[2];
    const bool mirrored = call->args[6] != 0.0;
    const bool turned = enemy.m_bSpinDraw || kTurnedAlongTheirCourse.count(enemy.m_nType) != 0;

    bool any = false;
    for (const int key : keys) {
      const QZLSpriteEntry* entry = enemy.m_lpSprite->getEntry(key);
      if (entry == nullptr || entry->getSequence(QZLSpriteEntry::kSlotLeft) == nullptr) {
        ADD_FAILURE() << "type " << enemy.m_nType << " shows key " << key << " that its image set lacks";
        return false;
      }
      for (const QZLImageFrame& frame : entry->getSequence(QZLSpriteEntry::kSlotLeft)->getFrames()) {
        const PictureFile* file = picture(handleOf(frame));
        if (file == nullptr) {
          ADD_FAILURE() << "type " << enemy.m_nType << ": " << recorder::imagePath(handleOf(frame)) << " unreadable";
          return false;
        }
        Box b;
        const double mx = file->width() / 2.0, my = file->height() / 2.0;
        if (turned) {
          const double reach = file->reachFromMiddle();
          b = {mx - reach, my - reach, mx + reach, my + reach};
        } else {
          const PixelBox p = file->opaqueBox();
          if (p.empty()) continue;
          b = {double(p.left), double(p.top), double(p.right), double(p.bottom)};
          if (mirrored) b = {file->width() - b.right, b.top, file->width() - b.left, b.bottom};
        }
        // Drawn at the scale about the middle of the picture, which the game
        // puts on the middle of the enemy's box.
        const Box inBox{enemy.m_fWidth / 2.0 + (b.left - mx) * scale, enemy.m_fHeight / 2.0 + (b.top - my) * scale,
                        enemy.m_fWidth / 2.0 + (b.right - mx) * scale, enemy.m_fHeight / 2.0 + (b.bottom - my) * scale};
        body = any ? Box{std::min(body.left, inBox.left), std::min(body.top, inBox.top),
                         std::max(body.right, inBox.right), std::max(body.bottom, inBox.bottom)}
                   : inBox;
        any = true;
      }
    }
    if (!any) ADD_FAILURE() << "type " << enemy.m_nType << " shows nothing at rest";
    return any;
  }

  TestGame m_game;
  std::map<std::string, std::unique_ptr<PictureFile>> m_pictures;
};

TEST_F(EnemyBodyFit, EveryTypeIsHitWhereItsPictureIsDrawn) {
  ASSERT_EQ(enemies().m_mapEnemySetting.size(), static_cast<std::size_t>(kTypeCount));
  for (std::int32_t type = 0; type < kTypeCount; ++type) {
    GEnemy* enemy = enemies().create(type, true, kEnemyX, kEnemyY);
    ASSERT_NE(enemy, nullptr) << type;
    const std::set<int> keys = keysAtRest(*enemy);
    for (const std::int32_t facing : {-1, 1}) {
      Box body;
      if (!drawnBody(*enemy, facing, keys, body)) continue;
      const QZLRect offset = enemy->getHitOffset();
      const Box hit{offset.x, offset.y, offset.x + offset.w, offset.y + offset.h};
      const double across = std::max(kMarginLeast, (body.right - body.left) * kMarginShare);
      const double down = std::max(kMarginLeast, (body.bottom - body.top) * kMarginShare);
      const bool agree = std::abs(hit.left - body.left) <= across && std::abs(hit.right - body.right) <= across &&
                         std::abs(hit.top - body.top) <= down && std::abs(hit.bottom - body.bottom) <= down;
      EXPECT_TRUE(agree) << "type " << type << " facing " << facing << ": drawn body " << text(body)
                         << ", hit rectangle " << text(hit) << ", margins " << std::setprecision(3) << across
                         << " across and " << down << " down";
    }
    enemies().clear();
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
