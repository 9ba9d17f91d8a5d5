// The enemy attacks: an attack item's timeline frame by frame, the fire
// roll and its chance by type, camp and difficulty, the lead-ins scaled once
// per run, the types that vanish when an item ends, the sample patterns, and
// patterns that must neither crash nor loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GSceneType.h"
#include "GTitleScene.h"
#include "ShotFactory.h"
#include "ShotTestWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::reportedTexts;
using testing_support::ShotWorld;
using testing_support::TestGame;

// Chosen for the timeline tests because each firing makes exactly one shot, so the shot counts
// checked below equal the number of firings.
constexpr int kGrunt = 1;  // fires one shot per firing, whatever the item
// The fire-chance test expects a chance of 100 on this side for ordinary types, so a roll made by
// an enemy on it always passes and the timeline tests do not depend on the random draw.
constexpr int kBossSide = 2;

// What one call of updateAttack did.
struct Step {
  // Holds the return value of updateAttack, which the tests treat as true on the frame the current
  // item finishes its last firing.
  bool ended = false;
  // Read from the pattern after the call. The flags hold for that frame only, so they show the
  // exact frame each wait finished.
  bool startEnded = false;
  bool waitEnded = false;
  // True only when this call made the factory record this enemy as the parent of a firing. When it
  // is false, weapon and volley keep their -1 defaults.
  bool fired = false;
  int weapon = -1;
  int volley = -1;
};

// The frames (from 1) on which something happened over a run of calls.
struct Timeline {
  std::vector<int> ends;
  std::vector<int> startEnds;
  std::vector<int> waitEnds;
  // Keyed by frame, so two firings on one frame would collapse into one entry. The tests rely on
  // at most one firing per frame.
  std::map<int, std::pair<int, int>> firings;  // frame -> (weapon, volley)
};

// A pattern written as the file writes it, for the given type.
std::unique_ptr<QZLAttackInformation> patternOf(const QZLLineList& lines, int type = kGrunt) {
  // The header line must name the same type that is passed in. Otherwise map.at throws
  // std::out_of_range. The clone gives the enemy its own counters, which outlive the temporary map
  // destroyed on return.
  QZLAttackInformationMap map;
  parseAttackInformation(map, lines);
  return map.at(type)->clone();
}

// The first seed whose first draw leaves the remainder asked for.
std::uint32_t seedWithFirstRoll(int remainder) {
  // Counts up from seed 1 and only returns once the remainder matches. A remainder outside what %
  // 100 can give would never return. The generator is left one draw past the chosen seed, so
  // callers reseed before relying on it.
  for (std::uint32_t seed = 1;; ++seed) {
    seedRandom(seed);
    if (nextRandom() % 100 == remainder) return seed;
  }
}

class EnemyAttack : public ShotWorld {
 protected:
  // Leaves only the enemy each test makes in the manager. It also fixes the difficulty at 1 and
  // the seed at 100, so rolls and timelines repeat from run to run.
  void SetUp() override {
    ShotWorld::SetUp();
    enemies().clear();
    sd().m_game.m_nDifficulty = 1;
    seedRandom(100);
  }

  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  ShotFactory& factory() { return sd().m_shotFactory; }

  // The pattern from the given lines replaces whatever attack information create gave the enemy.
  // The side is overwritten so each test picks the fire chance it needs.
  GEnemy& enemy(int type, int side, const QZLLineList& lines) {
    GEnemy* made = enemies().create(type, true, 100.0f, kMiddleY);
    made->m_nSide = side;
    made->m_lpAttackInfo = patternOf(lines, type);
    return *made;
  }

  Step step(GEnemy& e) {
    // Clearing the parent before each call is how a firing is detected. Without the clear, a
    // firing from an earlier frame would still match and be counted again.
    factory().m_lpParent = nullptr;
    Step s;
    s.ended = enemies().updateAttack(e);
    // Some tests drop the pattern on purpose, and then there are no flags to read.
    if (e.m_lpAttackInfo != nullptr) {
      s.startEnded = e.m_lpAttackInfo->m_bStartEnded;
      s.waitEnded = e.m_lpAttackInfo->m_bWaitEnded;
    }
    s.fired = factory().m_lpParent == &e;
    if (s.fired) {
      s.weapon = factory().m_nWeaponType;
      s.volley = factory().m_nIndex;
      // Each firing in these tests is expected to pass direction -1 to the factory.
      EXPECT_EQ(factory().m_nDirection, -1);
    }
    return s;
  }

  // Frames are numbered from 1 on every call. A test that runs in several pieces must add the
  // frames already played to get absolute frames.
  Timeline run(GEnemy& e, int frames) {
    Timeline t;
    for (int frame = 1; frame <= frames; ++frame) {
      const Step s = step(e);
      if (s.ended) t.ends.push_back(frame);
      if (s.startEnded) t.startEnds.push_back(frame);
      if (s.waitEnded) t.waitEnds.push_back(frame);
      if (s.fired) t.firings[frame] = {s.weapon, s.volley};
    }
    return t;
  }
};

using Firings = std::map<int, std::pair<int, int>>;

// ---- The timeline of an item ----

TEST_F(EnemyAttack, AnItemFiresItsSalvosAfterTheirLeadInsAndEndsOnItsLastFiring) {
  // Slot 0 is read as the interval, 1 the firings per salvo, 2 the lead-in and 3 the salvo count:
  // "a,10,3,20,2" means three firings ten frames apart, after a 20-frame lead-in, twice. Each
  // counter takes its first step on the frame the one before finishes. So the start wait ends at
  // 5, the wait runs 5 to 34, the lead-in 34 to 53 and the interval 53 to 62.
  GEnemy& e = enemy(kGrunt, kBossSide,
                    {"[1]", "WaitForStart=5", "WaitForNext=30", "a,10,3,20,2", "b,4,1,0,1", "Order=a,b"});
  const Timeline t = run(e, 34);
  EXPECT_EQ(t.startEnds, std::vector<int>{5});
  EXPECT_EQ(t.waitEnds, std::vector<int>{34}) << "the wait takes its first step on the frame the start wait ends";
  EXPECT_EQ(e.m_lpAttackInfo->getItem(0)->getCounter(2)->m_nElapsed, 1)
      << "the lead-in takes its first step on the frame the wait ends";

  // The second run's frame 1 is absolute frame 35, which is why each of its frames is shifted by
  // 34.
  const Timeline rest = run(e, 131 - 34);
  Firings shifted;
  // After the firing at 82, the second lead-in runs 83 to 102 and its interval 102 to 111. The
  // later firings at 121 and 131 are ten frames apart.
  for (const auto& [frame, fired] : rest.firings) shifted[frame + 34] = fired;
  // Twenty frames of lead-in, then three firings ten frames apart; the
  // second salvo begins with a lead-in of its own.
  EXPECT_EQ(shifted, (Firings{{62, {0, 0}}, {72, {0, 1}}, {82, {0, 2}}, {111, {0, 0}}, {121, {0, 1}}, {131, {0, 2}}}));
  // The item ends on its sixth and last firing, relative frame 97, which is absolute frame 131.
  EXPECT_EQ(rest.ends, std::vector<int>{131 - 34});
  EXPECT_TRUE(rest.waitEnds.empty()) << "the wait runs once per item, not per salvo";
  // Three firings per salvo times two salvos, with one shot per grunt firing, gives six shots.
  EXPECT_EQ(shots().m_lstObjects.size(), 6u);

  // The item is over: the successor is current, the wait and the item's
  // counters start over.
  EXPECT_EQ(e.m_nAttackType, 1);
  // Ending an item resets both the shared wait and each of the item's four counters. A later
  // replay of item a therefore starts from elapsed 0.
  const QZLCounter& wait = e.m_lpAttackInfo->m_cntWaitForNext;
  EXPECT_FALSE(wait.isFinished());
  EXPECT_EQ(wait.m_nElapsed, 0);
  for (int slot = 0; slot < 4; ++slot) {
    const QZLCounter& counter = *e.m_lpAttackInfo->getItem(0)->getCounter(slot);
    EXPECT_FALSE(counter.isFinished()) << slot;
    EXPECT_EQ(counter.m_nElapsed, 0) << slot;
  }

  // Item b: its wait of 30, no lead-in, one firing four frames on; then the
  // ring leads back to a.
  const Timeline b = run(e, 33);
  // The start wait does not run again, so b's wait of 30 takes its first step on frame 1 and ends
  // on 30. The interval of 4 then runs 30 to 33.
  EXPECT_EQ(b.waitEnds, std::vector<int>{30});
  EXPECT_EQ(b.firings, (Firings{{33, {1, 0}}}));
  EXPECT_EQ(b.ends, std::vector<int>{33});
  EXPECT_EQ(e.m_nAttackType, 0);
  EXPECT_TRUE(b.startEnds.empty()) << "the start wait runs once per enemy";
}

// Every limit is 0, so each counter finishes on its first step. Start wait, wait, lead-in and
// interval all end on one call, and the item fires and ends on that same call. Order=a,b
// alternates the weapon 0, 1, 0, 1, while m_nAttackType after frame n is n % 2.
TEST_F(EnemyAttack, CountersOfLimitZeroFinishOnTheirFirstStepSoAnItemCanEndEveryFrame) {
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "a,0,0,0,0", "b,0,0,0,0", "Order=a,b"});
  for (int frame = 1; frame <= 4; ++frame) {
    const Step s = step(e);
    EXPECT_TRUE(s.ended) << frame;
    EXPECT_EQ(s.startEnded, frame == 1) << frame;
    EXPECT_TRUE(s.waitEnded) << frame;
    EXPECT_TRUE(s.fired) << frame;
    EXPECT_EQ(s.weapon, (frame - 1) % 2) << frame;
    EXPECT_EQ(s.volley, 0) << frame;
    EXPECT_EQ(e.m_nAttackType, frame % 2) << frame;
  }
}

// With no Order line, item a leads to itself and b is never played. The wait of 2 reruns before
// each replay, which puts ends and firings on every second frame.
TEST_F(EnemyAttack, AnItemWithoutASuccessorPlaysAgain) {
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "WaitForNext=2", "a,1,1,1,1", "b,1,1,1,1"});
  const Timeline t = run(e, 6);
  EXPECT_EQ(t.ends, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(t.firings, (Firings{{2, {0, 0}}, {4, {0, 0}}, {6, {0, 0}}}));
  EXPECT_EQ(e.m_nAttackType, 0);
}

// ---- The fire roll ----

TEST_F(EnemyAttack, AFailedRollCostsTheItemsFirstFiringOnly) {
  // At difficulty 0 an ordinary enemy on side 1 has a chance of 5. A first draw leaving 5 is not
  // below it, so the roll fails.
  sd().m_game.m_nDifficulty = 0;  // an ordinary enemy's chance is 5 %
  const std::uint32_t seed = seedWithFirstRoll(5);
  seedRandom(seed);
  // Saving the second draw lets the test show later that the whole item consumed only the first
  // draw.
  nextRandom();
  const std::int32_t secondDraw = nextRandom();
  seedRandom(seed);
  // Wait of 3, then a lead-in of 1 and three firings two frames apart. The roll is made when the
  // wait ends on frame 3.
  GEnemy& e = enemy(kGrunt, 1, {"[1]", "WaitForNext=3", "a,2,3,1,1"});
  const Timeline before = run(e, 3);
  EXPECT_EQ(before.waitEnds, std::vector<int>{3});
  EXPECT_FALSE(e.m_bFireAllowed);
  // The failed roll cancels only this firing. The firing counter still advances, so the salvo
  // keeps its count of three.
  const Step skipped = step(e);  // frame 4: the first interval ends
  EXPECT_FALSE(skipped.fired);
  EXPECT_TRUE(e.m_bFireAllowed) << "the next firing goes ahead";
  EXPECT_EQ(e.m_lpAttackInfo->getItem(0)->getCounter(1)->m_nElapsed, 1) << "the lost firing still counts";
  step(e);
  // Five frames into the item, the generator's next draw equals the saved second draw, so no roll
  // was made at the later firings.
  EXPECT_EQ(nextRandom(), secondDraw) << "one draw per item";
  // Reseeding resets only the generator, not the enemy. This run's frames 1 to 3 are frames 6 to 8
  // of the item, with volleys 1 and 2 on 6 and 8.
  seedRandom(seed);
  const Timeline after = run(e, 3);  // frames 6 to 8
  EXPECT_EQ(after.firings, (Firings{{1, {0, 1}}, {3, {0, 2}}}));
  EXPECT_EQ(after.ends, std::vector<int>{3});
  // Only two of the three firings went ahead, so only two shots exist.
  EXPECT_EQ(shots().m_lstObjects.size(), 2u);
}

TEST_F(EnemyAttack, APassedRollRestartsTheAttackFlash) {
  // The boss side makes the roll pass. The wait of 3 ends on the third call, which is when the
  // flash is expected to restart from index 0 and elapsed 0.
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "WaitForNext=3", "a,5,1,5,1"});
  ASSERT_NE(e.m_lpAttackFlash, nullptr);
  ASSERT_TRUE(e.m_lpAttackFlash->isFinished()) << "a new enemy shows no flash";
  run(e, 2);
  EXPECT_TRUE(e.m_lpAttackFlash->isFinished());
  step(e);
  EXPECT_FALSE(e.m_lpAttackFlash->isFinished());
  EXPECT_EQ(e.m_lpAttackFlash->m_nIndex, 0);
  EXPECT_EQ(e.m_lpAttackFlash->m_nElapsed, 0);
  EXPECT_TRUE(e.m_bFireAllowed);
}

// One case of the roll. The draw is forced by seeding, and passes gives the outcome the test
// expects for that type, side and difficulty.
struct RollCase {
  const char* name;
  int draw;  // the first draw modulo 100
  int difficulty;
  int type;
  int side;
  bool passes;
};

// Runs each RollCase through the same steps, with the EnemyAttack fixture's set-up.
class FireRoll : public EnemyAttack, public ::testing::WithParamInterface<RollCase> {};

// The pattern has no wait lines, so the wait ends and the roll happens on the first call.
// Finishing the flash first means a pass shows as a flash that is no longer finished.
TEST_P(FireRoll, TheRollPassesWhenTheDrawIsBelowTheChance) {
  const RollCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  seedRandom(seedWithFirstRoll(c.draw));
  GEnemy& e = enemy(c.type, c.side, {"[" + std::to_string(c.type) + "]", "a,5,1,5,1"});
  e.m_lpAttackFlash->setToEnd();
  const Step s = step(e);
  ASSERT_TRUE(s.waitEnded);
  EXPECT_EQ(e.m_bFireAllowed, c.passes);
  EXPECT_EQ(!e.m_lpAttackFlash->isFinished(), c.passes);
}

// The case names become the test names, so each must be unique and form a valid identifier. The
// thresholds match FireChance: 5 at novice and 10 at difficulty 1, 80 for type 21 at difficulty 0,
// 100 for the boss side and type 6, and 0 for type 68, which not even a draw of 0 is below.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireRoll,
    ::testing::Values(RollCase{"NoviceFourPasses", 4, 0, kGrunt, 1, true},
                      RollCase{"NoviceFiveFails", 5, 0, kGrunt, 1, false},
                      RollCase{"MarineNinePasses", 9, 1, kGrunt, 1, true},
                      RollCase{"MarineTenFails", 10, 1, kGrunt, 1, false},
                      RollCase{"BossPassesOnNovice", 99, 0, kGrunt, kBossSide, true},
                      RollCase{"SpinCannonAlwaysPasses", 99, 0, 6, 1, true},
                      RollCase{"GaleBomberEightyFails", 80, 0, 21, 1, false},
                      RollCase{"GaleBomberSeventyNinePasses", 79, 0, 21, 1, true},
                      RollCase{"BiterNeverPasses", 0, 5, 68, kBossSide, false}),
    [](const auto& info) { return info.param.name; });

// ---- The fire chance ----

struct ChanceCase {
  int difficulty;
  int ordinary;      // 10 x F
  int trooper;       // type 5: 30 x F
  int bomber;        // types 21, 25, 29: F + 80
};

class FireChance : public EnemyAttack, public ::testing::WithParamInterface<ChanceCase> {};

// Sorts types into four groups. The first list gets 100 on every side, the bomber types follow
// their own column on sides 1 and 2, and type 68 gets 0. The last list gets 100 on side 2 but the
// difficulty-scaled value on sides 0, 1 and 3.
TEST_P(FireChance, FollowsTheTypeTheCampAndTheDifficulty) {
  const ChanceCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  for (const int type : {6, 7, 10, 13, 14, 53, 73}) {
    for (const int side : {0, 1, 2, 3}) EXPECT_EQ(enemies().getFireChance(type, side), 100) << type << " " << side;
  }
  for (const int type : {21, 25, 29}) {
    for (const int side : {1, 2}) EXPECT_EQ(enemies().getFireChance(type, side), c.bomber) << type << " " << side;
  }
  EXPECT_EQ(enemies().getFireChance(68, 1), 0);
  EXPECT_EQ(enemies().getFireChance(68, 2), 0);
  EXPECT_EQ(enemies().getFireChance(5, 1), c.trooper);
  EXPECT_EQ(enemies().getFireChance(5, 2), 100);
  for (const int type : {0, 1, 3, 55, 81, 116}) {
    EXPECT_EQ(enemies().getFireChance(type, 2), 100) << type;
    for (const int side : {0, 1, 3}) EXPECT_EQ(enemies().getFireChance(type, side), c.ordinary) << type << " " << side;
  }
}

// Across the rows, the trooper value is three times the ordinary one, and the bomber value is 80
// plus a tenth of the ordinary one with the fraction dropped. For example, difficulty 2 gives 15,
// 45 and 81.
INSTANTIATE_TEST_SUITE_P(Difficulties, FireChance,
                         ::testing::Values(ChanceCase{0, 5, 15, 80}, ChanceCase{1, 10, 30, 81},
                                           ChanceCase{2, 15, 45, 81}, ChanceCase{3, 20, 60, 82},
                                           ChanceCase{4, 40, 120, 84}, ChanceCase{5, 100, 300, 90}));

// ---- The lead-ins by difficulty ----

const QZLLineList kLeadIns = {"[4]",         "WaitForStart=7", "WaitForNext=9", "a,3,2,20,1", "b,3,2,6,1",
                              "c,3,2,1,1",   "d,3,2,12,1",     "e,3,2,-5,1",    "f,3,2,0,1",  "Order=a,b,c"};

// Holds the working lead-ins expected for items a to f at one difficulty.
struct LeadInCase {
  int difficulty;
  std::vector<int> values;  // of a to f: 20, 6, 1, 12, -5, 0 in the file
};

// Both maps read from the same lines, as the manager reads the file twice.
class LeadInWorld : public EnemyAttack {
 protected:
  // Fills the working map and the base map from the same lines. This lets applyDifficulty rebuild
  // the working values from the unscaled copy.
  void SetUp() override {
    EnemyAttack::SetUp();
    enemies().m_mapAttackInfo.clear();
    enemies().m_mapAttackInfoBase.clear();
    parseAttackInformation(enemies().m_mapAttackInfo, kLeadIns);
    parseAttackInformation(enemies().m_mapAttackInfoBase, kLeadIns);
  }
};

class LeadIns : public LeadInWorld, public ::testing::WithParamInterface<LeadInCase> {};

TEST_P(LeadIns, AreTheFilesDividedByTheDifficultysDivisorAndTruncated) {
  const LeadInCase& c = GetParam();
  sd().m_game.m_nDifficulty = c.difficulty;
  // Twice: the second call starts again from the file's values.
  enemies().applyDifficulty();
  enemies().applyDifficulty();
  const QZLAttackInformation& working = *enemies().m_mapAttackInfo.at(4);
  const QZLAttackInformation& base = *enemies().m_mapAttackInfoBase.at(4);
  // These are the unscaled lead-ins of items a to f, which the base map must still hold after
  // scaling.
  const std::vector<int> file = {20, 6, 1, 12, -5, 0};
  ASSERT_EQ(working.getItemCount(), 6);
  for (int i = 0; i < 6; ++i) {
    QZLAttackItem& item = *working.getItem(i);
    EXPECT_EQ(item.getValue(2), c.values[i]) << "item " << i;
    // A negative working value still gives a counter limit of 0, as with item e's -5.
    EXPECT_EQ(item.getCounter(2)->getLimit(), std::max(c.values[i], 0)) << "item " << i;
    EXPECT_EQ(item.getValue(0), 3);
    EXPECT_EQ(item.getValue(1), 2);
    EXPECT_EQ(item.getValue(3), 1);
    EXPECT_EQ(base.getItem(i)->getValue(2), file[i]) << "the file's values are kept";
  }
  // Only the lead-in slot scales. Both waits and the other three slots keep the file's values.
  EXPECT_EQ(working.m_cntWaitForStart.getLimit(), 7);
  EXPECT_EQ(working.m_cntWaitForNext.getLimit(), 9);
  // Item c ends Order=a,b,c, so it leads back to item 0.
  EXPECT_EQ(working.getItem(2)->m_nNext, 0);
}

// Difficulty 1 keeps the file's values and difficulty 0 doubles them. The others scale down and
// truncate toward zero: at 2, 6 becomes 4 and -5 becomes -4; at 5, 6 becomes 3 and -5 becomes -2.
INSTANTIATE_TEST_SUITE_P(Difficulties, LeadIns,
                         ::testing::Values(LeadInCase{0, {40, 12, 2, 24, -10, 0}}, LeadInCase{1, {20, 6, 1, 12, -5, 0}},
                                           LeadInCase{2, {16, 4, 0, 9, -4, 0}}, LeadInCase{3, {14, 4, 0, 8, -3, 0}},
                                           LeadInCase{4, {12, 3, 0, 7, -3, 0}}, LeadInCase{5, {10, 3, 0, 6, -2, 0}}));

// The enemy made before the second rescale keeps a limit of 20 after it. Only enemies created
// after the rescale take the new value of 10.
TEST_F(LeadInWorld, EnemiesAliveKeepTheLeadInsTheyWereMadeWith) {
  sd().m_game.m_nDifficulty = 1;
  enemies().applyDifficulty();
  GEnemy* before = enemies().create(4, true, 100.0f, kMiddleY);
  sd().m_game.m_nDifficulty = 5;
  enemies().applyDifficulty();
  GEnemy* after = enemies().create(4, true, 100.0f, kMiddleY);
  ASSERT_NE(before->m_lpAttackInfo, nullptr);
  ASSERT_NE(after->m_lpAttackInfo, nullptr);
  EXPECT_EQ(before->m_lpAttackInfo->getItem(0)->getCounter(2)->getLimit(), 20);
  EXPECT_EQ(after->m_lpAttackInfo->getItem(0)->getCounter(2)->getLimit(), 10);
}

// The base copy of type 4 has one item, so at difficulty 5 only item 0 is rescaled, from 20 to 10.
// Item 1 keeps 6, and type 9, which only the base copy has, is never added to the working map.
TEST_F(LeadInWorld, AWorkingPatternWithoutItsCounterpartIsLeftAlone) {
  enemies().m_mapAttackInfoBase.clear();
  parseAttackInformation(enemies().m_mapAttackInfoBase, {"[4]", "a,3,2,20,1", "[9]", "a,3,2,20,1"});
  sd().m_game.m_nDifficulty = 5;
  enemies().applyDifficulty();
  const QZLAttackInformation& working = *enemies().m_mapAttackInfo.at(4);
  EXPECT_EQ(working.getItem(0)->getValue(2), 10);
  EXPECT_EQ(working.getItem(1)->getValue(2), 6) << "no item 1 in the file's copy";
  EXPECT_EQ(enemies().m_mapAttackInfo.count(9), 0u);
}

// ---- Once per run ----

class RunStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // Uses the full game start and a real title scene, so scaling happens through the path a
    // player takes.
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneTitle);
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  // The working lead-in of the sample grunt's first item (20 in the file).
  int gruntLeadIn() { return enemies().findAttackInformation(kGrunt)->getItem(0)->getCounter(2)->getLimit(); }
  // Drives the title's choice through pad input: one frame with button 1 held, then one frame with
  // it released.
  void decide(int item) {
    dynamic_cast<GTitleScene*>(sd().m_sceneManager.getScene(kSceneTitle))->m_nCursor = item;
    recorder::setPadBits(kPadButton1);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frame();
  }

  TestGame m_game;
};

// Choosing start at difficulty 5 turns the grunt's 20 into 10. Later map set-ups under another
// difficulty leave both the pattern and the type-5 enemies they place at 10.
TEST_F(RunStart, LeadInsAreScaledWhenARunStartsAndNotWhenAMapIsSetUp) {
  sd().m_game.m_nDifficulty = 5;
  ASSERT_EQ(gruntLeadIn(), 20) << "the file's value until a run starts";
  decide(kItemStart);
  EXPECT_EQ(gruntLeadIn(), 10);
  // Nothing but the title changes the difficulty; were it changed, the
  // map set-ups of the run would still not rescale.
  sd().m_game.m_nDifficulty = 0;
  sd().m_sceneManager.changeScene(kSceneGame);
  sd().setupMap(1, true);
  sd().setupMap(2, true);
  EXPECT_EQ(gruntLeadIn(), 10);
  int placed = 0;
  for (const auto& e : enemies().m_lstObjects) {
    if (e->m_nType != 5 || e->m_lpAttackInfo == nullptr) continue;
    ++placed;
    EXPECT_EQ(e->m_lpAttackInfo->getItem(0)->getCounter(2)->getLimit(), 10);
  }
  EXPECT_GT(placed, 0) << "map 2 places type-5 enemies";
}

// Two resets at difficulty 5 still give 10 rather than 5. A reset at difficulty 0 then gives 40,
// doubled from the file's 20 rather than from the current 10.
TEST_F(RunStart, EachNewRunScalesFromTheFilesValues) {
  sd().m_game.m_nDifficulty = 5;
  resetRunState();
  resetRunState();
  EXPECT_EQ(gruntLeadIn(), 10);
  sd().m_game.m_nDifficulty = 0;
  resetRunState();
  EXPECT_EQ(gruntLeadIn(), 40);
}

// ---- Types that vanish when an item ends ----

class VanishingTypes : public EnemyAttack, public ::testing::WithParamInterface<int> {};

// "a,0,1,3,1" is a lead-in of 3 and one firing. With no waits, the item ends on the third
// algorithm call, and these types must be gone on exactly that call.
TEST_P(VanishingTypes, LeaveOnTheFrameTheirItemEnds) {
  const int type = GetParam();
  GEnemy& e = enemy(type, 1, {"[" + std::to_string(type) + "]", "a,0,1,3,1"});
  e.m_trigger.set(QZLTriggerIndex::Ground, true);  // type 113 attacks only on the ground
  enemies().algorithm(e);
  enemies().algorithm(e);
  EXPECT_TRUE(e.m_bAlive);
  enemies().algorithm(e);
  EXPECT_FALSE(e.m_bAlive);
}

INSTANTIATE_TEST_SUITE_P(Types, VanishingTypes, ::testing::Values(112, 113, 114, 115, 116));

// Nine calls end the same item three times, and an ordinary grunt stays alive throughout.
TEST_F(EnemyAttack, AnOrdinaryEnemyStaysWhenItsItemEnds) {
  GEnemy& e = enemy(kGrunt, 1, {"[1]", "a,0,1,3,1"});
  for (int frame = 0; frame < 9; ++frame) enemies().algorithm(e);
  EXPECT_TRUE(e.m_bAlive);
}

// ---- Bad patterns ----

TEST_F(EnemyAttack, AnEnemyWithoutAttackInformationNeverAttacks) {
  // Covers two kinds of empty pattern: no attack information at all, and attack information with
  // no items. Neither may report an end, fire a shot or report an error.
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "a,0,0,0,0"});
  e.m_lpAttackInfo.reset();
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(step(e).ended);
  e.m_lpAttackInfo = std::make_unique<QZLAttackInformation>();
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(step(e).ended) << "a pattern without items";
  EXPECT_TRUE(shots().m_lstObjects.empty());
  EXPECT_TRUE(reportedTexts().empty());
}

// Item 2 is one past the two items, and -1 and 99 are out of range too. On each, updateAttack
// steps nothing, not even the start wait. The flags forced true before the call come back false,
// so each call clears them first.
TEST_F(EnemyAttack, ACurrentItemThePatternLacksStepsNothingUntilARealOneIsNamed) {
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "WaitForStart=2", "a,0,0,0,0", "b,0,0,0,0", "Order=a,b"});
  for (const int item : {2, -1, 99}) {
    e.m_nAttackType = item;
    e.m_lpAttackInfo->m_bStartEnded = true;
    e.m_lpAttackInfo->m_bWaitEnded = true;
    const Step s = step(e);
    EXPECT_FALSE(s.ended) << item;
    EXPECT_FALSE(s.fired) << item;
    EXPECT_FALSE(s.startEnded) << "the flags hold for one frame only";
    EXPECT_FALSE(s.waitEnded);
    EXPECT_EQ(e.m_lpAttackInfo->m_cntWaitForStart.m_nElapsed, 0) << item;
    EXPECT_EQ(e.m_nAttackType, item);
  }
  // On item b, the start wait of 2 ends on the second call. Since every limit of b is 0, b fires
  // weapon 1 and ends on that same call, and the order leads back to item 0.
  e.m_nAttackType = 1;
  EXPECT_FALSE(step(e).ended);
  const Step s = step(e);
  EXPECT_TRUE(s.startEnded);
  EXPECT_EQ(s.weapon, 1);
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(e.m_nAttackType, 0);
}

// The unknown name is reported when the pattern is parsed. After that, a still leads to itself, so
// every frame ends a and fires weapon 0.
TEST_F(EnemyAttack, AnOrderNamingAMissingItemLeavesTheItemBeforeItToRepeat) {
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "a,0,0,0,0", "b,0,0,0,0", "Order=a,zzz"});
  const std::vector<std::string> reports = reportedTexts();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), "[zzz] not found");
  const Timeline t = run(e, 5);
  EXPECT_EQ(t.ends.size(), 5u);
  for (const auto& [frame, fired] : t.firings) EXPECT_EQ(fired.first, 0) << frame;
  EXPECT_EQ(e.m_nAttackType, 0);
}

// A successor of 7, with only one item, is still taken as the current item. From then on the enemy
// behaves as in the out-of-range cases and never fires.
TEST_F(EnemyAttack, ASuccessorBeyondTheItemsBecomesCurrentAndThePatternRests) {
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "a,0,0,0,0"});
  e.m_lpAttackInfo->getItem(0)->m_nNext = 7;
  EXPECT_TRUE(step(e).ended);
  EXPECT_EQ(e.m_nAttackType, 7);
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(step(e).fired);
}

// With every limit 0, item a ends on every call. One end per frame over 1000 frames, with the item
// staying 0, shows that a call never follows the chain further within the same frame.
TEST_F(EnemyAttack, ALoopingChainEndsAtMostOneItemPerFrame) {
  // Order a,b,a links b back to a and a to itself.
  GEnemy& e = enemy(kGrunt, kBossSide, {"[1]", "a,0,0,0,0", "b,0,0,0,0", "c,0,0,0,0", "Order=a,b,a"});
  EXPECT_EQ(e.m_lpAttackInfo->getItem(0)->m_nNext, 0);
  EXPECT_EQ(e.m_lpAttackInfo->getItem(1)->m_nNext, 0);
  int ends = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    const Step s = step(e);
    ends += s.ended ? 1 : 0;
    ASSERT_EQ(e.m_nAttackType, 0) << frame;
  }
  EXPECT_EQ(ends, 1000);
  EXPECT_EQ(shots().m_lstObjects.size(), 1000u);
}

// ---- The sample patterns ----

TEST_F(EnemyAttack, EverySampleItemAnEnemyReachesFiresAShotTypeItHas) {
  // Collects, for each type, the items reachable from item 0 by following m_nNext. The walk stops
  // when an index falls out of range or set::insert reports a repeat, so a cycle ends it.
  std::vector<std::pair<int, std::set<int>>> chains;
  for (const auto& [type, info] : enemies().m_mapAttackInfo) {
    // The frog and the biter time their own moves by their waits and never
    // take the attack step.
    if (type == 52 || type == 68 || info->getItemCount() == 0) continue;
    std::set<int> reached;
    for (int item = 0; item >= 0 && item < info->getItemCount() && reached.insert(item).second;) {
      item = info->getItem(item)->m_nNext;
    }
    chains.emplace_back(type, reached);
  }
  // Clearing the report boxes before and after each firing ties any report to the single type and
  // item just fired.
  recorder::clearBoxes();
  for (const auto& [type, items] : chains) {
    for (const int item : items) {
      enemies().clear();
      GEnemy* parent = enemies().create(type, true, 100.0f, kMiddleY);
      // Each reachable item is fired once from a fresh enemy of its type. Any report text then
      // fails the test with that type and item.
      factory().createShots(parent, item, -1, 0);
      for (const std::string& text : reportedTexts()) {
        ADD_FAILURE() << "type " << type << " item " << item << ": " << text;
      }
      recorder::clearBoxes();
    }
  }
}

TEST_F(EnemyAttack, SamplePatternsHoldTheItemsTheirTypesHave) {
  // The doppel's items 0 to 10 fire; an item 11 would have no shot of its
  // own, so the ring never leads to it (an unplayed one may stand there).
  const QZLAttackInformation* doppel = enemies().findAttackInformation(81);
  ASSERT_NE(doppel, nullptr);
  ASSERT_GE(doppel->getItemCount(), 11);
  for (int item = 0; item <= 10; ++item) {
    const int next = doppel->getItem(item)->m_nNext;
    EXPECT_TRUE(next >= 0 && next <= 10) << "item " << item << " leads to " << next;
  }
  ASSERT_NE(enemies().findAttackInformation(52), nullptr);
  EXPECT_EQ(enemies().findAttackInformation(52)->getItemCount(), 0) << "the frog keeps only its waits";
  // Type 103 has no pattern at all.
  EXPECT_EQ(enemies().findAttackInformation(103), nullptr);
  // The types the sample maps place that take the attack step fire.
  for (const int type : {1, 3, 5, 6, 7, 10, 11, 12, 13, 17, 20, 31, 38, 39, 42, 53, 55, 64, 67}) {
    const QZLAttackInformation* info = enemies().findAttackInformation(type);
    ASSERT_NE(info, nullptr) << type;
    EXPECT_GT(info->getItemCount(), 0) << type;
  }
}

}  // namespace
