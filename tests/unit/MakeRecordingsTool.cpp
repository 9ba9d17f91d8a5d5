// The recordings of tests/recordings/ are made here, not by hand: a
// scripted player drives the whole program over the recorder, frame by
// frame, from what it sees of the run, and the program's own input
// recording (as --record writes it in the real window) keeps what it
// pressed. The tests are off by default; tools/record-runs.sh runs them,
// which makes the recordings again after the sample maps change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GClearScene.h"
#include "GDeathRecord.h"
#include "GEnemy.h"
#include "GEventScene.h"
#include "GFrameLoop.h"
#include "GNeutral.h"
#include "GSlotManager.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "RecordedRun.h"
#include "TestWorld.h"
#include "platform/InputRecording.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLBlock.h"
#include "qzllib/QZLStatePredicates.h"
#include "qzllib/QZLTerrainCollision.h"
#include "qzllib/game/QZLArmManager.h"

namespace {

using inputrecording::FrameInput;
using testing_support::TestGame;

// The stage-1 run ends on the stage boss's map; its first map is the one
// SELECT STAGE starts.
constexpr int kStageOneBossMap = 10;
constexpr std::int64_t kDefaultHighScore = 10000;
constexpr char kBotName[] = "BOT";

// The keys that make up each pad bit on the keyboard, as the SDL back end
// reads them, so that a recording holds what a keyboard would give.
FrameInput keyboard(int pad, std::vector<int> extraKeys = {}) {
  struct Bit {
    int bit;
    int key;
  };
  static constexpr Bit kBits[] = {{kPadDown, kKeyDown},  {kPadLeft, kKeyLeft},       {kPadRight, kKeyRight},
                                  {kPadUp, kKeyUp},      {kPadButton1, kKeyZ},       {kPadButton2, kKeyX},
                                  {kPadButton3, kKeyC},  {kPadButton9, kKeyEscape}};
  FrameInput in{pad, std::move(extraKeys)};
  for (const Bit& b : kBits) {
    if ((pad & b.bit) != 0) in.keys.push_back(b.key);
  }
  std::sort(in.keys.begin(), in.keys.end());
  in.keys.erase(std::unique(in.keys.begin(), in.keys.end()), in.keys.end());
  return in;
}

class ScriptedPlayer {
 public:
  // With no file the run is played and not recorded; prepare puts saved
  // files in the working folder before the program reads them.
  explicit ScriptedPlayer(const std::string& file, const TestGame::Prepare& prepare = {}) : m_game(prepare) {
    if (!file.empty()) {
      EXPECT_TRUE(recordRunInput(file.c_str())) << file;
    }
    recorder::setPadBits(0);
    recorder::releaseAllKeys();
    EXPECT_TRUE(m_game.start());
  }

  GStaticData& sd() { return m_game.hub(); }
  TestGame& game() { return m_game; }
  int frames() const { return m_nFrames; }
  int scene() { return sd().m_sceneManager.m_nCurrentScene; }
  int map() { return sd().m_mapManager.getCurrentMapIndex(); }
  bool fadeDone() { return sd().m_cntFade.isFinished(); }

  // One frame; the input given is what the frame after it reads.
  bool step(const FrameInput& in) {
    recorder::queueFrameInput({in});
    ++m_nFrames;
    return m_game.frame();
  }
  void idle(int n) {
    for (int i = 0; i < n; ++i) step(keyboard(0));
  }
  void press(int pad) {
    step(keyboard(pad));
    idle(2);
  }
  bool waitFor(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      step(keyboard(0));
    }
    return done();
  }
  // A line typed into the debug console (I opens it).
  void console(const std::string& line) {
    recorder::pushTextInput(1, line);
    step(keyboard(0, {kKeyI}));
    idle(2);
  }

  // Z through the logos to the title's menu.
  bool toTitleMenu() {
    for (int i = 0; i < 600 && scene() != kSceneTitle; ++i) {
      if (fadeDone() && i % 20 == 19) {
        press(kPadButton1);
      } else {
        idle(1);
      }
    }
    return waitFor([&] { return scene() == kSceneTitle && fadeDone(); }, 200);
  }

  // The cursor down to the entry, then Z.
  void chooseTitleItem(int item) {
    auto* title = dynamic_cast<GTitleScene*>(sd().m_sceneManager.getScene(kSceneTitle));
    ASSERT_NE(title, nullptr);
    for (int i = 0; i < 40 && title->m_nCursor != item; ++i) press(kPadDown);
    ASSERT_EQ(title->m_nCursor, item);
    press(kPadButton1);
  }

  // Through a screen that waits for a press.
  bool pressUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (fadeDone() && i % 8 == 7) {
        step(keyboard(kPadButton1));
      } else {
        step(keyboard(0));
      }
    }
    return done();
  }

  // What the player goes for: every hostile enemy of the map before its
  // exit, the exit alone (fighting only what stands on its line on the
  // way), or the stage boss.
  enum class Goal { kClearMap, kExit, kBoss };

  struct Target {
    bool found = false;
    bool enemy = false;
    float x = 0.0f;
    float depth = 0.0f;
  };

  static bool isHostile(const GEnemy& e) {
    return e.m_bAlive && !isDeadState(e.m_nState) && e.m_nSide != 0 && e.m_nSide != 3;
  }

  // The gatekeepers take no harm while a part of their first group lives.
  static bool isShielded(const GEnemy& e) {
    if (e.m_nType < 77 || e.m_nType > 79 || e.m_lpvecArmManagers.empty()) return false;
    for (const GEnemy* arm : e.m_lpvecArmManagers[0]->m_vecArms) {
      if (arm != nullptr && arm->m_bAlive) return true;
    }
    return false;
  }
  static bool isOpenToShots(const GEnemy& e) {
    return e.m_bAlive && !isDeadState(e.m_nState) && (e.m_nFlags & QZLObjectFlag::HitToShot) != 0 &&
           e.m_nType != 65 && e.m_nType != 66 && !isShielded(e);
  }

  // What the player's shots can hurt: the hostile enemies and the parts
  // of their arms (the boss alone, with its parts, for kBoss).
  std::vector<const GEnemy*> shootables(Goal goal) {
    std::vector<const GEnemy*> out;
    for (const auto& e : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (!isHostile(*e) || (goal == Goal::kBoss && e->m_nSide != 2)) continue;
      if (isOpenToShots(*e)) out.push_back(e.get());
      for (const auto& group : e->m_lpvecArmManagers) {
        for (const GEnemy* arm : group->m_vecArms) {
          if (arm != nullptr && arm->m_nSide != 0 && isOpenToShots(*arm)) out.push_back(arm);
        }
      }
    }
    return out;
  }

  // The first open exit, one that leads to a map of the chosen road
  // before any other.
  Target openExit() {
    Target any;
    for (const auto& n : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (!n->m_bAlive || !isExitType(n->m_nType) || !isDeadState(n->m_nState)) continue;
      const Target t{true, false, n->m_fX, n->m_info.m_fBaseY};
      if (std::find(m_road.begin(), m_road.end(), n->m_nNextMap) != m_road.end()) return t;
      if (!any.found) any = t;
    }
    return any;
  }
  // The maps the forks lead to on the chosen road.
  void chooseRoad(std::vector<int> maps) { m_road = std::move(maps); }

  // The nearest hostile enemy by the walk to it (the boss alone for
  // kBoss), else the first open exit.
  Target chooseTarget(Goal goal) {
    if (goal == Goal::kExit) {
      const Target exit = openExit();
      if (exit.found) return exit;
    }
    const GPlayer& p = sd().m_objectManager.m_player;
    Target t;
    int best = 1 << 30;
    for (const GEnemy* e : shootables(goal)) {
      std::vector<Cell> path;
      const int d = findPath(cellOf(p.m_fX, p.m_info.m_fBaseY), cellOf(e->m_fX, e->m_info.m_fBaseY), path)
                        ? static_cast<int>(path.size())
                        : 100000 + static_cast<int>(std::fabs(e->m_fX - p.m_fX));
      if (d < best) {
        best = d;
        t = standOff(*e);
      }
    }
    if (t.found) return t;
    // Then what lies about: every item pays.
    if (goal == Goal::kClearMap) {
      for (const auto& item : sd().m_objectManager.m_itemManager.m_lstObjects) {
        if (!item->m_bAlive) continue;
        std::vector<Cell> path;
        if (!findPath(cellOf(p.m_fX, p.m_info.m_fBaseY - 1.0f), cellOf(item->m_fX, item->m_info.m_fBaseY - 1.0f), path)) {
          continue;
        }
        const int d = static_cast<int>(path.size());
        if (d < best) {
          best = d;
          t = Target{true, false, item->m_fX, item->m_info.m_fBaseY};
        }
      }
      if (t.found) return t;
    }
    return openExit();
  }

  // How far from an enemy's centre its body stops being dangerous.
  static float reachOf(const GEnemy& e) { return e.getHitOffset().w / 2.0f + 40.0f; }

  // Where to fire at an enemy from: on its line, out of its reach, on the
  // side the player stands on unless the floor there will not hold it.
  Target standOff(const GEnemy& e) {
    const GPlayer& p = sd().m_objectManager.m_player;
    const float distance = std::min(170.0f, reachOf(e) + 40.0f);
    const float first = p.m_fX <= e.m_fX ? -distance : distance;
    for (const float dx : {first, -first}) {
      const Cell c = cellOf(e.m_fX + dx, e.m_info.m_fBaseY - 1.0f);
      if (canStand(c.c, c.r)) return Target{true, true, e.m_fX + dx, e.m_info.m_fBaseY};
    }
    return Target{true, true, e.m_fX, e.m_info.m_fBaseY};
  }

  // The pad that takes the player out of the reach of the nearest hostile
  // body, or 0 when none is that close.
  int escapePad() {
    const GPlayer& p = sd().m_objectManager.m_player;
    for (const auto& e : sd().m_objectManager.m_enemyManager.m_lstObjects) {
      if (!isHostile(*e) || e->m_nSide != 2) continue;
      const float dx = p.m_fX - e->m_fX;
      const float dd = p.m_info.m_fBaseY - e->m_info.m_fBaseY;
      if (std::fabs(dx) > reachOf(*e) || std::fabs(dd) > 48.0f) continue;
      // A body high above the player's head passes over it.
      const QZLRect body = e->getHitRect();
      const QZLRect own = p.getHitRect();
      if (body.y + body.h < own.y || body.y > own.y + own.h) continue;
      int pad = dx >= 0.0f ? kPadRight : kPadLeft;
      // Against the room's edge the way out is past it, in depth.
      const QZLRect feet = getTerrainHitRect(p, p.m_info);
      const Cell ahead = cellOf(feet.x + feet.w / 2.0f + (dx >= 0.0f ? 40.0f : -40.0f), p.m_info.m_fBaseY - 1.0f);
      if (!canStand(ahead.c, ahead.r)) pad = dd >= 0.0f ? kPadDown | kPadRight : kPadUp | kPadRight;
      return pad;
    }
    return 0;
  }

  // The terrain grid, 32-pixel cells, as the player's blocks read it:
  // open floor, the one-way ledges (passed toward the back only), and the
  // rest (walls, barriers for the player, diagonals) taken as solid.
  struct Cell {
    int c = 0;
    int r = 0;
  };
  static constexpr int kTile = 32;
  static Cell cellOf(float x, float depth) {
    return Cell{static_cast<int>(std::floor(x / kTile)), static_cast<int>(std::floor(depth / kTile))};
  }
  int chip(int c, int r) {
    const QZLIntTable* terrain = sd().m_blockManager.getTerrain();
    if (terrain == nullptr || r < 0 || r >= terrain->getRowCount()) return 1;
    return terrain->getCell(c, r);
  }
  // Kinds as the player's own block set reads them, so that every stage's
  // tiles count alike; an id without a definition is taken as solid.
  static constexpr int kPlayerBlockSet = 1;
  int chipKind(int id) {
    const QZLBlock* block = findBlock(sd().m_blockManager.getBlockSet(kPlayerBlockSet), id);
    return block == nullptr ? QZLBlockType::BLOCK : block->m_nBlockType;
  }
  bool isOpenChip(int id) { return isOpenBlockType(chipKind(id)); }
  bool isLedgeChip(int id) { return chipKind(id) == QZLBlockType::THROUGH_UP; }
  // The cells the body covers standing with its near edge at the bottom of
  // row r and centred on column c: it is taller than one row.
  void bodyCells(int c, int r, const std::function<void(int, int)>& visit) const {
    const float centre = c * kTile + kTile / 2.0f;
    const int c0 = static_cast<int>(std::floor((centre - m_fBodyW / 2.0f) / kTile));
    const int c1 = static_cast<int>(std::floor((centre + m_fBodyW / 2.0f - 0.01f) / kTile));
    const int r0 = static_cast<int>(std::floor((r * kTile + kTile - 1 - m_fBodyH) / kTile));
    for (int rr = r0; rr <= r; ++rr) {
      for (int cc = c0; cc <= c1; ++cc) visit(cc, rr);
    }
  }
  bool canStand(int c, int r) {
    bool open = true;
    bodyCells(c, r, [&](int cc, int rr) { open = open && (isOpenChip(chip(cc, rr)) || isLedgeChip(chip(cc, rr))); });
    return open;
  }
  bool touchesLedge(int c, int r) {
    bool ledge = false;
    bodyCells(c, r, [&](int cc, int rr) { ledge = ledge || isLedgeChip(chip(cc, rr)); });
    return ledge;
  }
  bool canStep(int c, int r, int dc, int dr) {
    if (!canStand(c + dc, r + dr)) return false;
    if (dr > 0 && (touchesLedge(c, r) || touchesLedge(c + dc, r + dr))) return false;
    if (dc != 0 && dr != 0) return canStep(c, r, dc, 0) && canStep(c, r, 0, dr) &&
                                    canStep(c + dc, r, 0, dr) && canStep(c, r + dr, dc, 0);
    return true;
  }

  // Breadth first over the cells, eight ways; the path runs from the cell
  // after `from` to `to`. The goal cell is entered whatever it holds.
  bool findPath(Cell from, Cell to, std::vector<Cell>& path) {
    path.clear();
    const QZLIntTable* terrain = sd().m_blockManager.getTerrain();
    if (terrain == nullptr) return false;
    const int width = terrain->getGridWidth();
    const int rows = terrain->getRowCount();
    auto inside = [&](Cell a) { return a.c >= 0 && a.c < width && a.r >= 0 && a.r < rows; };
    if (!inside(from) || !inside(to)) return false;
    std::vector<int> previous(static_cast<std::size_t>(width * rows), -2);
    std::vector<Cell> queue{from};
    previous[static_cast<std::size_t>(from.r * width + from.c)] = -1;
    static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const Cell a = queue[head];
      if (a.c == to.c && a.r == to.r) break;
      for (const auto& step : kSteps) {
        const Cell b{a.c + step[0], a.r + step[1]};
        if (!inside(b) || previous[static_cast<std::size_t>(b.r * width + b.c)] != -2) continue;
        const bool goal = b.c == to.c && b.r == to.r;
        if (!goal && !canStep(a.c, a.r, step[0], step[1])) continue;
        previous[static_cast<std::size_t>(b.r * width + b.c)] = a.r * width + a.c;
        queue.push_back(b);
      }
    }
    int at = previous[static_cast<std::size_t>(to.r * width + to.c)];
    if (at == -2) return false;
    for (Cell a = to; !(a.c == from.c && a.r == from.r);) {
      path.push_back(a);
      at = previous[static_cast<std::size_t>(a.r * width + a.c)];
      a = Cell{at % width, at / width};
    }
    std::reverse(path.begin(), path.end());
    return true;
  }

  // True when the cells between the two points on the player's row let a
  // shot through.
  bool clearLine(float x0, float x1, float depth) {
    const Cell a = cellOf(std::min(x0, x1), depth);
    const Cell b = cellOf(std::max(x0, x1), depth);
    for (int c = a.c + 1; c < b.c; ++c) {
      if (!isOpenChip(chip(c, a.r)) && !isLedgeChip(chip(c, a.r))) return false;
    }
    return true;
  }

  // The middle of the stop button of the first spinning reel.
  Target spinningButton() {
    const GSlotManager& slot = sd().m_objectManager.m_enemyManager.m_slotManager;
    if (!slot.m_cntStartDelay.isFinished()) return Target{};
    for (const GSlotReel& reel : slot.m_aReels) {
      if (!reel.m_bSpinning || reel.m_rcButton.x == 0.0f) continue;
      return Target{true, false, reel.m_rcButton.x + reel.m_rcButton.w / 2.0f, reel.m_rcButton.y};
    }
    return Target{};
  }

  // A hostile enemy on the player's line, near enough and in the open.
  const GEnemy* enemyInLine(Goal goal) {
    const GPlayer& p = sd().m_objectManager.m_player;
    const GEnemy* found = nullptr;
    float best = 1e30f;
    for (const GEnemy* e : shootables(goal)) {
      const float dx = std::fabs(e->m_fX - p.m_fX);
      if (std::fabs(e->m_info.m_fBaseY - p.m_info.m_fBaseY) > 10.0f || dx > 200.0f || dx < 24.0f) continue;
      // The shot flies across the rows the body covers.
      const QZLRect body = getTerrainHitRect(p, p.m_info);
      if (!clearLine(p.m_fX, e->m_fX, body.y + 1.0f) || !clearLine(p.m_fX, e->m_fX, body.y + body.h - 1.0f)) continue;
      if (dx < best) {
        best = dx;
        found = e;
      }
    }
    return found;
  }

  // The pad that walks toward a point: the axes each held while more than
  // a few pixels off. Down alone is the brake, so a sideways step goes with
  // it.
  static int padToward(float x, float depth, float tx, float tdepth, float slack) {
    int pad = 0;
    if (tdepth < depth - slack) pad |= kPadUp;
    if (tdepth > depth + slack) pad |= kPadDown;
    if (tx > x + slack) pad |= kPadRight;
    if (tx < x - slack) pad |= kPadLeft;
    if (pad == kPadDown) pad |= tx >= x ? kPadRight : kPadLeft;
    return pad;
  }

  // One frame of play. A boss's body within reach is stepped away from; a
  // spinning reel's stop button is shot from under it; an enemy or boss
  // part on the player's line in the open is faced and fired at; else the
  // player walks the grid toward the goal (to a firing place on an enemy's
  // line), firing as it goes. When the walk makes no way, a few frames in a
  // random direction get round what stands in it. With fight false it walks
  // into the enemies without firing.
  void playFrame(Goal goal = Goal::kClearMap, bool fight = true) {
    const GPlayer& p = sd().m_objectManager.m_player;
    if (!p.m_bAlive || isDeadState(p.m_nState)) {
      step(m_nFrames % 2 == 0 ? keyboard(0, {kKeyR}) : keyboard(0));
      return;
    }
    int pad = 0;
    bool firing = fight;
    if (m_nDetour > 0) {
      --m_nDetour;
      pad = m_nDetourPad;
    } else if (const int away = fight ? escapePad() : 0; away != 0) {
      pad = away;
    } else if (const Target button = fight ? spinningButton() : Target{}; button.found) {
      // A stop button of the slot machine hangs above the room: stand under
      // it and fire upward (a step up against the wall only turns the aim).
      if (button.x > p.m_fX + 4.0f) {
        pad = kPadRight;
      } else if (button.x < p.m_fX - 4.0f) {
        pad = kPadLeft;
      } else {
        pad = kPadUp;
      }
    } else if (const GEnemy* e = fight ? enemyInLine(goal) : nullptr) {
      // Fire standing; between the shots a step toward it turns the aim
      // (the fire button held keeps it).
      if (m_nFrames % 2 != 0) pad = e->m_fX > p.m_fX ? kPadRight : kPadLeft;
      // A charged special goes off between two shots.
      if (m_nFrames % 2 != 0 && p.m_cntCommandCharge.isFinished()) pad = kPadButton3;
      m_nStuck = 0;
    } else {
      const Target t = chooseTarget(goal);
      if (t.found) {
        // The body the terrain sees is walked from cell to cell with its
        // near edge at the bottom of a row and centred on a column, so that
        // it never brushes a solid neighbour.
        const QZLRect body = getTerrainHitRect(p, p.m_info);
        m_fBodyW = body.w;
        m_fBodyH = body.h;
        const float xOffset = body.x + body.w / 2.0f - p.m_fX;
        std::vector<Cell> path;
        const Cell here = cellOf(body.x + body.w / 2.0f, p.m_info.m_fBaseY - 1.0f);
        const Cell there = cellOf(t.x, t.depth - 1.0f);
        if (findPath(here, there, path) && path.size() > 1) {
          const Cell next = path[0];
          pad = padToward(p.m_fX, p.m_info.m_fBaseY, next.c * kTile + kTile / 2.0f - xOffset,
                          next.r * kTile + kTile - 2.0f, 2.0f);
        } else {
          pad = padToward(p.m_fX, p.m_info.m_fBaseY, t.x, t.depth, 3.0f);
        }
      }
      const float moved = std::fabs(p.m_fX - m_fLastX) + std::fabs(p.m_info.m_fBaseY - m_fLastDepth);
      if ((pad & (kPadLeft | kPadRight | kPadUp | kPadDown)) != 0 && moved < 0.5f) {
        ++m_nStuck;
      } else {
        m_nStuck = 0;
      }
      if (m_nStuck > 30) {
        static constexpr int kDirections[] = {kPadUp, kPadDown | kPadLeft, kPadDown | kPadRight,
                                              kPadUp | kPadLeft, kPadUp | kPadRight, kPadLeft, kPadRight};
        m_nDetourPad = kDirections[m_random() % std::size(kDirections)];
        m_nDetour = 10 + static_cast<int>(m_random() % 20);
        m_nStuck = 0;
      }
    }
    m_fLastX = p.m_fX;
    m_fLastDepth = p.m_info.m_fBaseY;
    if (firing && m_nFrames % 2 == 0) pad |= kPadButton1;
    step(keyboard(pad));
  }

  void finish() { m_game.shutdown(); }

 private:
  TestGame m_game;
  int m_nFrames = 0;
  float m_fLastX = 0.0f;
  float m_fLastDepth = 0.0f;
  int m_nStuck = 0;
  int m_nDetour = 0;
  int m_nDetourPad = 0;
  float m_fBodyW = 16.0f;
  float m_fBodyH = 32.0f;
  std::mt19937 m_random{20240611u};
  std::vector<int> m_road;
};

std::string outputPath(const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(testing_support::recordingPath(name)).parent_path());
  return testing_support::recordingPath(name);
}

bool onResultScreen(ScriptedPlayer& bot) {
  const GClearScene* clear = bot.sd().getClearScene();
  return bot.scene() == kSceneClear && clear != nullptr && clear->m_nMode == kClearResult;
}

// One frame of the run wherever it stands: play on the game's maps, Z
// through the screens between them (the stage result, the talks).
void playOn(ScriptedPlayer& bot, ScriptedPlayer::Goal goal, bool fight = true) {
  static int lastMap = -1;
  if (bot.map() != lastMap) {
    std::printf("frame %d: map %d, score %lld, lives %d\n", bot.frames(), bot.map(),
                static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nLives);
    lastMap = bot.map();
  }
  if ((bot.scene() == kSceneGame || bot.scene() == kSceneFreePlay) && bot.fadeDone()) {
    bot.playFrame(goal, fight);
  } else {
    bot.step(keyboard(bot.fadeDone() && bot.frames() % 8 == 7 ? kPadButton1 : 0));
  }
}

// Plays stage 1 on foot until its result screen: each map's exit in turn,
// fighting what stands in the way.
void playToResult(ScriptedPlayer& bot, int limit) {
  for (int i = 0; i < limit && !onResultScreen(bot); ++i) playOn(bot, ScriptedPlayer::Goal::kExit);
}

TEST(MakeRecordings, DISABLED_StageOneToItsResult) {
  ScriptedPlayer bot(outputPath("stage1-result.rec"));
  ASSERT_TRUE(bot.toTitleMenu());
  bot.chooseTitleItem(kItemSelectStage);
  ASSERT_TRUE(bot.pressUntil([&] { return bot.scene() == kSceneGame && bot.fadeDone(); }, 600));
  playToResult(bot, 40000);
  ASSERT_TRUE(onResultScreen(bot)) << "map " << bot.map();
  // The lines of the result appear one by one before it takes a press.
  bot.idle(200);
  std::printf("stage 1: %d frames, score %lld, lives %d\n", bot.frames(),
              static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nLives);
  bot.finish();
}

TEST(MakeRecordings, DISABLED_BossFightToTheBossDefeat) {
  ScriptedPlayer bot(outputPath("boss-defeat.rec"));
  ASSERT_TRUE(bot.toTitleMenu());
  bot.chooseTitleItem(kItemSelectStage);
  ASSERT_TRUE(bot.pressUntil([&] { return bot.scene() == kSceneGame && bot.fadeDone(); }, 600));
  // On foot to the boss's room, then at the boss until it is down: the
  // stage-clear countdown starts.
  for (int i = 0; i < 20000 && !(bot.map() == kStageOneBossMap && bot.fadeDone()); ++i) {
    playOn(bot, ScriptedPlayer::Goal::kExit);
  }
  ASSERT_EQ(bot.map(), kStageOneBossMap);
  for (int i = 0; i < 30000 && bot.sd().m_objectManager.m_cntStageClear.isFinished(); ++i) {
    playOn(bot, ScriptedPlayer::Goal::kBoss);
  }
  ASSERT_FALSE(bot.sd().m_objectManager.m_cntStageClear.isFinished());
  bot.idle(20);
  std::printf("boss: %d frames, score %lld, lives %d\n", bot.frames(),
              static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nLives);
  bot.finish();
}

TEST(MakeRecordings, DISABLED_GameOverIntoNameEntryAndHighScores) {
  ScriptedPlayer bot(outputPath("game-over-high-score.rec"));
  ASSERT_TRUE(bot.toTitleMenu());
  bot.chooseTitleItem(kItemSelectStage);
  ASSERT_TRUE(bot.pressUntil([&] { return bot.scene() == kSceneGame && bot.fadeDone(); }, 600));
  // Every enemy of each map until the score is above the table's lowest
  // row, on into stage 2 where stage 1 does not give enough; then into the
  // enemies without firing until the lives run out.
  for (int i = 0; i < 60000 && bot.sd().m_game.m_nScore <= kDefaultHighScore; ++i) {
    playOn(bot, ScriptedPlayer::Goal::kClearMap);
  }
  ASSERT_GT(bot.sd().m_game.m_nScore, kDefaultHighScore);
  // A life the enemies do not take within a while ends by the console
  // (suicide): the enemies left on the maps past the score items are few.
  for (int round = 0; round < 40 && !bot.sd().m_game.m_bGameOver; ++round) {
    const int lives = bot.sd().m_game.m_nLives;
    for (int i = 0; i < 600 && !bot.sd().m_game.m_bGameOver && bot.sd().m_game.m_nLives == lives; ++i) {
      playOn(bot, ScriptedPlayer::Goal::kClearMap, false);
    }
    const GPlayer& p = bot.sd().m_objectManager.m_player;
    if (bot.sd().m_game.m_nLives == lives && bot.scene() == kSceneGame && p.m_bAlive && !isDeadState(p.m_nState)) {
      bot.console("suicide");
    }
    for (int i = 0; i < 120 && !bot.sd().m_game.m_bGameOver; ++i) playOn(bot, ScriptedPlayer::Goal::kClearMap, false);
  }
  ASSERT_TRUE(bot.sd().m_game.m_bGameOver);
  auto* event = dynamic_cast<GEventScene*>(bot.sd().m_sceneManager.getScene(kSceneEvent));
  ASSERT_NE(event, nullptr);
  // R gives up. The game over may lead to the killer's own map first,
  // where the player stands again until it falls once more; every screen
  // after it takes Z until the name entry.
  int playing = 0;
  for (int i = 0; i < 20000; ++i) {
    if (bot.scene() == kSceneEvent && event->m_nMode == kEventHighScoreEntry && bot.fadeDone()) break;
    const GPlayer& p = bot.sd().m_objectManager.m_player;
    if (bot.scene() == kSceneEvent) {
      bot.step(keyboard(i % 8 == 7 ? kPadButton1 : 0));
    } else if (bot.sd().m_game.m_bGameOver || !bot.fadeDone()) {
      bot.step(i % 2 == 0 ? keyboard(0, {kKeyR}) : keyboard(0));
    } else if (++playing % 300 == 0 && p.m_bAlive && !isDeadState(p.m_nState)) {
      bot.console("suicide");
    } else {
      bot.playFrame(ScriptedPlayer::Goal::kClearMap, false);
    }
  }
  ASSERT_EQ(event->m_nMode, kEventHighScoreEntry);
  bot.idle(40);
  // B, O, T, then END: the cursor walks the grid with the arrows.
  for (const char letter : std::string(kBotName)) {
    while (event->m_nLetter != letter - 'A') bot.press(event->m_nLetter < letter - 'A' ? kPadRight : kPadLeft);
    bot.press(kPadButton1);
  }
  while (event->m_nLetter != GEventScene::kEndPlace) bot.press(kPadRight);
  bot.press(kPadButton1);
  ASSERT_EQ(event->m_nMode, kEventHighScoreList);
  bot.idle(60);
  std::printf("game over: %d frames, score %lld, rank %d\n", bot.frames(),
              static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nHighScoreRank);
  bot.finish();
}


// The maps each fork leads to on the two roads: the upper roads pass the
// mid-bosses of stages 2 to 4, the lower ones go round them.
const std::vector<int> kUpperRoads{14, 28, 42};
const std::vector<int> kLowerRoads{16, 29, 43};
constexpr int kCampaignFrames = 200000;

bool onEventMode(ScriptedPlayer& bot, int mode) {
  auto* event = dynamic_cast<GEventScene*>(bot.sd().m_sceneManager.getScene(kSceneEvent));
  return bot.scene() == kSceneEvent && event != nullptr && event->m_nMode == mode;
}

// The whole campaign from START: each map's open exit (the chosen road's at
// a fork), else every enemy standing (a gate opens when they are beaten,
// a boss's fall ends the stage), until the name entry after the ending.
void playCampaign(ScriptedPlayer& bot, int limit, const std::function<bool()>& done = {}) {
  int lastMap = -1;
  int sinceMap = 0;
  std::size_t deaths = bot.sd().m_vecDeathRecords.size();
  for (int i = 0; i < limit && !(done ? done() : onEventMode(bot, kEventHighScoreEntry)); ++i) {
    if (bot.map() != lastMap) {
      lastMap = bot.map();
      sinceMap = 0;
    }
    if (++sinceMap % 3000 == 0) {
      const GPlayer& p = bot.sd().m_objectManager.m_player;
      int hostile = 0;
      for (const auto& e : bot.sd().m_objectManager.m_enemyManager.m_lstObjects) hostile += ScriptedPlayer::isHostile(*e);
      std::printf("  frame %d: still on map %d scene %d at (%.0f, %.0f), %d hostile, lives %d\n", bot.frames(), bot.map(),
                  bot.scene(), p.m_fX, p.m_info.m_fBaseY, hostile, bot.sd().m_game.m_nLives);
    }
    if (bot.sd().m_vecDeathRecords.size() > deaths) {
      deaths = bot.sd().m_vecDeathRecords.size();
      const GDeathRecord& d = bot.sd().m_vecDeathRecords.back();
      const GPlayer& p = bot.sd().m_objectManager.m_player;
      std::printf("  frame %d: death on map %d by type %d shot %d at (%.0f, %.0f), lives %d\n", bot.frames(), d.m_nMap,
                  d.m_nKillerType, d.m_nShotType, p.m_fX, p.m_info.m_fBaseY, bot.sd().m_game.m_nLives);
    }
    const bool exitOpen = bot.openExit().found;
    playOn(bot, exitOpen ? ScriptedPlayer::Goal::kExit : ScriptedPlayer::Goal::kClearMap);
    if (bot.sd().m_game.m_bGameOver) break;
  }
}

// START on the title, then the campaign by the road given to the name
// entry after the ending.
void playCampaignFromStart(ScriptedPlayer& bot, const std::vector<int>& road) {
  bot.chooseRoad(road);
  ASSERT_TRUE(bot.toTitleMenu());
  bot.chooseTitleItem(kItemStart);
  playCampaign(bot, kCampaignFrames);
  std::printf("end: frame %d, scene %d, map %d, score %lld, lives %d, game over %d\n", bot.frames(), bot.scene(), bot.map(),
              static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nLives, bot.sd().m_game.m_bGameOver);
  EXPECT_TRUE(onEventMode(bot, kEventHighScoreEntry));
}

TEST(MakeRecordings, DISABLED_CampaignUpperRoads) {
  ScriptedPlayer bot(outputPath("campaign-upper.rec"));
  playCampaignFromStart(bot, kUpperRoads);
  bot.finish();
}

TEST(MakeRecordings, DISABLED_CampaignLowerRoads) {
  ScriptedPlayer bot(outputPath("campaign-lower.rec"));
  playCampaignFromStart(bot, kLowerRoads);
  bot.finish();
}

// BOSS RUSH opens once the campaign has been cleared: its run starts from
// the saves that the upper roads' run leaves.
TEST(MakeRecordings, DISABLED_BossRushToTheTitle) {
  std::string clearedUserData;
  {
    ScriptedPlayer campaign("");
    playCampaignFromStart(campaign, kUpperRoads);
    ASSERT_TRUE(onEventMode(campaign, kEventHighScoreEntry));
    campaign.finish();
    clearedUserData = campaign.game().dir().read("user.sav");
  }
  ScriptedPlayer bot(outputPath("boss-rush.rec"),
                     [&](const testing_support::TempWorkDir& dir) { dir.write("user.sav", clearedUserData); });
  ASSERT_TRUE(bot.toTitleMenu());
  bot.chooseTitleItem(kItemBossRush);
  ASSERT_TRUE(bot.pressUntil([&] { return bot.scene() == kSceneFreePlay && bot.fadeDone(); }, 600));
  // The last room's gate leads to the title at once, and what the bot holds
  // on the frame it steps in is read by the title's first frame: a shot
  // there would choose BOSS RUSH again. So it walks out of the last room
  // without firing.
  constexpr int kLastRushRoom = 81;
  const auto atTitle = [&] { return bot.scene() == kSceneTitle && bot.fadeDone(); };
  playCampaign(bot, 200000, [&] { return atTitle() || (bot.map() == kLastRushRoom && bot.openExit().found); });
  for (int i = 0; i < 3000 && !atTitle(); ++i) playOn(bot, ScriptedPlayer::Goal::kExit, false);
  std::printf("end: frame %d, scene %d, map %d, score %lld, lives %d\n", bot.frames(), bot.scene(), bot.map(),
              static_cast<long long>(bot.sd().m_game.m_nScore), bot.sd().m_game.m_nLives);
  EXPECT_EQ(bot.scene(), kSceneTitle);
  bot.idle(20);
  bot.finish();
}

}  // namespace
