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
#include "GEnemy.h"
#include "GEventScene.h"
#include "GFrameLoop.h"
#include "GNeutral.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "RecordedRun.h"
#include "TestWorld.h"
#include "platform/InputRecording.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

using inputrecording::FrameInput;
using testing_support::TestGame;

// The stage-1 run ends on the stage boss's map; its first map is the one
// SELECT STAGE starts.
constexpr int kStageOneFirstMap = 1;
constexpr int kStageOneBossMap = 10;
constexpr int kStageOneLastMap = 10;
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
  explicit ScriptedPlayer(const std::string& file) {
    EXPECT_TRUE(recordRunInput(file.c_str())) << file;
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

  struct Target {
    bool found = false;
    bool enemy = false;
    float x = 0.0f;
    float depth = 0.0f;
  };

  // The nearest living enemy that keeps the gates shut, else the first exit.
  Target chooseTarget() {
    GObjectManager& objects = sd().m_objectManager;
    const GPlayer& p = objects.m_player;
    Target t;
    float best = 1e30f;
    for (const auto& e : objects.m_enemyManager.m_lstObjects) {
      if (!e->m_bAlive || isDeadState(e->m_nState) || e->m_nSide == 0 || e->m_nSide == 3) continue;
      const float d = std::fabs(e->m_fX - p.m_fX) + std::fabs(e->m_info.m_fBaseY - p.m_info.m_fBaseY);
      if (d < best) {
        best = d;
        t = Target{true, true, e->m_fX, e->m_info.m_fBaseY};
      }
    }
    if (t.found) return t;
    for (const auto& n : objects.m_neutralManager.m_lstObjects) {
      if (n->m_bAlive && isExitType(n->m_nType) && isDeadState(n->m_nState)) {
        return Target{true, false, n->m_fX, n->m_info.m_fBaseY};
      }
    }
    return t;
  }

  // One frame of play: fight the nearest enemy from a little way off on its
  // line, else walk to an open exit; when the walk makes no way, a few
  // frames in a random direction get round what stands in it. With
  // fight false it walks into the enemies without firing.
  void playFrame(bool fight = true) {
    const GPlayer& p = sd().m_objectManager.m_player;
    if (!p.m_bAlive || isDeadState(p.m_nState)) {
      step(m_nFrames % 2 == 0 ? keyboard(0, {kKeyR}) : keyboard(0));
      return;
    }
    int pad = 0;
    if (m_nDetour > 0) {
      --m_nDetour;
      pad = m_nDetourPad;
    } else {
      const Target t = chooseTarget();
      if (t.found) {
        const float range = t.enemy && fight ? 110.0f : 4.0f;
        if (t.depth < p.m_info.m_fBaseY - 4.0f) pad |= kPadUp;
        if (t.depth > p.m_info.m_fBaseY + 4.0f) pad |= kPadDown;
        if (t.x > p.m_fX + range) {
          pad |= kPadRight;
        } else if (t.x < p.m_fX - range) {
          pad |= kPadLeft;
        } else if (t.enemy && fight && std::fabs(t.x - p.m_fX) > 8.0f && pad == 0) {
          // Face it before firing.
          pad |= t.x > p.m_fX ? kPadRight : kPadLeft;
        }
        // Down alone is the brake: add a sideways step so that the depth
        // changes.
        if (pad == kPadDown) pad |= t.x > p.m_fX ? kPadRight : kPadLeft;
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
        m_nDetour = 20 + static_cast<int>(m_random() % 30);
        m_nStuck = 0;
      }
    }
    m_fLastX = p.m_fX;
    m_fLastDepth = p.m_info.m_fBaseY;
    if (fight && m_nFrames % 2 == 0) pad |= kPadButton1;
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
  std::mt19937 m_random{20240611u};
};

std::string outputPath(const std::string& name) {
  std::filesystem::create_directories(std::filesystem::path(testing_support::recordingPath(name)).parent_path());
  return testing_support::recordingPath(name);
}

bool onResultScreen(ScriptedPlayer& bot) {
  const GClearScene* clear = bot.sd().getClearScene();
  return bot.scene() == kSceneClear && clear != nullptr && clear->m_nMode == kClearResult;
}

// Plays until the result screen: stage 1's maps as they are joined, and
// the stage boss's map straight from the console where an exit leaves the
// stage before it.
void playToResult(ScriptedPlayer& bot, int limit) {
  for (int i = 0; i < limit && !onResultScreen(bot); ++i) {
    const int map = bot.map();
    if (bot.scene() == kSceneGame && bot.fadeDone() &&
        (map < kStageOneFirstMap || map > kStageOneLastMap)) {
      std::printf("frame %d: the exits left stage 1 on map %d; on to map %d by the console\n", bot.frames(), map,
                  kStageOneBossMap);
      bot.console("coc " + std::to_string(kStageOneBossMap) + " " + std::to_string(kSceneGame));
      bot.waitFor([&] { return bot.map() == kStageOneBossMap && bot.fadeDone(); }, 200);
      continue;
    }
    bot.playFrame();
  }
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
  bot.console("coc " + std::to_string(kStageOneBossMap) + " " + std::to_string(kSceneGame));
  ASSERT_TRUE(bot.waitFor([&] { return bot.map() == kStageOneBossMap && bot.fadeDone(); }, 300));
  // Until the boss is down: the stage-clear countdown starts.
  for (int i = 0; i < 30000 && bot.sd().m_objectManager.m_cntStageClear.isFinished(); ++i) bot.playFrame();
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
  // Enough score for the table, then into the enemies without firing.
  for (int i = 0; i < 40000 && bot.sd().m_game.m_nScore <= kDefaultHighScore; ++i) bot.playFrame();
  ASSERT_GT(bot.sd().m_game.m_nScore, kDefaultHighScore);
  // Each life ends by the console: a death by an enemy may send the game
  // over to that enemy's own map first, which the sample does not hold.
  for (int round = 0; round < 40 && !bot.sd().m_game.m_bGameOver; ++round) {
    bot.console("suicide");
    for (int i = 0; i < 120 && !bot.sd().m_game.m_bGameOver; ++i) bot.playFrame(false);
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
      bot.playFrame(false);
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

}  // namespace
