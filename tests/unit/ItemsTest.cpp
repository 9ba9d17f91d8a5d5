// Items on the sample data's first stage map: the pick-up with its score and
// pop-up, the pull out of the player's walls, the blinking of the last
// seconds, the life timer that stands still while the game does, the view
// culling, and item types outside the table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GDifficulty.h"
#include "GEffect.h"
#include "GItem.h"
#include "GSceneType.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLFloorPhysics.h"

namespace {

using testing_support::reportedTexts;
using testing_support::TestGame;

// Each test starts a fresh game on map 1 of the free-play scene with no enemies, items, neutrals
// or effects, Marine difficulty and a zero score.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneFreePlay);
    sd().setupMap(1, true);
    objects().m_enemyManager.clear();
    objects().m_itemManager.clear();
    objects().m_neutralManager.clear();
    objects().m_effectManager.reset();
    sd().m_game.setDifficulty(kDifficultyMarine);
    sd().m_game.m_nScore = 0;
    // Clearing the recorder after setup means reports and draw calls counted by a test come only
    // from that test, which the empty-boxes check of the pick-up table relies on.
    recorder::clearBoxes();
    recorder::clearCalls();
  }

  GStaticData& sd() { return m_game.hub(); }
  GObjectManager& objects() { return sd().m_objectManager; }
  GItemManager& items() { return objects().m_itemManager; }
  GPlayer& player() { return objects().m_player; }

  // An item whose hit rectangle is centred on the player's, on the
  // player's floor line, so that both pick-up tests pass.
  GItem& itemOnPlayer(int type) {
    // The item starts at the player's position, then is shifted by the gap between the two
    // hit-rectangle centres: a player centre at 500 and an item centre at 490 moves the item 10 to
    // the right.
    GItem& item = *items().create(type, player().m_fX, player().m_fY);
    const QZLRect mine = item.getHitRect();
    const QZLRect theirs = player().getHitRect();
    item.m_fX += (theirs.x + theirs.w / 2.0f) - (mine.x + mine.w / 2.0f);
    item.m_fY += (theirs.y + theirs.h / 2.0f) - (mine.y + mine.h / 2.0f);
    // Sharing the player's floor line gives a depth difference of 0, inside the window the depth
    // table accepts.
    item.m_info.m_fBaseY = player().m_info.m_fBaseY;
    return item;
  }

  std::vector<const GEffect*> effectsOfType(int type) {
    std::vector<const GEffect*> out;
    for (const auto& effect : objects().m_effectManager.m_lstObjects) {
      if (effect->m_nType == type) out.push_back(effect.get());
    }
    return out;
  }

  // Gives -2 for an item without a sequence; otherwise the handle of its current frame's image.
  int imageHandleOf(GItem& item) {
    const QZLSequence* sequence = item.getSequence();
    return sequence == nullptr ? -2 : sd().m_imageSets.getImageHandle(sequence->getCurrentFrame().m_nImageIndex);
  }

  // Whether this draw call showed the item.
  bool drawnBy(GItem& item) {
    const int handle = imageHandleOf(item);
    recorder::clearCalls();
    item.draw();
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      // Argument 4 of drawImageRotated is the image handle, as the expected call in the
      // screen-position test shows.
      if (call.args[4] == handle) return true;
    }
    return false;
  }

  int timesReported(const std::string& part) {
    int count = 0;
    // A text counts once, however often part occurs in it.
    for (const std::string& text : reportedTexts()) count += text.find(part) != std::string::npos;
    return count;
  }

  TestGame m_game;
};

// --- Pick-up and score -------------------------------------------------------

struct ScoreCase {
  // Becomes the test's name suffix through the instantiation's name lambda.
  const char* name;
  int difficulty;
  int type;
  float hp;            // of 130 before the pick-up
  std::int64_t score;  // added to the run's score
  int popUp;           // the number the pop-up shows
};

class ItemScores : public Items, public ::testing::WithParamInterface<ScoreCase> {};

// Each case sets the difficulty and health, picks up one item centred on the player and checks the
// score added, the single pop-up's number and position, and that nothing was reported.
TEST_P(ItemScores, PickUpAddsTheScoreAndShowsItsPopUp) {
  const ScoreCase& c = GetParam();
  sd().m_game.setDifficulty(c.difficulty);
  player().m_fHP = c.hp;
  GItem& item = itemOnPlayer(c.type);
  const float x = item.m_fX;
  const float y = item.m_fY;
  EXPECT_TRUE(items().checkPickUp(item));
  EXPECT_FALSE(item.m_bAlive);
  EXPECT_EQ(sd().m_game.m_nScore, c.score);
  // The tests treat effects of type 4 as score pop-ups; the pop-up sits where the item stood
  // before it was taken.
  const std::vector<const GEffect*> popUps = effectsOfType(4);
  ASSERT_EQ(popUps.size(), 1u);
  EXPECT_EQ(popUps[0]->m_nNumber, c.popUp);
  EXPECT_FLOAT_EQ(popUps[0]->m_fX, x);
  EXPECT_FLOAT_EQ(popUps[0]->m_fY, y);
  EXPECT_TRUE(recorder::boxes().empty());
}

// Heals score 200 below full health and 400 at it, and 129.5 of 130 already counts as full; Novice
// halves 10000 to 5000, Captain gives 120 for a score picture, Master gives 139 and 1399 where
// Marine gives 100 and 1000.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemScores,
    ::testing::Values(ScoreCase{"HealBelowFullHealth", kDifficultyMarine, 0, 100.0f, 200, 200},
                      // Scored before the heal, priced for the pop-up after it.
                      ScoreCase{"HealThatFillsThePlayerUp", kDifficultyMarine, 0, 120.0f, 200, 400},
                      ScoreCase{"HealAtFullHealth", kDifficultyMarine, 0, 130.0f, 400, 400},
                      ScoreCase{"HealJustAboveMaxMinusOne", kDifficultyMarine, 0, 129.5f, 400, 400},
                      ScoreCase{"Gauge1", kDifficultyMarine, 1, 100.0f, 500, 500},
                      ScoreCase{"Gauge2", kDifficultyMarine, 2, 100.0f, 500, 500},
                      ScoreCase{"Power", kDifficultyMarine, 3, 100.0f, 1000, 1000},
                      ScoreCase{"Speed", kDifficultyMarine, 4, 100.0f, 1000, 1000},
                      ScoreCase{"Triple", kDifficultyMarine, 5, 100.0f, 1000, 1000},
                      ScoreCase{"Bit", kDifficultyMarine, 6, 100.0f, 1000, 1000},
                      ScoreCase{"Rocket", kDifficultyMarine, 7, 100.0f, 1000, 1000},
                      ScoreCase{"Airstrike", kDifficultyMarine, 8, 100.0f, 1000, 1000},
                      ScoreCase{"FullHealBelowFullHealth", kDifficultyMarine, 9, 100.0f, 1000, 2000},
                      ScoreCase{"FullHealAtFullHealth", kDifficultyMarine, 9, 130.0f, 2000, 2000},
                      ScoreCase{"Sentry", kDifficultyMarine, 10, 100.0f, 1000, 1000},
                      ScoreCase{"Bonus", kDifficultyMarine, 11, 100.0f, 10000, 10000},
                      ScoreCase{"FirstScorePicture", kDifficultyMarine, 20, 100.0f, 100, 100},
                      ScoreCase{"LastScorePicture", kDifficultyMarine, 31, 100.0f, 100, 100},
                      ScoreCase{"NoviceHalves", kDifficultyNovice, 11, 100.0f, 5000, 5000},
                      ScoreCase{"CaptainScorePicture", kDifficultyCaptain, 25, 100.0f, 120, 120},
                      ScoreCase{"MasterScorePicture", kDifficultyMaster, 20, 100.0f, 139, 139},
                      ScoreCase{"MasterPowerUp", kDifficultyMaster, 3, 100.0f, 1399, 1399},
                      ScoreCase{"GoddessOfWarGauge", kDifficultyGoddessOfWar, 1, 100.0f, 800, 800},
                      ScoreCase{"TheGreatOneScoresLikeMarine", kDifficultyTheGreatOne, 5, 100.0f, 1000, 1000}),
    [](const auto& info) { return info.param.name; });

struct SoundCase {
  const char* name;
  int type;
  int sound;
};

class ItemSounds : public Items, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ItemSounds, PickUpPlaysTheItemsSound) {
  itemOnPlayer(GetParam().type);
  // Running the manager's update with both flags set makes the pick-up happen; sound effects 15 to
  // 25 are then counted, exactly one playing except for the silent bonus, whose -1 matches none.
  items().update(true, true);
  for (int se = 15; se <= 25; ++se) {
    EXPECT_EQ(recorder::soundPlayCount(sd().m_mixer.getSE(se)), se == GetParam().sound ? 1 : 0) << se;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ItemSounds,
                         ::testing::Values(SoundCase{"Heal", 0, 25}, SoundCase{"Gauge1", 1, 16},
                                           SoundCase{"Gauge2", 2, 17}, SoundCase{"Power", 3, 18},
                                           SoundCase{"Speed", 4, 19}, SoundCase{"Triple", 5, 20},
                                           SoundCase{"Bit", 6, 21}, SoundCase{"Rocket", 7, 22},
                                           SoundCase{"Airstrike", 8, 23}, SoundCase{"FullHeal", 9, 25},
                                           SoundCase{"Sentry", 10, 24}, SoundCase{"BonusIsSilent", 11, -1},
                                           SoundCase{"Score", 27, 15}),
                         [](const auto& info) { return info.param.name; });

// Heal adds 20 (50 to 70); after the two gauge items gauge 1 reads 99 from 97 and gauge 2 15 from
// 10; the full heal reaches the maximum.
TEST_F(Items, PickUpsChangeThePlayerAsTheirTableSays) {
  player().m_fHP = 50.0f;
  player().m_fGauge1 = 97.0f;
  player().m_fGauge2 = 10.0f;
  items().checkPickUp(itemOnPlayer(0));
  EXPECT_FLOAT_EQ(player().m_fHP, 70.0f);
  items().checkPickUp(itemOnPlayer(1));
  items().checkPickUp(itemOnPlayer(2));
  EXPECT_FLOAT_EQ(player().m_fGauge1, 99.0f);
  EXPECT_FLOAT_EQ(player().m_fGauge2, 15.0f);
  items().checkPickUp(itemOnPlayer(9));
  EXPECT_FLOAT_EQ(player().m_fHP, player().m_fMaxHP);

  // Starting from shot mode 1, the rocket switches to super mode rocket with shot mode 3.
  player().setShotMode(1);
  items().checkPickUp(itemOnPlayer(7));
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeRocket);
  EXPECT_EQ(player().m_nShotMode, 3);
  // Another power-up ends the rocket: the shot mode goes back to the one
  // used before it.
  items().checkPickUp(itemOnPlayer(5));
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeTriple);
  EXPECT_EQ(player().m_nShotMode, 1);

  const std::size_t enemies = objects().m_enemyManager.m_lstObjects.size();
  // The sentry item spawns one enemy of type 40 at the end of the enemy list.
  items().checkPickUp(itemOnPlayer(10));
  ASSERT_EQ(objects().m_enemyManager.m_lstObjects.size(), enemies + 1);
  EXPECT_EQ(objects().m_enemyManager.m_lstObjects.back()->m_nType, 40);
}

struct DepthCase {
  const char* name;
  float playerBehind;  // the player's floor line minus the item's
  bool picked;
};

class ItemPickUpDepth : public Items, public ::testing::WithParamInterface<DepthCase> {};

// The item and player overlap on screen, yet the pick-up also needs their floor lines close: the
// table accepts the player 5 in front or 31 behind but not 6 in front or 32 behind, and a taken
// score picture adds 100.
TEST_P(ItemPickUpDepth, OverlappingOnTheScreenIsNotEnoughOnTheFloor) {
  GItem& item = itemOnPlayer(20);
  player().m_info.m_fBaseY = item.m_info.m_fBaseY + GetParam().playerBehind;
  ASSERT_TRUE(rectsOverlap(player().getHitRect(), item.getHitRect()));
  EXPECT_EQ(items().checkPickUp(item), GetParam().picked);
  EXPECT_EQ(item.m_bAlive, !GetParam().picked);
  EXPECT_EQ(sd().m_game.m_nScore, GetParam().picked ? 100 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ItemPickUpDepth,
                         ::testing::Values(DepthCase{"OnTheSameLine", 0.0f, true},
                                           DepthCase{"FivePixelsInFront", 5.0f, true},
                                           DepthCase{"SixPixelsInFront", 6.0f, false},
                                           DepthCase{"ThirtyOnePixelsBehind", -31.0f, true},
                                           DepthCase{"ThirtyTwoPixelsBehind", -32.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Items, AnItemBesideThePlayerOnTheScreenIsNotPickedUp) {
  GItem& item = itemOnPlayer(20);
  // Moving right by both hit widths plus 1 puts the centres farther apart than half the widths'
  // sum, so the screen rectangles cannot overlap.
  item.m_fX += item.m_rcHit.w + player().getHitRect().w + 1.0f;
  EXPECT_FALSE(items().checkPickUp(item));
  EXPECT_TRUE(item.m_bAlive);
}

// Neither a dead player nor one in state 17 takes the item: it stays alive and no score or pop-up
// appears.
TEST_F(Items, ADeadPlayerPicksNothingUp) {
  GItem& item = itemOnPlayer(11);
  player().m_bAlive = false;
  EXPECT_FALSE(items().checkPickUp(item));
  player().m_bAlive = true;
  player().setState(17);
  EXPECT_FALSE(items().checkPickUp(item));
  EXPECT_TRUE(item.m_bAlive);
  EXPECT_EQ(sd().m_game.m_nScore, 0);
  EXPECT_TRUE(effectsOfType(4).empty());
}

TEST_F(Items, PickUpHappensAlsoWhileTheWorldDoesNotThinkButNotWhileItStands) {
  GItem& still = itemOnPlayer(20);
  // With the first flag false the item is not picked up; with it true and the second false it is
  // taken and dropped from the list in the same call.
  items().update(false, false);
  EXPECT_EQ(items().m_lstObjects.size(), 1u);
  EXPECT_TRUE(still.m_bAlive);
  items().update(true, false);
  EXPECT_TRUE(items().m_lstObjects.empty());
  EXPECT_EQ(sd().m_game.m_nScore, 100);
}

// --- Pull toward the player --------------------------------------------------

struct PullCase {
  const char* name;
  int chip;
  bool pulled;
};

class ItemPull : public Items, public ::testing::WithParamInterface<PullCase> {};

// The item's floor cell is column 5, row 10; the player stands 60 pixels
// to its left and 80 behind it on the floor.
TEST_P(ItemPull, AnItemInACellThePlayerCannotEnterHeadsForThePlayer) {
  // Puts the chosen chip in the floor cell at row 10, column 5, the cell the item's floor position
  // falls into.
  sd().m_blockManager.m_lpTerrain->rows[10][5] = GetParam().chip;
  GItem& item = *items().create(20, 5 * 32 + 16, 0.0f);
  set3DPosition(item, item.m_info, 5 * 32 + 16, 10 * 32 + 8);
  set3DPosition(player(), player().m_info, item.m_fX - 60.0f, item.m_info.m_fBaseY - 80.0f);
  item.m_fVY = 1.5f;
  // The pull aims at the player's offset (-60, -80), of length 100; scaled to a speed of 5 that is
  // (-3, -4) for pullable chips, and nothing for open ones.
  items().pullToPlayer(item);
  if (GetParam().pulled) {
    EXPECT_NEAR(item.m_fVX, -3.0f, 1e-2);
    EXPECT_NEAR(item.m_info.m_fBaseVY, -4.0f, 1e-2);
  } else {
    EXPECT_FLOAT_EQ(item.m_fVX, 0.0f);
    EXPECT_FLOAT_EQ(item.m_info.m_fBaseVY, 0.0f);
  }
  // The height speed is never touched.
  EXPECT_FLOAT_EQ(item.m_fVY, 1.5f);
}

// Open floor, never drawn floor and the others' barrier leave the item still; walls, the player's
// barrier, front-drawn cells, ledges, slopes and unknown chips such as 99 or -1 pull it.
INSTANTIATE_TEST_SUITE_P(Table, ItemPull,
                         ::testing::Values(PullCase{"OpenFloor", 8, false}, PullCase{"NeverDrawnFloor", 0, false},
                                           PullCase{"Wall", 1, true},
                                           // Open to everyone else, a barrier to the player.
                                           PullCase{"PlayersBarrier", 30, true},
                                           // A barrier to everyone else, open to the player.
                                           PullCase{"OthersBarrier", 31, false},
                                           PullCase{"DrawnInFront", 28, true}, PullCase{"OneWayLedge", 24, true},
                                           PullCase{"Slope", 16, true}, PullCase{"UndefinedChip", 99, true},
                                           PullCase{"NegativeChip", -1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Items, AnItemOnThePlayersBarrierSlidesOutAtFivePixelsAFrameIntoThePlayer) {
  // Column 33 of rows 9 and 10 is a barrier that only the player meets;
  // the player stands just left of it.
  set3DPosition(player(), player().m_info, 1030.0f, 300.0f);
  sd().focusCameraOnPlayer();
  GItem& item = *items().create(20, 0.0f, 0.0f);
  set3DPosition(item, item.m_info, 33 * 32 + 16, 300.0f);
  ASSERT_FALSE(rectsOverlap(player().getHitRect(), item.getHitRect()));
  // The pull sets the speed after the frame's move: it shows from the
  // second frame on.
  ASSERT_TRUE(m_game.frame());
  // After the first frame the item still stands at 1072, the centre of column 33, with a speed of
  // -5 toward the player at 1030 on the same floor line.
  EXPECT_FLOAT_EQ(item.m_fX, 1072.0f);
  EXPECT_NEAR(item.m_fVX, -5.0f, 1e-2);
  EXPECT_NEAR(item.m_info.m_fBaseVY, 0.0f, 1e-3);
  // The fast length of the pull's direction is a little short of 1.
  ASSERT_TRUE(m_game.frame());
  EXPECT_NEAR(item.m_fX, 1067.0f, 0.05);
  ASSERT_TRUE(m_game.frame());
  EXPECT_NEAR(item.m_fX, 1062.0f, 0.05);
  // At most 30 more frames of about 5 pixels each bring the item onto the player, where it is
  // picked up for 100 points.
  for (int frame = 0; frame < 30 && !items().m_lstObjects.empty(); ++frame) ASSERT_TRUE(m_game.frame());
  EXPECT_TRUE(items().m_lstObjects.empty());
  EXPECT_EQ(sd().m_game.m_nScore, 100);
  // The pop-up shows its number in the frame after the pick-up.
  recorder::clearCalls();
  ASSERT_TRUE(m_game.frame());
  bool shown = false;
  for (const recorder::Call& call : recorder::callsNamed("drawText")) {
    // The pop-up is recognised by its text 100 drawn in the colour packed from 255, 255, 80.
    shown = shown || (call.text == "100" && call.args[2] == double(packColor(255, 255, 80)));
  }
  EXPECT_TRUE(shown);
}

TEST_F(Items, AnItemThatLeftTheWallStopsWhereItIs) {
  set3DPosition(player(), player().m_info, 900.0f, 300.0f);
  sd().focusCameraOnPlayer();
  GItem& item = *items().create(20, 0.0f, 0.0f);
  set3DPosition(item, item.m_info, 33 * 32 + 16, 300.0f);
  // With the player at 900 the pull moves the item out of column 33; 30 frames later it is still
  // on the map, at rest.
  ASSERT_TRUE(m_game.frames(30));
  ASSERT_EQ(items().m_lstObjects.size(), 1u);
  // Out of column 33, friction brings it to rest in column 32.
  EXPECT_EQ(static_cast<int>(item.m_fX / 32.0f), 32);
  EXPECT_FLOAT_EQ(item.m_fVX, 0.0f);
}

TEST_F(Items, NoPullWhileTheWorldDoesNotThink) {
  set3DPosition(player(), player().m_info, 900.0f, 300.0f);
  sd().focusCameraOnPlayer();
  GItem& item = *items().create(20, 0.0f, 0.0f);
  set3DPosition(item, item.m_info, 33 * 32 + 16, 300.0f);
  const float startX = item.m_fX;
  // Update with the second flag false: position and speed stay as created, so no pull was applied.
  items().update(true, false);
  EXPECT_FLOAT_EQ(item.m_fX, startX);
  EXPECT_FLOAT_EQ(item.m_fVX, 0.0f);
}

// --- Life, blinking, culling -------------------------------------------------

TEST_F(Items, BlinksThroughItsLast359FramesAndVanishesAfter1200) {
  // Each draw advances the item's life by one frame, so draw number n shows the item at elapsed n.
  GItem& item = *items().create(1, 300.0f, 300.0f);
  std::vector<bool> shown(1201);
  for (int frame = 1; frame <= 1200; ++frame) {
    shown[frame] = drawnBy(item);
    if (frame < 1200) {
      ASSERT_TRUE(item.m_bAlive) << frame;
    }
  }
  // Frames 841 to 1199 are the 359 blinking ones; 841 mod 8 is 1 and 1195 mod 8 is 3, so both are
  // hidden, while 844 and 1196 (mod 8 is 4) are shown.
  for (int frame = 1; frame <= 840; ++frame) ASSERT_TRUE(shown[frame]) << frame;
  // From elapsed 841 on: hidden while elapsed mod 8 is below 4.
  EXPECT_FALSE(shown[841]);
  EXPECT_FALSE(shown[843]);
  EXPECT_TRUE(shown[844]);
  EXPECT_TRUE(shown[847]);
  EXPECT_FALSE(shown[848]);
  EXPECT_FALSE(shown[1195]);
  EXPECT_TRUE(shown[1196]);
  // The last frame is still drawn, and then the item is gone.
  EXPECT_TRUE(shown[1200]);
  // The 1200th draw ends the item's life, and the next update removes it from the list.
  EXPECT_FALSE(item.m_bAlive);
  items().update(false, false);
  EXPECT_TRUE(items().m_lstObjects.empty());
}

// A pointer to a bool member of GGame lets one test set each of the pause, freeze and stop flags
// in turn.
struct StillFlag {
  const char* name;
  bool GGame::*flag;
};

class ItemLifeStandsStill : public Items, public ::testing::WithParamInterface<StillFlag> {};

TEST_P(ItemLifeStandsStill, TheLifeTimerAndTheBlinkWaitWhileTheGameStandsStill) {
  GItem& item = *items().create(1, 300.0f, 300.0f);
  for (int frame = 0; frame < 841; ++frame) item.draw();
  // Elapsed 841 lies in the hidden half of the blink (841 mod 8 is 1).
  ASSERT_EQ(item.m_cntLife.m_nElapsed, 841);
  sd().m_game.*GetParam().flag = true;
  // While the flag is set the timer stays at 841, so every one of the 500 draws falls in the
  // hidden half and the item does not expire.
  for (int frame = 0; frame < 500; ++frame) EXPECT_FALSE(drawnBy(item));
  EXPECT_EQ(item.m_cntLife.m_nElapsed, 841);
  EXPECT_TRUE(item.m_bAlive);
  sd().m_game.*GetParam().flag = false;
  EXPECT_FALSE(drawnBy(item));  // 842
  EXPECT_FALSE(drawnBy(item));  // 843
  EXPECT_TRUE(drawnBy(item));   // 844
}

INSTANTIATE_TEST_SUITE_P(Flags, ItemLifeStandsStill,
                         ::testing::Values(StillFlag{"Pause", &GGame::m_bPause},
                                           StillFlag{"Freeze", &GGame::m_bFreeze},
                                           StillFlag{"Stop", &GGame::m_bStop}),
                         [](const auto& info) { return info.param.name; });

// Type 3 at height 380 lies far from the player on the floor, so it is never taken and only its
// life timer removes it.
TEST_F(Items, TheLifeTimerCountsOnlyFramesInWhichTheGameRuns) {
  // Far from the player on the floor, inside the view.
  GItem& item = *items().create(3, 300.0f, 380.0f);
  ASSERT_TRUE(m_game.frames(600));
  sd().m_game.m_bFreeze = true;
  ASSERT_TRUE(m_game.frames(100));
  sd().m_game.m_bFreeze = false;
  ASSERT_TRUE(m_game.frames(599));
  ASSERT_EQ(items().m_lstObjects.size(), 1u);
  // 600 running frames plus 599 more give 1199; the 100 frozen frames count for nothing.
  EXPECT_EQ(item.m_cntLife.m_nElapsed, 1199);
  // The 1200th running frame ends the life and the following one removes the item; the score stays
  // 0.
  ASSERT_TRUE(m_game.frames(2));
  EXPECT_TRUE(items().m_lstObjects.empty());
  EXPECT_EQ(sd().m_game.m_nScore, 0);
}

TEST_F(Items, TheShadowShowsOnlyWhileTheItemFalls) {
  GItem& item = *items().create(1, 300.0f, 300.0f);
  // The shadow is found by its image handle among the draw calls.
  const int shadow = sd().getImageHandle(-1, 0, 1);
  auto shadowDrawn = [&]() {
    recorder::clearCalls();
    item.draw();
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[4] == shadow) return true;
    }
    return false;
  };
  // A falling speed of 0.99 draws no shadow and 1.0 does, so the shadow shows from a speed of 1
  // on.
  item.m_fVY = 0.99f;
  EXPECT_FALSE(shadowDrawn());
  item.m_fVY = 1.0f;
  EXPECT_TRUE(shadowDrawn());
}

TEST_F(Items, DrawnAtItsScreenPositionWithOpacity250Mirrored) {
  set3DPosition(player(), player().m_info, 900.0f, 300.0f);
  sd().focusCameraOnPlayer();
  // The scroll offsets map world to screen; the player at 900 with the camera on them makes the x
  // offset negative.
  const float offset = sd().getMainScroller()->getWorldRect().x;
  const float offsetY = sd().getMainScroller()->getWorldRect().y;
  ASSERT_LT(offset, 0.0f);
  GItem& item = *items().create(2, 1000.5f, 300.0f);
  item.m_nFacing = 1;
  const int handle = imageHandleOf(item);
  recorder::clearCalls();
  item.draw();
  std::vector<std::string> calls;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "setBlendMode" || call.name == "drawImageRotated") calls.push_back(call.toString());
  }
  // Expected order: switch to alpha blending at 250, draw with the position truncated to int (an
  // offset of -500 gives int(500.5) = 500), then reset to no blending at 255.
  const std::vector<std::string> expected = {
      recorder::Call{"setBlendMode", {double(kBlendAlpha), 250}, ""}.toString(),
      recorder::Call{"drawImageRotated",
                     {double(static_cast<int>(1000.5f + offset)), double(static_cast<int>(item.m_fY + offsetY)), 1.0, 0.0,
                      double(handle), 1.0, 1.0},
                     ""}
          .toString(),
      recorder::Call{"setBlendMode", {double(kBlendNone), 255}, ""}.toString()};
  EXPECT_EQ(calls, expected);
}

TEST_F(Items, AnItemThatLeavesTheViewIsRemovedExceptOnABossMap) {
  const QZLRect view = sd().getViewRect();
  items().create(20, view.x + view.w + 100.0f, 300.0f);
  GItem& edge = *items().create(20, 0.0f, 300.0f);
  // Touching the view's right edge still counts as inside.
  edge.m_fX = view.x + view.w - edge.m_rcHit.x + edge.m_fWidth / 2.0f;
  ASSERT_FLOAT_EQ(edge.getHitRect().x, view.x + view.w);
  // Asking for a map's files makes it the current map.
  sd().m_mapManager.getMapFilePath(10);
  ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), 10);
  items().update(true, true);
  EXPECT_EQ(items().m_lstObjects.size(), 2u);
  // Back on map 1 the item beyond the view is removed, while the one touching the edge stays.
  sd().m_mapManager.getMapFilePath(1);
  items().update(true, true);
  ASSERT_EQ(items().m_lstObjects.size(), 1u);
  EXPECT_EQ(items().m_lstObjects.front().get(), &edge);
}

// --- Types outside the table -------------------------------------------------

TEST_F(Items, AnUnlistedTypeWithAPictureGivesNothingAndIsReportedTwice) {
  // Type 15 has a picture but no table entry: it is taken, yet changes no score, health or sound.
  const float hp = player().m_fHP;
  GItem& item = itemOnPlayer(15);
  EXPECT_TRUE(items().checkPickUp(item));
  EXPECT_EQ(sd().m_game.m_nScore, 0);
  EXPECT_FLOAT_EQ(player().m_fHP, hp);
  for (int se = 0; se < static_cast<int>(sd().m_mixer.m_vecSE.size()); ++se) {
    EXPECT_EQ(recorder::soundPlayCount(sd().m_mixer.getSE(se)), 0) << se;
  }
  // Each report text is expected twice for this single pick-up, and the pop-up still appears with
  // the number 0.
  EXPECT_EQ(timesReported("GItemManager::getScore"), 2);
  EXPECT_EQ(timesReported("that type's operation is not found:15:nItemType"), 2);
  ASSERT_EQ(effectsOfType(4).size(), 1u);
  EXPECT_EQ(effectsOfType(4)[0]->m_nNumber, 0);
}

TEST_F(Items, ATypeWithoutAPictureIsReportedOnceAndDrawsNothing) {
  // Type 40 has no picture: no sequence, a width of 0 and one report from the constructor, which
  // the second item of the same type does not repeat.
  GItem& item = *items().create(40, 300.0f, 300.0f);
  GItem& again = *items().create(40, 320.0f, 300.0f);
  EXPECT_EQ(item.getSequence(), nullptr);
  EXPECT_FLOAT_EQ(item.m_fWidth, 0.0f);
  const std::vector<std::string> texts = reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("GItem::GItem("), std::string::npos);
  EXPECT_NE(texts[0].find("lpSeq is null"), std::string::npos);
  recorder::clearCalls();
  // Five frames of drawing both items issue no draw call and add no report.
  for (int frame = 0; frame < 5; ++frame) {
    item.draw();
    again.draw();
  }
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
  EXPECT_EQ(reportedTexts().size(), 1u);
  // Picked up, it scores nothing and is reported as an unknown type.
  recorder::clearBoxes();
  // Picked up, type 40 adds no score and its unknown-type text is reported twice.
  items().checkPickUp(itemOnPlayer(40));
  EXPECT_EQ(sd().m_game.m_nScore, 0);
  EXPECT_EQ(timesReported("that type's operation is not found:40:nItemType"), 2);
}

TEST_F(Items, ScoreOfEveryUnlistedTypeIsZero) {
  // Types outside the table (15 and 20 to 31 are tested above) score 0, each reported once; the
  // boxes are cleared per type so counts do not add up.
  for (const int type : {-1, 12, 13, 14, 16, 17, 18, 19, 32, 1000}) {
    recorder::clearBoxes();
    EXPECT_EQ(items().getScore(type), 0) << type;
    EXPECT_EQ(timesReported("that type's operation is not found:" + std::to_string(type) + ":nItemType"), 1)
        << type;
  }
}

}  // namespace
