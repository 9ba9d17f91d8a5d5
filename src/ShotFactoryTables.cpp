// The shot factory's tables: for each shot of an attack, its type, its
// start point and its floor velocity, by the parent and its weapon.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "GDifficulty.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "ShotFactory.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/game/QZLArmManager.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

// Stands in the match field of a shot-type row for any key, so the enemy's colour variant or
// attack item is not compared.
constexpr std::int32_t kAny = -1;
constexpr int kFireButton = 4;
constexpr int kEnemyShotSound = 2;

// What the key of a shot-type row is compared with.
enum class Key : std::uint8_t {
  Item,    // the attack item
  Colour,  // the parent's colour variant
};

// How a shot-type row picks between its two shot types.
enum class Pick : std::uint8_t {
  Fixed,         // always shot
  AfterFirst,    // shot from the second volley on, other on the first
  WhileAlive,    // shot while the parent lives, other after
  Easy,          // shot on NOVICE and MARINE, other above
  Coin,          // shot or other at random
};

// The scan stops at the first row that matches, so a parent type's specific keys must come before
// its kAny row; type 0 gives 4 for item 4 and 10 for every other item.
struct ShotTypeRow {
  std::int16_t type;
  Key key;
  std::int16_t match;  // kAny: every value no earlier row of the type names
  std::int8_t shot;
  Pick pick;
  std::int8_t other;
};

// Builds an item-keyed row; pick defaults to Fixed, so other is only read when a pick is passed,
// and colour-keyed rows are written out in full.
constexpr ShotTypeRow row(std::int16_t type, std::int16_t item, std::int8_t shot, Pick pick = Pick::Fixed,
                          std::int8_t other = 0) {
  return ShotTypeRow{type, Key::Item, item, shot, pick, other};
}

// The shot type of an enemy's shot; the first row that matches holds. A
// combination without a row is reported.
constexpr ShotTypeRow kShotTypes[] = {
    row(0, 4, 4), row(0, kAny, 10),
    ShotTypeRow{1, Key::Colour, 1, 14, Pick::Fixed, 0},
    ShotTypeRow{1, Key::Colour, 2, 15, Pick::Fixed, 0},
    ShotTypeRow{1, Key::Colour, kAny, 10, Pick::Fixed, 0},
    row(3, kAny, 12), row(8, kAny, 12), row(9, kAny, 12), row(28, kAny, 12), row(73, kAny, 12),
    row(5, kAny, 5), row(51, kAny, 5),
    row(6, kAny, 13), row(87, kAny, 13),
    row(7, 0, 3), row(7, 1, 3), row(7, 2, 12),
    row(10, kAny, 6), row(12, kAny, 6), row(15, kAny, 6), row(115, kAny, 6), row(116, kAny, 6),
    row(11, 0, 11), row(11, 1, 12), row(11, 2, 13), row(11, 3, 3), row(11, 4, 10), row(11, kAny, 6),
    row(13, kAny, 17), row(14, kAny, 17),
    row(17, kAny, 16),
    row(20, kAny, 10), row(38, kAny, 10), row(39, kAny, 10), row(64, kAny, 10), row(67, kAny, 10),
    row(76, kAny, 10), row(83, kAny, 10),
    row(21, kAny, 4), row(25, kAny, 4), row(29, kAny, 4), row(93, kAny, 4),
    row(24, kAny, 11), row(35, kAny, 11), row(42, kAny, 11), row(79, kAny, 11), row(89, kAny, 11),
    row(98, kAny, 11),
    row(31, 1, 3), row(31, kAny, 6),
    row(32, 3, 28),
    row(36, 0, 11), row(36, 1, 10), row(36, 2, 12),
    row(40, kAny, 27), row(55, kAny, 27),
    row(41, 0, 23), row(41, 2, 26), row(41, 5, 24),
    // The player's options fire the plain shot; they are meant to.
    row(44, kAny, 0),
    row(53, kAny, 22, Pick::AfterFirst, 21),
    row(56, 0, 10), row(56, 8, 10), row(56, 2, 11), row(56, 4, 13), row(56, 6, 22, Pick::AfterFirst, 21),
    row(56, 18, 28),
    row(57, 0, 11), row(57, 1, 31),
    row(59, kAny, 29, Pick::Coin, 30),
    row(60, 0, 11), row(60, 3, 29, Pick::Coin, 30), row(60, 4, 12), row(60, 5, 10), row(60, 6, 10),
    row(61, 0, 57), row(61, 1, 14), row(61, 2, 51), row(61, 3, 47), row(61, 4, 50), row(61, 5, 49),
    row(61, 6, 48),
    row(77, 2, 53), row(77, 5, 52),
    row(80, kAny, 14), row(94, kAny, 14),
    row(81, 0, 33), row(81, 1, 34), row(81, 2, 35), row(81, 3, 36), row(81, 4, 38, Pick::AfterFirst, 37),
    row(81, 5, 40), row(81, 6, 41), row(81, 7, 42), row(81, 9, 45), row(81, 10, 46),
    row(84, kAny, 12, Pick::WhileAlive, 10),
    row(85, kAny, 3, Pick::WhileAlive, 28),
    row(86, kAny, 22, Pick::WhileAlive, 38),
    row(90, kAny, 11, Pick::WhileAlive, 10), row(91, kAny, 11, Pick::WhileAlive, 10),
    row(92, kAny, 31, Pick::WhileAlive, 9),
    row(95, kAny, 28), row(96, kAny, 28),
    row(99, 0, 22, Pick::AfterFirst, 21), row(99, 1, 10),
    row(100, 0, 54), row(100, 1, 28),
    row(101, 0, 13), row(101, 1, 13),
    row(102, 0, 11), row(102, 1, 10),
    row(104, 0, 10), row(104, 1, 11), row(104, 2, 12),
    row(105, 0, 13), row(105, 1, 4), row(105, 2, 55),
    row(106, 0, 11),
    row(107, 0, 11), row(107, 1, 22), row(107, 2, 28),
    row(108, 0, 22), row(108, 1, 11), row(108, 2, 10),
    row(110, 0, 10), row(110, 1, 22), row(110, 2, 3), row(110, 3, 22), row(110, 7, 31),
    row(111, 0, 11), row(111, 1, 22), row(111, 2, 3), row(111, 3, 10),
    row(112, kAny, 26),
    row(113, kAny, 11, Pick::Easy, 10),
    row(114, kAny, 57),
};

// The player's shot type by shot mode: the plain type, the POWER type on
// the frame fire is pressed and while it is held, and its sound (-1 none).
struct PlayerShotRow {
  std::int8_t normal;
  std::int8_t powerPressed;
  std::int8_t powerHeld;
  std::int8_t sound;
};

// Indexed by the player's shot mode, held in m_nWeaponType; a mode below 0 or above 3 has no row
// and ends in the report with type 0.
constexpr PlayerShotRow kPlayerShots[] = {
    {0, 7, 7, 2},
    {1, 21, 22, 2},
    {2, 9, 9, 1},
    {3, 3, 3, -1},
};

// The four shots of the type-7 enemy leave from the corners of a box around
// it, 10 wide and 6 high, and fly straight or diagonally.
struct CornerOffset {
  std::int8_t x;
  std::int8_t y;
};
// Entry i pairs with entry i of kCrossAngles and kDiagonalAngles; a fifth shot or more gets
// neither, so it leaves from the body and flies at the player by the fallback.
constexpr CornerOffset kCornerOffsets[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr float kCrossAngles[] = {180.0f, 270.0f, 90.0f, 0.0f};
constexpr float kDiagonalAngles[] = {225.0f, 315.0f, 135.0f, 45.0f};

// The five mouths of the type-56 boss's item 6.
constexpr QZLVector2 kMouthOffsets[] = {
    {-64.0f, 64.0f}, {-32.0f, 96.0f}, {0.0f, 96.0f}, {32.0f, 96.0f}, {64.0f, 64.0f}};

// A lookup that checks bounds: nullptr for a negative index or one past the end, so callers keep
// their default instead of reading outside the table.
template <class T, std::size_t N>
const T* entryOf(const T (&table)[N], std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return nullptr;
  return &table[index];
}

// Clamped, so the speed S = d + 5 used by the velocities stays between 5 and kDifficultyCount + 4
// even when the game's value is out of range.
std::int32_t difficulty() { return std::clamp<std::int32_t>(hub().m_game.m_nDifficulty, 0, kDifficultyCount - 1); }

// Scales the unit vector of the angle by speed, so the result's length is speed whatever the
// angle.
QZLVector2 angled(float degrees, float speed) {
  QZLVector2 unit;
  unitVector(degrees, unit);
  return QZLVector2{unit.x * speed, unit.y * speed};
}

QZLVector2 scaled(const QZLVector2& v, float speed) { return QZLVector2{v.x * speed, v.y * speed}; }

// The limit of the shot-count counter of the enemy's attack item; 0 for an
// item it does not have.
std::int32_t shotCountLimit(const GEnemy& enemy, std::int32_t item) {
  // No attack info or a negative item reads as limit 0, which halfLimit turns into 1 and which
  // leaves type 94's sweep fraction at 0.
  if (enemy.m_lpAttackInfo == nullptr || item < 0) return 0;
  QZLAttackItem* attack = enemy.m_lpAttackInfo->getItem(item);
  // Counter 1's limit is the span of volleys that the sweeping cases divide the volley index by.
  return attack != nullptr ? attack->getCounter(1)->getLimit() : 0;
}

// Half the limit in whole frames; a limit of 0 or 1 would leave nothing to
// divide by, so the half is at least 1.
std::int32_t halfLimit(std::int32_t limit) { return std::max(limit / 2, 1); }

void setPoint(const QZLVector2& p, float& x, float& y) {
  x = p.x;
  y = p.y;
}

}  // namespace

// The player reads its shot-mode row and its super mode; an enemy scans kShotTypes and plays its
// sound before the scan, so the sound plays even when no row matches.
std::int32_t ShotFactory::getShotType() {
  GStaticData& sd = hub();
  // Read up front so the report below can name the parent even when it is null, where both values
  // read -1.
  const std::int32_t objectType = m_lpParent != nullptr ? m_lpParent->getObjectType() : -1;
  const std::int32_t parentType = m_lpParent != nullptr ? m_lpParent->m_nType : -1;
  if (const GPlayer* player = getPlayerParent()) {
    if (const PlayerShotRow* mode = entryOf(kPlayerShots, m_nWeaponType)) {
      if (mode->sound >= 0) sd.m_mixer.playSEUnlessPlaying(mode->sound);
      // Outside POWER the plain type holds; in POWER the frame fire is first pressed gives
      // powerPressed and later frames powerHeld, so mode 1 gives 21 and then 22.
      if (player->m_superMode.m_nValue != kSuperModePower) return mode->normal;
      return player->isButtonTriggered(kFireButton) ? mode->powerPressed : mode->powerHeld;
    }
  } else if (const GEnemy* enemy = getEnemyParent()) {
    sd.m_mixer.playSEUnlessPlaying(kEnemyShotSound);
    for (const ShotTypeRow& entry : kShotTypes) {
      if (entry.type != parentType) continue;
      // A Colour row compares the enemy's variant and an Item row the attack item, so type 1 with
      // variant 2 gives 15 whatever the item.
      const std::int32_t key = entry.key == Key::Colour ? enemy->m_nVariant : m_nWeaponType;
      if (entry.match != kAny && entry.match != key) continue;
      // Fixed leaves first true, so such a row always answers shot.
      bool first = true;
      switch (entry.pick) {
        case Pick::Fixed:
          break;
        case Pick::AfterFirst:
          // Volley index 0 picks other: row 53 gives 21 on the first volley and 22 from the second
          // on.
          first = m_nIndex != 0;
          break;
        case Pick::WhileAlive:
          first = enemy->m_bAlive;
          break;
        case Pick::Easy:
          // Compared on the clamped difficulty, so an out-of-range setting still falls on one
          // side.
          first = difficulty() <= kDifficultyMarine;
          break;
        case Pick::Coin:
          // A draw of randomInt(2, 0) equal to 0 picks shot, any other picks other.
          first = randomInt(2, 0) == 0;
          break;
      }
      return first ? entry.shot : entry.other;
    }
  }
  // Reached by an enemy type or item without a row, a player shot mode outside kPlayerShots, or a
  // parent that is neither; the caller gets shot type 0.
  QZLError(false, "UNKNOWN SHOT TYPE [Parent Object:%d, Type:%d, Weapon Type:%d] @ ShotFactory", objectType,
           parentType, m_nWeaponType);
  return 0;
}

// Starts from the parent's position, or (0, 0) with no parent, and only enemies adjust it; a
// player or an unlisted type or item keeps the body point. Cases either add an offset to the body
// or replace the point with a saved point or a tile centre.
void ShotFactory::getStartPosition(std::int32_t i, std::int32_t n, float& x, float& y) {
  x = m_lpParent != nullptr ? m_lpParent->m_fX : 0.0f;
  y = m_lpParent != nullptr ? m_lpParent->m_fY : 0.0f;
  GEnemy* enemy = getEnemyParent();
  if (enemy == nullptr) return;
  const std::int32_t item = m_nWeaponType;
  const std::int32_t tile = hub().m_setting.m_nTileSize;
  switch (enemy->m_nType) {
    case 0:
      // The explosions leave from the arm of group 1 that the volley
      // names; a volley past the arms leaves from the body.
      if (item == 4 && enemy->m_lpvecArmManagers.size() > 1) {
        const QZLArmManager& arms = *enemy->m_lpvecArmManagers[1];
        // The index is checked against the arm count, so a volley past the arms keeps the body
        // point.
        if (m_nIndex >= 0 && m_nIndex < arms.getArmCount()) {
          if (GEnemy* arm = arms.getArm(m_nIndex)) setPoint(arm->getSavedPoint(), x, y);
        }
      }
      break;
    case 7:
      // Shot i takes corner i: shot 0 starts at (x - 10, y - 6) and shot 3 at (x + 10, y + 6).
      if (const CornerOffset* corner = entryOf(kCornerOffsets, i)) {
        x += 10.0f * static_cast<float>(corner->x);
        y += 6.0f * static_cast<float>(corner->y);
      }
      break;
    case 11:
      // Shot 0 starts 120 above the body in y and shot 1 120 below; a third shot would start at
      // +360.
      if (item == 1) y += 240.0f * static_cast<float>(i) - 120.0f;
      break;
    case 13:
    case 14:
      setPoint(enemy->getSavedPoint(), x, y);
      break;
    case 21:
    case 25:
    case 29: {
      const QZLVector2 saved = enemy->getSavedPoint();
      // Replaces the point rather than offsetting it: the saved point plus the neighbour offset of
      // shot i.
      const QZLVector2 offset = getNeighbourOffset5(i);
      x = saved.x + offset.x;
      y = saved.y + offset.y;
      break;
    }
    case 36:
      x -= 30.0f;
      y -= 60.0f;
      break;
    case 41:
      if (item == 0 || item == 2) y += 240.0f;
      break;
    case 53: {
      // The same direction getEnemyVelocity uses for type 53, here 12 units out from the body.
      const QZLVector2 offset = getRotatingOffset(enemy, i, n);
      x += 12.0f * offset.x;
      y += 12.0f * offset.y;
      break;
    }
    case 56:
      if (item == 0 || item == 2 || item == 8) {
        // The first n/2 shots leave from the left and the rest from the right; with n = 5 shots 0
        // and 1 go left and 2 to 4 right.
        x += i < n / 2 ? -64.0f : 64.0f;
        y += 64.0f;
      } else if (item == 4) {
        y += 96.0f;
      } else if (item == 6) {
        // Five mouths at most; a sixth shot or more keeps the body point.
        if (const QZLVector2* mouth = entryOf(kMouthOffsets, i)) {
          x += mouth->x;
          y += mouth->y;
        }
      }
      break;
    case 77:
      if (item == 2) {
        // The column is picked by facing, and each shot takes a row spread over 12 with integer
        // division: n = 4 gives rows 2, 5, 8 and 11.
        const std::int32_t column = enemy->m_nFacing == -1 ? 18 : 1;
        setPoint(tileCenter(column, 2 + 12 * i / std::max(n, 1), tile), x, y);
      } else if (item == 5) {
        // A tile drawn fresh for each shot, row first, so the order of the two draws fixes which
        // random value each takes.
        const std::int32_t row = 2 + nextRandom() % 11;
        const std::int32_t column = 1 + nextRandom() % 18;
        setPoint(tileCenter(column, row, tile), x, y);
      }
      break;
    case 78:
      if (item == 5) setPoint(enemy->getSavedPoint(), x, y);
      break;
    case 87:
      // Facing is multiplied in, so the shot leaves 30 units toward the facing side; facing -1
      // gives x - 30.
      x += 30.0f * static_cast<float>(enemy->m_nFacing);
      break;
    case 93: {
      const QZLVector2 saved = enemy->getSavedPoint();
      const QZLVector2 offset = getNeighbourOffset13(i);
      x = saved.x + offset.x;
      y = saved.y + offset.y;
      break;
    }
    case 105:
      if (item == 1) setPoint(enemy->getSavedPoint(), x, y);
      break;
    case 107:
      if (item == 1) {
        // half is max(L / 2, 1) of item 1's counter limit; the angle turns 360 / half degrees per
        // volley, so L = 8 gives 90 degrees per volley, and x moves by 16 times the y part of that
        // unit vector, one full swing every half volleys.
        const auto half = static_cast<float>(halfLimit(shotCountLimit(*enemy, 1)));
        QZLVector2 unit;
        unitVector(static_cast<float>(m_nIndex) * (360.0f / half), unit);
        x += 16.0f * unit.y;
      }
      break;
    case 112:
      y += 240.0f;
      break;
    default:
      break;
  }
}

// A parent that is neither player nor enemy gets v as constructed; the vector's y is written to
// vz.
void ShotFactory::getVelocity(float x, float y, std::int32_t i, std::int32_t n, float& vx, float& vz) {
  QZLVector2 v;
  if (const GPlayer* player = getPlayerParent()) {
    v = getPlayerVelocity(*player, i);
  } else if (GEnemy* enemy = getEnemyParent()) {
    v = getEnemyVelocity(*enemy, x, y, i, n);
  }
  vx = v.x;
  vz = v.y;
}

QZLVector2 ShotFactory::getPlayerVelocity(const GPlayer& player, std::int32_t i) const {
  // The triple fan applies only to shot modes 0 to 2; mode 3 fires singly even in TRIPLE.
  const bool triple = player.m_superMode.m_nValue == kSuperModeTriple && m_nWeaponType >= 0 && m_nWeaponType <= 2;
  // The triple fan: the aim and its two neighbours, 45 degrees apart.
  const std::int32_t code = triple ? player.m_nAim + i + 1 : player.m_nAim + 2;
  // Codes count 45-degree steps, so the single shot takes aim + 2 and the fan's shots 0, 1, 2 take
  // aim + 1, aim + 2, aim + 3, the middle matching the single shot. Speed is 20 whatever the
  // difficulty.
  return angled(static_cast<float>(code * 45), 20.0f);
}

// Each case returns or breaks; a break, an unlisted type or an unhandled item falls to the end and
// flies at the player at speed S. Type 56 item 0 also turns the enemy.
QZLVector2 ShotFactory::getEnemyVelocity(GEnemy& enemy, float x, float y, std::int32_t i, std::int32_t n) {
  GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  const std::int32_t item = m_nWeaponType;
  const std::int32_t volley = m_nIndex;
  const std::int32_t d = difficulty();
  // Base speed by difficulty: 5 on the lowest level and one more per level.
  const auto S = static_cast<float>(d + 5);
  // From the start point to the player's feet.
  const QZLVector2 aim = normalizeVector(QZLVector2{player.m_fX - x, player.m_info.m_fBaseY - y});
  const float aimAngle = angleOf(aim);
  // Both helpers give the centre or base itself when n is 1 or less, so a single shot goes
  // straight along it.
  const auto fan = [i, n](float centre, float spread) { return n > 1 ? getFanAngle(centre, spread, i, n) : centre; };
  const auto circle = [i, n](float base) { return n > 1 ? getCircleAngle(base, i, n) : base; };
  const QZLVector2 still{0.0f, 0.0f};

  switch (enemy.m_nType) {
    case 0:
      if (item == 4) return still;
      break;
    case 5:
      return angled(fan(aimAngle, 30.0f), S);
    case 7:
      if (item == 0 || item == 2) {
        if (const float* angle = entryOf(kCrossAngles, i)) return angled(*angle, S);
      } else if (item == 1) {
        if (const float* angle = entryOf(kDiagonalAngles, i)) return angled(*angle, S);
      }
      break;
    case 10:
    case 73:
      return angled(static_cast<float>((enemy.m_nDirection + 2) * 45), S);
    case 11:
      switch (item) {
        case 0:
          // A 120-degree fan toward 0 or 180 degrees, whichever side the player is on by the sign
          // of aim.x.
          return angled(fan(aim.x > 0.0f ? 0.0f : 180.0f, 120.0f), S);
        case 1:
          return angled(i != 0 ? 270.0f : 90.0f, S);
        case 3:
          return scaled(aim, 2.0f * S);
        case 4:
          return scaled(aim, 3.0f * S);
        default:
          break;
      }
      break;
    case 13:
    case 14:
    case 21:
    case 25:
    case 29:
    case 93:
    case 112:
      // Shots of these types start still; their velocity is zero.
      return still;
    case 32:
      if (item == 3) return still;
      break;
    case 36:
      if (item == 0) return angled(fan(aimAngle, 120.0f), S);
      if (item == 1) return angled(circle(enemy.m_fAngle), S);
      break;
    case 40:
    case 55:
      // Without a target, a random direction in whole degrees; otherwise straight at the target's
      // position.
      if (enemy.m_lpTarget == nullptr) return angled(static_cast<float>(randomInt(360, 0)), S);
      return scaled(normalizeVector(QZLVector2{enemy.m_lpTarget->m_fX - x, enemy.m_lpTarget->m_fY - y}), S);
    case 41:
      if (item == 0 || item == 2) return still;
      break;
    case 42:
      return angled(fan(aimAngle, 120.0f), S);
    case 44:
      return angled(enemy.m_fAngle, S);
    case 53:
      return scaled(getRotatingOffset(&enemy, i, n), 20.0f);
    case 56:
      switch (item) {
        case 0: {
          // The two jaws sweep in opposite senses as the boss's angle turns.
          const float swing = normalizeAngle(static_cast<float>(2 * i - 1) * enemy.m_fAngle);
          // An angle gone bad (not a number) reads as 0 degrees, as the
          // angle tables read it.
          const std::int32_t step = swing >= 0.0f && swing < 360.0f ? static_cast<std::int32_t>(swing) : 0;
          // pingPongRatio over a period of 360 maps the whole-degree step to the fraction fed into
          // the 120-degree range that starts at 30 degrees.
          const float ratio = pingPongRatio(360, step);
          const QZLVector2 v = angled(30.0f + 120.0f * ratio, S);
          // Each shot turns the boss by four of its angle steps, so shot 1 of a volley already
          // sees the angle shot 0 moved; calling this outside a volley would turn the boss too.
          enemy.setAngle(enemy.m_fAngle + 4.0f * enemy.m_fAngleSpeed);
          return v;
        }
        case 2: {
          // Shots i and i + n/2 share fan slot i % e, so with n = 6 both mouths fire 3 shots over
          // 120 degrees around 90.
          const std::int32_t e = n / 2;
          return angled(e > 1 ? getFanAngle(90.0f, 120.0f, i % e, e) : 90.0f, S);
        }
        case 4:
          // Even volleys fall at 90 degrees and odd volleys aim at the player.
          return volley % 2 == 0 ? angled(90.0f, S) : scaled(aim, S);
        case 6:
          return angled(90.0f, 20.0f);
        case 8: {
          const std::int32_t quarter = n / 4;
          const std::int32_t half = std::max(n / 2, 1);
          // Speed peaks in the middle of each half: with n = 8 and d = 0, quarter 2 and half 4,
          // shots 0 to 3 get 5, 6, 7, 6 and shots 4 to 7 repeat them.
          const std::int32_t speed = (d + 5) + quarter - std::abs(quarter - i % half);
          return scaled(aim, static_cast<float>(speed));
        }
        case 18:
          return still;
        default:
          break;
      }
      break;
    case 57:
      if (item == 0) return angled(fan(90.0f, 120.0f), S);
      if (item == 1) return angled(90.0f, S);
      break;
    case 60:
      switch (item) {
        case 0:
        case 6:
          return angled(circle(90.0f), S);
        case 3:
          return angled(circle(enemy.m_fAngle), S);
        case 4:
          return angled(fan(aimAngle + 180.0f, 120.0f), S);
        default:
          break;
      }
      break;
    case 61:
      switch (item) {
        case 0:
        case 1:
        case 2:
          // Shots 0, 1 and 2 fly at 45, 90 and 135 degrees.
          return angled(static_cast<float>((i + 1) * 45), S);
        case 4:
          return angled(90.0f, 5.0f * S);
        case 5: {
          const float angle = 270.0f + randomBetween(-15.0f, 15.0f);
          const float factor = randomBetween(0.5f, 1.5f);
          return angled(angle, S * factor);
        }
        case 6:
          return scaled(aim, 2.0f * S);
        default:
          break;
      }
      break;
    case 77:
      // Moves only in x by facing; facing -1 starts the shots in column 18 and moves them at -S.
      if (item == 2) return QZLVector2{static_cast<float>(enemy.m_nFacing) * S, 0.0f};
      if (item == 5) return still;
      break;
    case 79:
      if (item == 4) return angled(i != 0 ? -30.0f : 30.0f, 2.0f * S);
      break;
    case 81: {
      // The direction code in 45-degree steps; items 3 and 5 fan shots 0, 1, 2 at D - 45, D, D +
      // 45, all at speed 20. The default returns, so this case never reaches the fallback.
      const auto D = static_cast<float>((enemy.m_nDirection + 2) * 45);
      switch (item) {
        case 3:
        case 5:
          return angled(D - 45.0f + 45.0f * static_cast<float>(i), 20.0f);
        case 4:
          return angled(90.0f + 45.0f * static_cast<float>(i), 20.0f);
        case 9:
          return still;
        default:
          return angled(D, 20.0f);
      }
    }
    case 86: {
      const QZLVector2 saved = enemy.getSavedPoint();
      // Toward the enemy's saved point from the start point, at speed 20.
      return scaled(normalizeVector(QZLVector2{saved.x - x, saved.y - y}), 20.0f);
    }
    case 89:
      // The base is 180 / n truncated, so n = 4 starts the circle at 45 degrees.
      return angled(circle(std::trunc(180.0f / static_cast<float>(std::max(n, 1)))), S);
    case 90:
    case 91:
      return angled(fan(aimAngle, 20.0f), S);
    case 94: {
      // The volleys sweep across H degrees and back.
      const auto H = static_cast<float>(5 * d + 50);
      const std::int32_t L = shotCountLimit(enemy, item);
      const std::int32_t half = halfLimit(L);
      const float halfL = static_cast<float>(L) * 0.5f;
      float f = 0.0f;
      // A limit of 0 leaves f at 0, the start of the sweep at aimAngle - H / 2. With L = 10 and d
      // = 0, H is 50 and half 5, and volley 3 gives f = 0.6 and angle aimAngle + 5.
      if (halfL != 0.0f) {
        f = volley > half ? (static_cast<float>(volley) - halfL) / static_cast<float>(half)
                          : static_cast<float>(volley) / halfL;
      }
      return angled(aimAngle - H / 2.0f + H * f, S);
    }
    case 98:
    case 113:
      return angled(circle(90.0f), S);
    case 99:
      return QZLVector2{static_cast<float>(enemy.m_nFacing) * 20.0f, 0.0f};
    case 104:
      switch (item) {
        case 0:
          return angled(aimAngle + randomBetween(-5.0f, 5.0f), S);
        case 1:
          return angled(fan(90.0f, 120.0f), S);
        case 2: {
          const QZLVector2 saved = enemy.getSavedPoint();
          return angled(angleOf(QZLVector2{enemy.m_fX - saved.x, enemy.m_fY - saved.y}) + 90.0f, S);
        }
        default:
          break;
      }
      break;
    case 105:
      // Volley angles cycle 30, 60, 90, 120, 150 and start again on the sixth volley.
      if (item == 0) return angled(static_cast<float>((volley % 5) * 30 + 30), S);
      if (item == 1) return still;
      if (item == 2) return angled(90.0f, S);
      break;
    case 106:
      if (item == 0) return angled(90.0f + randomBetween(-60.0f, 60.0f), S);
      break;
    case 107:
      if (item == 0) {
        // On MARINE and below the fan centres at 90 degrees, above that on the truncated aim.
        const float t = d <= kDifficultyMarine ? 90.0f : std::trunc(aimAngle);
        return angled(fan(t, 120.0f), S);
      }
      if (item == 1) return angled(90.0f, 10.0f);
      if (item == 2) return still;
      break;
    case 108:
      switch (item) {
        case 0:
          return angled(fan(enemy.m_fAngle, 120.0f), 20.0f);
        case 1:
          return angled(circle(90.0f), S);
        case 2: {
          const float angle = 90.0f + randomBetween(-15.0f, 15.0f);
          // Angle within 15 of 90 and speed within S / 2 of S, both drawn per shot.
          const float speed = S + randomBetween(-S / 2.0f, S / 2.0f);
          return angled(angle, speed);
        }
        default:
          break;
      }
      break;
    case 110:
      if (item == 0) return angled(enemy.m_fAngle, S);
      if (item == 3) return angled(circle(90.0f), 20.0f);
      if (item == 7) return angled(circle(90.0f), 2.0f * S);
      break;
    case 111:
      if (item == 1) return angled(90.0f, 20.0f);
      if (item == 0 || item == 2 || item == 3) return angled(90.0f, S);
      break;
    case 114:
      return angled(static_cast<float>(45 * i + 45), S);
    case 115:
    case 116:
      return angled(enemy.m_fAngle, S);
    default:
      break;
  }
  return scaled(aim, S);
}

// The angle is the progress through sequence 1 for the parent's facing times 360, plus shot i's
// share; with no parent, sprite or frames the progress is 0.
QZLVector2 ShotFactory::getRotatingOffset(QZLShootingObject* parent, std::int32_t i, std::int32_t n) {
  float progress = 0.0f;
  if (parent != nullptr && parent->m_lpSprite != nullptr) {
    const QZLSequence* sequence = parent->m_lpSprite->getSequence(1, parent->m_nFacing);
    if (sequence != nullptr && !sequence->getFrames().empty()) progress = sequence->getProgress();
  }
  // A zero or negative angle speed turns the other way; progress 0.25 with positive speed and shot
  // 1 of 4 gives 90 + 90 = 180 degrees.
  const float sense = parent != nullptr && parent->m_fAngleSpeed > 0.0f ? 1.0f : -1.0f;
  // Integer division: n = 7 gives steps of 51, so the shots do not close the turn evenly; n of 0
  // gives every shot step 0.
  const std::int32_t step = n > 0 ? 360 / n : 0;
  QZLVector2 unit;
  unitVector(progress * 360.0f * sense + static_cast<float>(step * i), unit);
  return unit;
}
