/*
 * Runs the three-reel slot machine. The constructor copies the fixed strips into the reels, and
 * start sets every reel spinning. Each unfrozen frame, update rolls the spinning reels and ticks
 * the timer. draw paints the reels, frame, timer marker and stop buttons, and stores each button's
 * rectangle. checkStopButtons matches live shots that hit enemies against those rectangles and
 * snaps each struck reel onto a whole symbol; when the last reel stops, getResult is paid out
 * through payOut as items or enemies falling into the room. draw must run before checkStopButtons,
 * or the buttons keep their starting rectangles at the origin.
 */
#include "GSlotManager.h"

#include <cmath>
#include <string>

#include "GEnemy.h"
#include "GItem.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"

namespace {

// Each row is one reel's strip of 21 symbols, copied into m_aSymbols by the constructor. Symbol 1
// appears on every strip, and a single 1 on any stopped reel is enough to pay.
constexpr std::int32_t kStrips[GSlotManager::kReelCount][GSlotReel::kSymbolCount] = {
    {6, 0, 3, 1, 5, 2, 1, 6, 0, 3, 1, 4, 2, 1, 6, 0, 3, 1, 4, 2, 1},
    {0, 2, 1, 3, 5, 0, 1, 3, 6, 2, 1, 3, 4, 0, 2, 1, 3, 4, 0, 1, 3},
    {0, 3, 0, 1, 5, 2, 3, 1, 6, 3, 0, 1, 4, 2, 3, 0, 1, 4, 2, 3, 1},
};

constexpr std::int32_t kSpinSpeed = 15;
// Counts the symbol pictures, 0 to 6, not the 21 places of a strip that GSlotReel::kSymbolCount
// counts.
constexpr int kSymbolCount = 7;

// Pictures of the machine's image set, by key.
constexpr int kFrameKey = 0;
constexpr int kTimerKey = 1;
constexpr int kButtonKey = 2;
constexpr int kReelBackKey = 3;
constexpr int kReelOverKey = 4;
// Symbol s is drawn with key 5 + s, so symbols 0 to 6 take keys 5 to 11.
constexpr int kFirstSymbolKey = 5;

// Where the parts sit on the machine's picture.
constexpr int kReelX = 48;
constexpr int kReelStep = 96;
constexpr int kReelY = 71;
constexpr int kButtonX[GSlotManager::kReelCount] = {22, 119, 215};
constexpr int kButtonY = 107;
constexpr float kButtonW = 49.0f;
constexpr float kButtonH = 14.0f;
constexpr int kTimerX = 295;
constexpr float kTimerTop = 40.0f;
// The timer marker moves between 40 and 102 pixels below the machine's top.
constexpr float kTimerTravel = 62.0f;
constexpr int kOverlayAlpha = 200;
constexpr int kHitBoxAlpha = 180;

// The results and what they pay.
constexpr int kNotReady = -1;
constexpr int kAnyOne = 1;
// Results 0 to 6 are three matching symbols (or, for 1, a single one) and 7 is a miss; kPayouts is
// indexed by result.
constexpr int kMiss = 7;
constexpr std::int32_t kFirstScoreItem = 20;
constexpr std::int32_t kScoreItemKinds = 12;
struct Payout {
  int randomItems;
  std::int32_t fixedItems[2];  // -1: none
};
// Per result: how many random score items fall, then up to two fixed items; result 4, for example,
// drops 20 random items and one FULL_HEAL.
constexpr Payout kPayouts[kMiss] = {
    {5, {-1, -1}},
    {3, {-1, -1}},
    {10, {GItemType::HEAL, -1}},
    {15, {-1, -1}},
    {20, {GItemType::FULL_HEAL, -1}},
    {30, {GItemType::BONUS, GItemType::TRIPLE}},
    {30, {GItemType::BONUS, GItemType::POWER}},
};
// Three 3s defeat the small fry of the room.
constexpr int kClearResult = 3;
constexpr std::int32_t kClearedTypes[] = {3, 4, 38, 39, 52};
// A miss lets in three enemies of one of these types.
constexpr std::int32_t kMissTypes[] = {4, 52, 3};
constexpr int kMissEnemies = 3;

// The drop area lies between the centres of these two tiles.
constexpr std::int32_t kDropFirstColumn = 4;
constexpr std::int32_t kDropFirstRow = 5;
constexpr std::int32_t kDropLastColumn = 15;
constexpr std::int32_t kDropLastRow = 11;
// Paid-out things fall in from this far above the room, and up to 50 more.
constexpr std::int32_t kDropHeight = 100;
constexpr std::int32_t kDropSpread = 50;

bool isClearedType(std::int32_t type) {
  for (const std::int32_t t : kClearedTypes) {
    if (t == type) return true;
  }
  return false;
}

// lo + a draw within the span; a span of nothing gives 0 without a draw.
std::int32_t randomIn(std::int32_t lo, std::int32_t hi) {
  const std::int32_t span = hi - lo;
  if (span == 0) return 0;
  return lo + nextRandom() % span;
}

// With a non-negative draw this gives -100 to -149.
float dropInHeight() { return static_cast<float>(-kDropHeight - nextRandom() % kDropSpread); }

QZLSequence* picture(int key) { return hub().getSequence(GSlotManager::kImageSet, key); }

void drawCentred(const QZLSequence* sequence, int x, int y, int blendMode, int blendValue) {
  hub().m_imageSets.drawSequence(sequence, x, y, -1, blendMode, blendValue, 0.0, 1.0);
}

// The camera's offset: the buttons are kept where the shots live.
QZLVector2 cameraOffset() {
  if (const QZLScroller* camera = hub().m_scrollManager.getScroller()) {
    const QZLRect& world = camera->getWorldRect();
    return QZLVector2{world.x, world.y};
  }
  return QZLVector2{0.0f, 0.0f};
}

}  // namespace

// Both counters start finished, so update never calls start by itself and the reels stand still
// until start is called.
GSlotManager::GSlotManager() {
  for (int r = 0; r < kReelCount; ++r) {
    GSlotReel& reel = m_aReels[static_cast<std::size_t>(r)];
    for (int i = 0; i < GSlotReel::kSymbolCount; ++i) {
      reel.m_aSymbols[static_cast<std::size_t>(i)].m_nSymbol = kStrips[r][i];
    }
  }
  m_cntStartDelay.finish();
  m_cntTimer.finish();
  shuffleReels();
}

void GSlotManager::shuffleReels() {
  for (GSlotReel& reel : m_aReels) {
    // With 48-pixel symbols the strip is 1008 pixels long; a draw of 500 leaves the reel at 500,
    // partway into symbol 10.
    reel.m_nPos = reel.m_nLength == 0 ? 0 : nextRandom() % reel.m_nLength;
    // A reel never stopped by a shot still shows the symbol under its place.
    reel.m_nCurrent = reel.m_nSymbolHeight > 0 ? reel.m_nPos / reel.m_nSymbolHeight : 0;
  }
}

void GSlotManager::start() {
  for (GSlotReel& reel : m_aReels) {
    reel.m_bSpinning = true;
    reel.m_nSpeed = kSpinSpeed;
  }
  // Finishing the delay lets update roll the reels and lets checkStopButtons and getResult answer.
  m_cntStartDelay.finish();
  m_cntTimer.reset();
}

void GSlotManager::update() {
  if (hub().m_game.isFrozen()) return;
  // 1. The delay is never restarted, so this start never comes; the boss
  // starts the machine. Kept for the machine's own order of steps.
  const bool waited = m_cntStartDelay.isFinished();
  m_cntStartDelay.update(1);
  if (!m_cntStartDelay.isFinished()) return;
  if (!waited) start();
  // 2.
  for (GSlotReel& reel : m_aReels) {
    if (!reel.m_bSpinning) continue;
    reel.m_nPos += reel.m_nSpeed;
    // One subtraction is enough while the speed stays below the strip length: at 15 pixels a
    // frame, 1000 becomes 1015 and wraps to 7.
    if (reel.m_nPos >= reel.m_nLength) reel.m_nPos -= reel.m_nLength;
  }
  // 3.
  if (!m_cntTimer.isFinished()) m_cntTimer.update(1);
}

void GSlotManager::draw(int x, int y) {
  GStaticData& sd = hub();
  // 1.
  for (int r = 0; r < kReelCount; ++r) {
    // The reels are drawn before the frame, so the frame's picture lies over them.
    drawSlotReel(m_aReels[static_cast<std::size_t>(r)], x + kReelX + kReelStep * r, y + kReelY);
  }
  // 2.
  sd.m_imageSets.drawSequencePlain(picture(kFrameKey), x, y);
  // 3. The marker runs down and back up again while the timer runs.
  const std::int32_t e = m_cntTimer.m_nElapsed;
  const std::int32_t t = m_cntTimer.getCurrentFrame().m_nTime;
  const std::int32_t h = t / 2;
  // A timer of no length leaves the marker at the top.
  float v = 0.0f;
  // Example: a 50-frame timer gives h = 25. After 10 frames v = 0.4 and the marker sits 40 + 24.8
  // pixels below y, truncated to 64. After 40 frames t - e is 10, so the marker is back at that
  // place on its way up.
  if (h > 0) v = static_cast<float>(e < h ? e : t - e) / static_cast<float>(h);
  drawCentred(picture(kTimerKey), x + kTimerX,
              static_cast<int>(std::trunc(static_cast<float>(y) + kTimerTop + kTimerTravel * v)), 0, 255);
  // 4.
  const QZLVector2 offset = cameraOffset();
  for (int r = 0; r < kReelCount; ++r) {
    GSlotReel& reel = m_aReels[static_cast<std::size_t>(r)];
    const int bx = x + kButtonX[r];
    const int by = y + kButtonY;
    // The screen point minus the camera's world offset, the frame of the shots' hit rectangles, so
    // checkStopButtons compares them directly; rewritten on every draw.
    reel.m_rcButton = QZLRect{static_cast<float>(bx) - offset.x, static_cast<float>(by) - offset.y, kButtonW, kButtonH};
    if (!reel.m_bSpinning) sd.m_imageSets.drawSequencePlain(picture(kButtonKey), bx, by);
  }
  if (sd.m_game.m_bShowHitBox) {
    setBlendMode(1, kHitBoxAlpha);
    for (int r = 0; r < kReelCount; ++r) {
      const int bx = x + kButtonX[r];
      const int by = y + kButtonY;
      drawRect(bx, by, bx + static_cast<int>(kButtonW), by + static_cast<int>(kButtonH), packColor(255, 0, 0), true);
    }
    setBlendMode(0, 255);
  }
}

// Only live shots flagged HitToEnemy count. A shot over a spinning reel's button stops the reel
// and snaps it to the top of its symbol: position 500 with 48-pixel symbols gives symbol 10 and
// position 480. Touching a stopped reel's button still counts as a hit.
bool GSlotManager::checkStopButtons() {
  if (!m_cntStartDelay.isFinished()) return false;
  bool spunBefore = false;
  // Reels spinning before the shots, so the payout comes only in the one call where the last reel
  // stops; reels stopped by halt never pay.
  for (const GSlotReel& reel : m_aReels) spunBefore = spunBefore || reel.m_bSpinning;

  bool result = false;
  for (const auto& shot : hub().m_objectManager.m_shotManager.m_lstObjects) {
    if (!shot->m_bAlive || (shot->m_nFlags & QZLObjectFlag::HitToEnemy) == 0) continue;
    const QZLRect rect = shot->getHitRect();
    bool hit = false;
    for (GSlotReel& reel : m_aReels) {
      if (!rectsOverlap(rect, reel.m_rcButton)) continue;
      hit = true;
      if (!reel.m_bSpinning) continue;
      reel.m_bSpinning = false;
      reel.m_nCurrent = reel.m_nSymbolHeight > 0 ? reel.m_nPos / reel.m_nSymbolHeight : 0;
      reel.m_nPos = reel.m_nCurrent * reel.m_nSymbolHeight;
    }
    if (!hit) continue;
    result = true;
    // One shot across two buttons vanishes once.
    if (GShotManager::isVanishOnHit(shot->m_nType)) shot->vanish();
  }

  bool spinning = false;
  for (const GSlotReel& reel : m_aReels) spinning = spinning || reel.m_bSpinning;
  if (spunBefore && !spinning) payOut(getResult());
  return result;
}

// Reels are read in order, and the first one showing symbol 1 ends the search with result 1.
// Otherwise three equal symbols give that symbol, and anything else gives 7. Example: 3, 3, 3
// gives 3; 0, 3, 0 gives 7.
int GSlotManager::getResult() {
  if (!m_cntStartDelay.isFinished()) return kNotReady;
  for (const GSlotReel& reel : m_aReels) {
    if (reel.m_bSpinning) return kNotReady;
  }
  std::int32_t symbols[kReelCount] = {};
  for (int r = 0; r < kReelCount; ++r) {
    const GSlotReel& reel = m_aReels[static_cast<std::size_t>(r)];
    if (reel.m_nCurrent < 0 || reel.m_nCurrent >= GSlotReel::kSymbolCount) {
      // Read by the boss every frame: reported once, and nothing pays.
      if (hub().noteReport("GSlotManager::getResult " + std::to_string(reel.m_nCurrent))) {
        QZLError(false, "%s:%s(%d):%s is null", "GSlotManager", "GSlotManager::getResult", __LINE__, "lpItem");
      }
      return kNotReady;
    }
    symbols[r] = reel.m_aSymbols[static_cast<std::size_t>(reel.m_nCurrent)].m_nSymbol;
    if (symbols[r] == kAnyOne) return kAnyOne;
  }
  if (symbols[0] == symbols[1] && symbols[1] == symbols[2]) return symbols[0];
  return kMiss;
}

QZLVector2 GSlotManager::getRandomDropPoint() {
  const std::int32_t tile = hub().m_setting.m_nTileSize;
  const QZLVector2 a = tileCenter(kDropFirstColumn, kDropFirstRow, tile);
  const QZLVector2 b = tileCenter(kDropLastColumn, kDropLastRow, tile);
  const auto ay = static_cast<std::int32_t>(a.y);
  const auto by = static_cast<std::int32_t>(b.y);
  const auto ax = static_cast<std::int32_t>(a.x);
  const auto bx = static_cast<std::int32_t>(b.x);
  // The depth is drawn first.
  const std::int32_t y = randomIn(ay, by);
  const std::int32_t x = randomIn(ax, bx);
  return QZLVector2{static_cast<float>(x), static_cast<float>(y)};
}

void GSlotManager::halt() {
  for (GSlotReel& reel : m_aReels) {
    reel.m_bSpinning = false;
    // m_nPos is not snapped here, so the reel can stand partway into a symbol while m_nCurrent
    // names the symbol it is in.
    reel.m_nCurrent = reel.m_nSymbolHeight > 0 ? reel.m_nPos / reel.m_nSymbolHeight : 0;
  }
  m_cntTimer.finish();
}

void GSlotManager::dropItem(std::int32_t type) {
  const QZLVector2 p = getRandomDropPoint();
  if (GItem* item = hub().m_objectManager.m_itemManager.create(type, p.x, p.y)) item->m_fY = dropInHeight();
}

// A miss picks one type from kMissTypes and makes three enemies of it at separate drop points. Any
// other result outside 0 to 6, such as -1, pays nothing. Result 3 first defeats every live enemy
// of the cleared types, passing null as the defeating object, then pays like the rest.
void GSlotManager::payOut(int result) {
  GStaticData& sd = hub();
  if (result == kMiss) {
    GEnemyManager& enemies = sd.m_objectManager.m_enemyManager;
    const std::int32_t type = kMissTypes[nextRandom() % static_cast<std::int32_t>(std::size(kMissTypes))];
    for (int i = 0; i < kMissEnemies; ++i) {
      const QZLVector2 p = getRandomDropPoint();
      if (GEnemy* enemy = enemies.create(type, true, p.x, p.y)) enemy->m_fY = dropInHeight();
    }
    return;
  }
  if (result < 0 || result >= kMiss) return;
  if (result == kClearResult) {
    for (const auto& enemy : sd.m_objectManager.m_enemyManager.m_lstObjects) {
      if (enemy->m_bAlive && isClearedType(enemy->m_nType)) GEnemy::onDefeated(*enemy, nullptr);
    }
  }
  const Payout& payout = kPayouts[result];
  // Each random item is type 20 plus a draw modulo 12, so types 20 to 31.
  for (int i = 0; i < payout.randomItems; ++i) dropItem(kFirstScoreItem + nextRandom() % kScoreItemKinds);
  for (const std::int32_t type : payout.fixedItems) {
    if (type >= 0) dropItem(type);
  }
}

void drawSlotReel(const GSlotReel& reel, int x, int y) {
  const QZLDXImageSetContainer& images = hub().m_imageSets;
  drawCentred(picture(kReelBackKey), x, y, 0, 255);
  const std::int32_t height = reel.m_nSymbolHeight;
  if (height > 0) {
    // i is the symbol under the position and o the pixels into it. Example: position 500 with
    // 48-pixel symbols gives i = 10 and o = 20, putting symbol 10 at y + 20, symbol 9 at y + 68
    // and symbol 11 at y - 28. At i = 0 the previous symbol is 20, so the strip closes into a
    // loop.
    const std::int32_t i = reel.m_nPos / height;
    const std::int32_t o = reel.m_nPos % height;
    const auto symbolAt = [&reel](std::int32_t index) -> const GSlotSymbol* {
      return index >= 0 && index < GSlotReel::kSymbolCount ? &reel.m_aSymbols[static_cast<std::size_t>(index)]
                                                             : nullptr;
    };
    const std::int32_t previous = i - 1 < 0 ? GSlotReel::kSymbolCount - 1 : i - 1;
    const std::int32_t next = i + 1 >= GSlotReel::kSymbolCount ? 0 : i + 1;
    // The strip rolls downward as the position grows.
    if (const GSlotSymbol* s = symbolAt(previous)) drawSlotSymbol(*s, x, y + height + o);
    if (const GSlotSymbol* s = symbolAt(i)) drawSlotSymbol(*s, x, y + o);
    if (const GSlotSymbol* s = symbolAt(next)) drawSlotSymbol(*s, x, y + o - height);
  }
  // The overlay goes last, with blend mode 1 at alpha 200, over the symbols.
  images.drawSequence(picture(kReelOverKey), x, y, -1, 1, kOverlayAlpha, 0.0, 1.0);
}

void drawSlotSymbol(const GSlotSymbol& symbol, int x, int y) {
  // Checked before the picture is looked up, so a strange symbol draws
  // nothing instead of reaching for a key of another picture.
  if (symbol.m_nSymbol < 0 || symbol.m_nSymbol >= kSymbolCount) {
    if (hub().noteReport("drawSlotSymbol " + std::to_string(symbol.m_nSymbol))) {
      QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", "GSlotManager", "drawSlotSymbol", __LINE__,
               symbol.m_nSymbol, 0, kSymbolCount);
    }
    return;
  }
  drawCentred(picture(kFirstSymbolKey + symbol.m_nSymbol), x, y, 0, 255);
}
