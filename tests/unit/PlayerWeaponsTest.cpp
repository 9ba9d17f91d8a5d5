// The player's weapons through the real frame loop with scripted pad bits:
// the four fire slots and their intervals, the shot modes and their button,
// the gauges, the super modes' effect on firing and their end, the states,
// health and maps in which nothing is fired, the shot-mode icon, the rain
// of the airstrike item and the airstrike after a death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLObjectTypes.h"

namespace {

using testing_support::TestGame;

// A fixture map of open floor without objects: columns 1 to 10, rows 3 to 12.
constexpr int kOpenMap = 5;

constexpr int kRight = kPadRight;
constexpr int kFire = kPadButton1;      // button 4
constexpr int kShotMode = kPadButton2;  // button 5

// Sound index fetched from the mixer; its play count is how the tests count shot-mode changes.
constexpr int kShotModeSE = 12;

// Item types that change the weapons.
constexpr int kPowerItem = 3;
constexpr int kSpeedItem = 4;
constexpr int kTripleItem = 5;
constexpr int kRocketItem = 7;
constexpr int kAirstrikeItem = 8;

// The shot types of the weapons.
constexpr int kPellet = 0;
constexpr int kBeam = 1;
constexpr int kOrb = 2;
constexpr int kRocket = 3;
constexpr int kPowerPellet = 7;
constexpr int kPowerOrb = 9;
constexpr int kBeamHead = 21;
constexpr int kPowerBeam = 22;
constexpr int kRainBomb = 20;

// Each test drives the whole game through TestGame: fixture maps, difficulty 2, the game scene and
// the open map, with the player standing at (170, 250) and no pad bits held.
class PlayerWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed start aborts SetUp, so no test runs on a half-built game.
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    // The command-charge counter is handed over so that the difficulty also sets its limit.
    sd().m_game.setDifficulty(2, &player().m_cntCommandCharge);
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kOpenMap, true);
    standAt(170.0f, 250.0f);
    recorder::setPadBits(0);
    recorder::clearBoxes();
    // The enemy hold of a fresh map, and a first frame with fire up, so
    // every test starts with its weapon ready.
    frames(0, 12);
    // Every shot made so far becomes the baseline, so newShots counts only the shots made by the
    // test itself.
    m_nLastShotID = newestShotID();
  }

  void TearDown() override { recorder::setPadBits(0); }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  GShotManager& shots() { return sd().m_objectManager.m_shotManager; }

  // A fresh player standing still on the floor line, facing right.
  void standAt(float x, float floorY) {
    GPlayer& p = player();
    // The reset comes first so that the player is alive, at full HP and in state 0 before it is
    // placed.
    p.reset();
    placeOnGround(p, p.m_info, x, floorY);
    p.m_info.m_fBaseY = floorY;
    p.m_fY = getStandingY(p, p.m_info);
    // With the ground trigger set, the first frame treats the player as standing rather than
    // falling.
    p.m_trigger.set(QZLTriggerIndex::Ground, true);
    p.m_fVX = p.m_fVY = 0.0f;
    p.m_info.m_fBaseVY = 0.0f;
  }

  void frame(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
  }
  void frames(int bits, int n) {
    for (int i = 0; i < n; ++i) frame(bits);
  }

  // Returns -1 when neither list holds a shot.
  std::int32_t newestShotID() {
    std::int32_t newest = -1;
    // The pending list holds shots made this frame that the shot manager has not yet merged into
    // the live list; both lists are scanned.
    for (const auto* list : {&shots().m_lstObjects, &shots().m_lstPending}) {
      for (const auto& shot : *list) newest = std::max(newest, shot->m_nID);
    }
    return newest;
  }

  // Shots of the type made since the last call (serial numbers only grow).
  int newShots(int type) {
    int n = 0;
    for (const auto* list : {&shots().m_lstObjects, &shots().m_lstPending}) {
      for (const auto& shot : *list) {
        if (shot->m_nID > m_nLastShotID && shot->m_nType == type) ++n;
      }
    }
    // The baseline moves past every new shot whatever its type, so a later call over the same
    // frames finds none of them. max keeps the baseline when newestShotID finds no shot and
    // returns -1.
    m_nLastShotID = std::max(m_nLastShotID, newestShotID());
    return n;
  }

  // Holds the bits for n frames; the numbers (from 1) of the frames in
  // which shots of the type were made, once per shot.
  std::vector<int> firingFrames(int bits, int n, int type) {
    // A frame appears once per shot; for example, three pellets in frame 1 give {1, 1, 1}.
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      frame(bits);
      for (int k = newShots(type); k > 0; --k) out.push_back(i);
    }
    return out;
  }

  // No serial filter here: this returns every live and pending shot of the type, old or new.
  std::vector<GShot*> shotsOfType(int type) {
    std::vector<GShot*> out;
    for (const auto* list : {&shots().m_lstObjects, &shots().m_lstPending}) {
      for (const auto& shot : *list) {
        if (shot->m_nType == type) out.push_back(shot.get());
      }
    }
    return out;
  }

  int shotModeSounds() { return recorder::soundPlayCount(sd().m_mixer.getSE(kShotModeSE)); }

  // A frame with fire up in the shot mode: its slot is ready to fire at
  // once. A slot never used since the start of the program is not.
  void arm() { frame(0); }

  TestGame m_game;
  std::int32_t m_nLastShotID = -1;
};

// Every `interval` frames from the first, within n frames.
std::vector<int> everyFrom1(int interval, int n) {
  std::vector<int> out;
  for (int f = 1; f <= n; f += interval) out.push_back(f);
  return out;
}

// --- Fire slots and shot modes -------------------------------------------------

struct WeaponCase {
  const char* name;
  int shotMode;
  int item;  // a power-up taken first, -1 for none
  int shotType;
  int interval;
};

class PlayerWeaponSlots : public PlayerWeapons, public ::testing::WithParamInterface<WeaponCase> {};

// One frame with fire up readies the slot, then fire is held for 41 frames; the shots must come at
// frame 1 and every interval after.
TEST_P(PlayerWeaponSlots, HeldFireShootsAtOnceAndThenEveryIntervalOfItsSlot) {
  const WeaponCase& c = GetParam();
  // The mode is set before the item because the rocket item replaces the shot mode with 3.
  player().setShotMode(c.shotMode);
  if (c.item >= 0) player().pickUpItem(c.item);
  arm();
  EXPECT_EQ(firingFrames(kFire, 41, c.shotType), everyFrom1(c.interval, 41));
}

// Slots 0 to 3 wait 4, 10, 2 and 20 frames; SPEED steps every slot by 2.
INSTANTIATE_TEST_SUITE_P(
    Modes, PlayerWeaponSlots,
    ::testing::Values(WeaponCase{"PelletEveryFourFrames", 0, -1, kPellet, 4},
                      WeaponCase{"BeamEveryTenFrames", 1, -1, kBeam, 10},
                      WeaponCase{"OrbEveryTwoFrames", 2, -1, kOrb, 2},
                      WeaponCase{"RocketEveryTwentyFrames", 0, kRocketItem, kRocket, 20},
                      WeaponCase{"SpeedPelletEveryTwoFrames", 0, kSpeedItem, kPellet, 2},
                      WeaponCase{"SpeedBeamEveryFiveFrames", 1, kSpeedItem, kBeam, 5},
                      WeaponCase{"SpeedOrbEveryFrame", 2, kSpeedItem, kOrb, 1},
                      WeaponCase{"PowerPelletKeepsItsPace", 0, kPowerItem, kPowerPellet, 4},
                      WeaponCase{"PowerOrbKeepsItsPace", 2, kPowerItem, kPowerOrb, 2}),
    [](const auto& info) { return info.param.name; });

// Under the power item, the press frame makes one beam head and no power beam; frames 2 to 10 then
// each make one power beam.
TEST_F(PlayerWeapons, PowerBeamLeavesEveryFrameHeadFirst) {
  player().setShotMode(1);
  player().pickUpItem(kPowerItem);
  arm();
  frame(kFire);
  EXPECT_EQ(newShots(kBeamHead), 1) << "the frame fire is pressed";
  EXPECT_EQ(newShots(kPowerBeam), 0);
  for (int i = 2; i <= 10; ++i) {
    frame(kFire);
    EXPECT_EQ(newShots(kPowerBeam), 1) << "frame " << i;
  }
}

// The pellet's interval of 4 still applies, with three pellets at each trigger: frames 1, 5 and 9.
TEST_F(PlayerWeapons, TripleShootsThreeShotsAtEachTrigger) {
  player().pickUpItem(kTripleItem);
  EXPECT_EQ(firingFrames(kFire, 9, kPellet), (std::vector<int>{1, 1, 1, 5, 5, 5, 9, 9, 9}));
}

// Held for two frames, fire shoots only once. A frame with fire up then lets the next press shoot
// at once.
TEST_F(PlayerWeapons, ReleasingFireReadiesTheWeaponForTheNextPress) {
  EXPECT_EQ(firingFrames(kFire, 2, kPellet), std::vector<int>{1});
  frame(0);
  // Four held frames give only frame 1, since the next shot is due in the fifth.
  EXPECT_EQ(firingFrames(kFire, 4, kPellet), std::vector<int>{1}) << "at once again, then after four frames";
  // Fire is still held, so this single frame is the fifth of the hold and fires.
  EXPECT_EQ(firingFrames(kFire, 1, kPellet), std::vector<int>{1});
}

// Aim 4 fires straight up (vx 0, base vy -20) while the player walks right in state 1.
TEST_F(PlayerWeapons, WalkingPlayerFiresAndKeepsTheAim) {
  player().m_nAim = 4;
  frame(kFire | kRight);
  EXPECT_EQ(player().m_nState, 1);
  EXPECT_EQ(player().m_nAim, 4);
  EXPECT_EQ(newShots(kPellet), 1);
  // The shot flies along the aim (up), whatever way the player walks.
  const std::vector<GShot*> pellets = shotsOfType(kPellet);
  ASSERT_EQ(pellets.size(), 1u);
  EXPECT_NEAR(pellets[0]->m_fVX, 0.0f, 1e-4f);
  EXPECT_NEAR(pellets[0]->m_info.m_fBaseVY, -20.0f, 1e-4f);
  // WALK_MAX_SPEED 4.0 plus RESIST 2.0 of the sample settings.
  EXPECT_FLOAT_EQ(player().m_fVX, 4.0f + 2.0f) << "firing leaves the walking speed as it was";
}

// Each press moves 0 to 1 to 2 to 0, restarts the icon and plays the sound once; the frame with
// the button up between presses lets the next press count.
TEST_F(PlayerWeapons, ShotModeButtonCyclesTheThreeModesOncePerPress) {
  GPlayer& p = player();
  const int before = shotModeSounds();
  const int expected[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    frame(kShotMode);
    EXPECT_EQ(p.m_nShotMode, expected[i]);
    EXPECT_EQ(p.m_nNormalShotMode, expected[i]);
    EXPECT_FALSE(p.m_cntShotModeIcon.isFinished()) << "the icon shows the new mode";
    EXPECT_EQ(shotModeSounds(), before + i + 1);
    frame(0);
  }
  // Held for five frames, the button makes one change, from 1 to 2, and one sound.
  frames(kShotMode, 5);
  EXPECT_EQ(p.m_nShotMode, 2) << "held, the button counts once";
  EXPECT_EQ(shotModeSounds(), before + 5);
}

// The rocket locks the shot mode at 3. The button neither changes it nor touches the normal mode
// 2, and plays no sound.
TEST_F(PlayerWeapons, ShotModeButtonDoesNothingWhileTheRocketIsArmed) {
  GPlayer& p = player();
  p.setShotMode(2);
  p.pickUpItem(kRocketItem);
  ASSERT_EQ(p.m_nShotMode, 3);
  const int before = shotModeSounds();
  frame(kShotMode);
  EXPECT_EQ(p.m_nShotMode, 3);
  EXPECT_EQ(p.m_nNormalShotMode, 2);
  EXPECT_EQ(shotModeSounds(), before);
}

// --- Gauges --------------------------------------------------------------------

struct GaugeCase {
  const char* name;
  int shotMode;
  float gauge;
  int shotType;
  std::vector<int> firing;  // within 12 held frames
  float gaugeAfter;
};

class PlayerGauges : public PlayerWeapons, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(PlayerGauges, ModesOneAndTwoNeedAWholeUnitAndDrainWhileHeld) {
  const GaugeCase& c = GetParam();
  GPlayer& p = player();
  p.setShotMode(c.shotMode);
  // References to the player's members, so the test sets the gauge of the mode directly and checks
  // both gauges afterwards.
  float& gauge = c.shotMode == 1 ? p.m_fGauge1 : p.m_fGauge2;
  float& other = c.shotMode == 1 ? p.m_fGauge2 : p.m_fGauge1;
  gauge = c.gauge;
  other = 10.0f;
  arm();
  EXPECT_EQ(firingFrames(kFire, 12, c.shotType), c.firing);
  EXPECT_FLOAT_EQ(gauge, c.gaugeAfter);
  EXPECT_FLOAT_EQ(other, 10.0f) << "the other gauge is not touched";
}

// 0.03 comes off in every held frame in which the gauge still holds 1.0,
// as the float arithmetic of the gauge gives it.
float drained(float gauge, int frames) {
  for (int i = 0; i < frames; ++i) gauge -= 0.03f;
  return gauge;
}

// For example, the orb at 1.1 goes 1.07, 1.04, 1.01, 0.98 over four frames and fires at frames 1
// and 3. From frame 5 it is below a unit, so it neither fires nor drains.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerGauges,
    ::testing::Values(GaugeCase{"BeamShortOfAUnitFiresNothing", 1, 0.99f, kBeam, {}, 0.99f},
                      GaugeCase{"BeamAtOneFiresOnceAndRunsShort", 1, 1.0f, kBeam, {1}, drained(1.0f, 1)},
                      GaugeCase{"BeamDrainsEachHeldFrame", 1, 10.0f, kBeam, {1, 11}, drained(10.0f, 12)},
                      GaugeCase{"OrbShortOfAUnitFiresNothing", 2, 0.99f, kOrb, {}, 0.99f},
                      GaugeCase{"OrbAtOneFiresOnceAndRunsShort", 2, 1.0f, kOrb, {1}, drained(1.0f, 1)},
                      GaugeCase{"OrbDrainsEachHeldFrame", 2, 10.0f, kOrb, {1, 3, 5, 7, 9, 11}, drained(10.0f, 12)},
                      GaugeCase{"OrbStopsWhenTheGaugeFallsBelowAUnit", 2, 1.1f, kOrb, {1, 3}, drained(1.1f, 4)}),
    [](const auto& info) { return info.param.name; });

// The gauge allows one beam, then stays short. The beam's slot stays at 0 elapsed the whole time,
// so after a refill the beam fires only in the tenth frame.
TEST_F(PlayerWeapons, ShortGaugeHoldsTheSlotWhereItWas) {
  GPlayer& p = player();
  p.setShotMode(1);
  p.m_fGauge1 = 1.0f;
  arm();
  EXPECT_EQ(firingFrames(kFire, 6, kBeam), std::vector<int>{1});
  // Slot 1 belongs to the beam of shot mode 1.
  const QZLCounter& slot = p.m_fireSlots[1].m_cntInterval;
  EXPECT_EQ(slot.m_nElapsed, 0) << "the interval does not run while the gauge is short";
  EXPECT_FALSE(slot.isFinished());
  // Refilled while fire stays held, the beam waits out its whole interval.
  p.m_fGauge1 = 10.0f;
  EXPECT_EQ(firingFrames(kFire, 10, kBeam), std::vector<int>{10});
}

// Ten held frames of pellets, then ten of rockets, still leave both gauges at their full 10.
TEST_F(PlayerWeapons, PelletAndRocketSpendNoGauge) {
  GPlayer& p = player();
  frames(kFire, 10);
  p.pickUpItem(kRocketItem);
  frames(kFire, 10);
  EXPECT_FLOAT_EQ(p.m_fGauge1, 10.0f);
  EXPECT_FLOAT_EQ(p.m_fGauge2, 10.0f);
}

struct SpendCase {
  const char* name;
  int gauge;
  float before;
  float amount;
  bool emptied;
  float after;
};

class PlayerSpendGauge : public PlayerWeapons, public ::testing::WithParamInterface<SpendCase> {};

// spendGauge returns true once the gauge reaches 0 and never goes below 0. Gauge numbers other
// than 1 and 2 change neither gauge and return false.
TEST_P(PlayerSpendGauge, TakesTheAmountAndRestsAtZero) {
  const SpendCase& c = GetParam();
  GPlayer& p = player();
  p.m_fGauge1 = c.before;
  p.m_fGauge2 = c.before;
  EXPECT_EQ(p.spendGauge(c.gauge, c.amount), c.emptied);
  EXPECT_FLOAT_EQ(p.m_fGauge1, c.gauge == 1 ? c.after : c.before);
  EXPECT_FLOAT_EQ(p.m_fGauge2, c.gauge == 2 ? c.after : c.before);
}

// For example, spending 0.03 from 0.02 rests the gauge at 0 and reports it emptied.
INSTANTIATE_TEST_SUITE_P(Table, PlayerSpendGauge,
                         ::testing::Values(SpendCase{"FirstGauge", 1, 5.0f, 2.0f, false, 3.0f},
                                           SpendCase{"SecondGauge", 2, 5.0f, 2.0f, false, 3.0f},
                                           SpendCase{"ExactlyEmptied", 1, 2.0f, 2.0f, true, 0.0f},
                                           SpendCase{"OverdrawnRestsAtZero", 2, 0.02f, 0.03f, true, 0.0f},
                                           SpendCase{"NoGaugeZero", 0, 5.0f, 2.0f, false, 5.0f},
                                           SpendCase{"NoGaugeThree", 3, 5.0f, 2.0f, false, 5.0f}),
                         [](const auto& info) { return info.param.name; });

// --- When nothing is fired -----------------------------------------------------

struct HealthCase {
  const char* name;
  float hp;
  bool fires;
};

class PlayerFiringHealth : public PlayerWeapons, public ::testing::WithParamInterface<HealthCase> {};

// At 30 or 30.9 HP the press fires nothing; at 31 it fires a pellet.
TEST_P(PlayerFiringHealth, OnlyAPlayerAboveThirtyHpFires) {
  player().m_fHP = GetParam().hp;
  // This first call moves the baseline past the shots of SetUp, so only this frame's shot is
  // counted.
  EXPECT_EQ(newShots(kPellet), 0);
  frame(kFire);
  EXPECT_EQ(newShots(kPellet), GetParam().fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerFiringHealth,
                         ::testing::Values(HealthCase{"Thirty", 30.0f, false},
                                           HealthCase{"JustBelowThirtyOne", 30.9f, false},
                                           HealthCase{"ThirtyOne", 31.0f, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerWeapons, WeakPlayerCannotChangeTheShotMode) {
  player().m_fHP = 30.0f;
  frame(kShotMode);
  EXPECT_EQ(player().m_nShotMode, 0);
}

TEST_F(PlayerWeapons, PlayerHeldByAnEnemyNeitherFiresNorChangesTheShotMode) {
  GPlayer& p = player();
  // State 6 is set with the hold counter restarted, so the player is still held after the six
  // frames below.
  p.setState(6);
  p.m_cntHold.reset();
  frames(kFire, 5);
  frame(kFire | kShotMode);
  EXPECT_EQ(p.m_nState, 6);
  EXPECT_EQ(newShots(kPellet), 0);
  EXPECT_EQ(p.m_nShotMode, 0);
}

class PlayerUnarmedMaps : public PlayerWeapons, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerUnarmedMaps, FireAndShotModeButtonsDoNothing) {
  // The sample list is long enough to name the map; only the index counts.
  sd().m_mapManager = QZLMapManager{};
  sd().m_mapManager.load();
  sd().m_mapManager.getMapFilePath(GetParam());
  ASSERT_EQ(sd().m_mapManager.getCurrentMapIndex(), GetParam());
  frames(kFire, 10);
  frame(kFire | kShotMode);
  EXPECT_EQ(newShots(kPellet), 0);
  EXPECT_EQ(player().m_nShotMode, 0);
}

// Maps 80 and 107 to 110 are those in which the weapons do nothing.
INSTANTIATE_TEST_SUITE_P(Maps, PlayerUnarmedMaps, ::testing::Values(80, 107, 108, 109, 110));

TEST_F(PlayerWeapons, NeighboursOfTheUnarmedMapsAreArmed) {
  // Maps on either side of each unarmed index fire normally.
  for (const int map : {79, 81, 106, 111}) {
    sd().m_mapManager = QZLMapManager{};
    sd().m_mapManager.load();
    sd().m_mapManager.getMapFilePath(map);
    // A frame with fire up first readies the slot, so the press below fires at once.
    frame(0);
    frame(kFire);
    EXPECT_EQ(newShots(kPellet), 1) << "map " << map;
  }
}

// --- Super modes ---------------------------------------------------------------

TEST_F(PlayerWeapons, NewSuperModeReplacesTheRunningOneForAFullTime) {
  GPlayer& p = player();
  p.pickUpItem(kPowerItem);
  frames(0, 200);
  p.pickUpItem(kSpeedItem);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeSpeed);
  frames(0, 399);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeSpeed);
  frame(0);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeNone);
  EXPECT_TRUE(p.m_superMode.m_cntTimer.isFinished());
}

// The icon of the rocket's mode is gone after 25 frames. The rocket ends at its 400th frame and
// hands shot mode 2 back, with a new icon, and orbs fire again at frames 1 and 3.
TEST_F(PlayerWeapons, RocketRunsFourHundredFramesThenGivesBackTheShotMode) {
  GPlayer& p = player();
  p.setShotMode(2);
  p.pickUpItem(kRocketItem);
  frames(0, 25);
  EXPECT_TRUE(p.m_cntShotModeIcon.isFinished());
  frames(0, 374);
  EXPECT_EQ(p.m_nShotMode, 3);
  frame(0);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeNone);
  EXPECT_EQ(p.m_nShotMode, 2);
  EXPECT_FALSE(p.m_cntShotModeIcon.isFinished()) << "the icon shows the mode given back";
  EXPECT_EQ(firingFrames(kFire, 3, kOrb), (std::vector<int>{1, 3}));
}

// Speed replaces the rocket and restores mode 1, so beams come at the speed interval of 5: frames
// 1 and 6. No rocket is fired.
TEST_F(PlayerWeapons, AnotherPowerUpDisarmsTheRocket) {
  GPlayer& p = player();
  p.setShotMode(1);
  p.pickUpItem(kRocketItem);
  p.pickUpItem(kSpeedItem);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeSpeed);
  EXPECT_EQ(p.m_nShotMode, 1);
  arm();
  EXPECT_EQ(firingFrames(kFire, 6, kBeam), (std::vector<int>{1, 6}));
  EXPECT_EQ(newShots(kRocket), 0);
}

// Items 1 and 0 start no super mode, so the rocket stays running and mode 3 stays armed.
TEST_F(PlayerWeapons, ARefillOrHealKeepsTheRocketArmed) {
  GPlayer& p = player();
  p.pickUpItem(kRocketItem);
  p.pickUpItem(1);
  p.pickUpItem(0);
  EXPECT_EQ(p.m_superMode.m_nValue, kSuperModeRocket);
  EXPECT_EQ(p.m_nShotMode, 3);
}

// --- The shot-mode icon --------------------------------------------------------

TEST_F(PlayerWeapons, IconOfTheNewShotModeShowsForTwentyFrames) {
  frames(0, 25);  // the icon of the fresh start has gone
  frame(kShotMode);
  const int icon = sd().getImageHandle(-1, 4, 1);
  const int frameIcon = sd().getImageHandle(-1, 0, 5);
  int shown = 0;
  for (int i = 0; i < 30; ++i) {
    recorder::clearCalls();
    frame(0);
    bool iconDrawn = false;
    bool frameDrawn = false;
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[4] == icon) iconDrawn = true;
      if (call.args[4] == frameIcon) frameDrawn = true;
    }
    EXPECT_EQ(iconDrawn, frameDrawn);
    if (iconDrawn) {
      EXPECT_EQ(i, shown) << "in one run from the next frame";
      ++shown;
    }
  }
  EXPECT_EQ(shown, 20);
}

// --- The rain and the airstrike ------------------------------------------------

// The diagonal fall of the bombs: (-1, 2) over the library's length of it,
// 2.2357, times 32; the angle of that velocity.
constexpr float kRainVX = -14.313f;
constexpr float kRainVY = 28.626f;
// The angle of (-14.313, 28.626) is atan2(2, -1) in degrees: 180 - 63.435 = 116.565.
constexpr float kRainAngle = 116.565f;

// Bomb i starts at x = 300 + 100i and y = playerY - 600 - 50i, so bomb 3 is at x 600, 750 above
// the player. Each has gravity, no ground contact and no halo, and belongs to the player.
void expectBombs(const std::vector<GShot*>& bombs, float playerY, float floorLine, std::int32_t owner) {
  ASSERT_EQ(bombs.size(), 10u);
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    const GShot& bomb = *bombs[i];
    const auto n = static_cast<float>(i);
    EXPECT_FLOAT_EQ(bomb.m_fX, 300.0f + 100.0f * n) << i;
    EXPECT_FLOAT_EQ(bomb.m_fY, playerY - 600.0f - 50.0f * n) << i;
    EXPECT_FLOAT_EQ(bomb.m_info.m_fBaseY, floorLine) << i;
    EXPECT_EQ(bomb.m_nOwnerID, owner);
    EXPECT_NEAR(bomb.m_fVX, kRainVX, 2e-3f);
    EXPECT_NEAR(bomb.m_fVY, kRainVY, 2e-3f);
    EXPECT_FLOAT_EQ(bomb.m_info.m_fBaseVY, 0.0f);
    EXPECT_NEAR(bomb.m_fAngle, kRainAngle, 2e-3f);
    EXPECT_NE(bomb.m_nFlags & QZLObjectFlag::Gravity, 0u);
    EXPECT_FALSE(bomb.m_trigger.get(QZLTriggerIndex::Ground));
    EXPECT_EQ(bomb.m_lpHalo, nullptr);
  }
}

TEST_F(PlayerWeapons, AirstrikeItemRainsTenBombsOnAWholePixelFloorLine) {
  GPlayer& p = player();
  p.m_info.m_fBaseY = 250.75f;
  const std::size_t live = shots().m_lstObjects.size();
  p.pickUpItem(kAirstrikeItem);
  EXPECT_EQ(shots().m_lstObjects.size(), live) << "the bombs wait for the shot manager's next pass";
  ASSERT_EQ(shots().m_lstPending.size(), 10u);
  expectBombs(shotsOfType(kRainBomb), p.m_fY, 250.0f, p.m_nID);
}

// A direct call keeps the player's exact floor line of 250.75 for every bomb.
TEST_F(PlayerWeapons, AirstrikeDropsTenBombsOnThePlayersExactFloorLine) {
  GPlayer& p = player();
  p.m_info.m_fBaseY = 250.75f;
  const std::size_t live = shots().m_lstObjects.size();
  p.callAirstrike();
  EXPECT_EQ(shots().m_lstObjects.size(), live);
  ASSERT_EQ(shots().m_lstPending.size(), 10u);
  expectBombs(shotsOfType(kRainBomb), p.m_fY, 250.75f, p.m_nID);
}

// 1000 damage kills the player, and three frames pass with no bombs falling. Holding key R for one
// frame then brings the player back, and the airstrike comes with it.
TEST_F(PlayerWeapons, RespawnAfterADeathCallsTheAirstrike) {
  GPlayer& p = player();
  sd().m_game.m_nLives = 3;
  p.damage(1000.0f, nullptr, true, 3);
  frames(0, 3);
  ASSERT_FALSE(p.m_bAlive);
  EXPECT_TRUE(shotsOfType(kRainBomb).empty());
  recorder::setKeyDown(kKeyR, true);
  frame(0);
  recorder::setKeyDown(kKeyR, false);
  EXPECT_TRUE(p.m_bAlive);
  expectBombs(shotsOfType(kRainBomb), p.m_fY, p.m_info.m_fBaseY, p.m_nID);
}

// The loop runs up to 120 frames, stopping once no bomb is left, and counts the new type-19 shots
// as blasts; all ten bombs must end in one each.
TEST_F(PlayerWeapons, BombsComeDownAsBlastsWhereverThePlayerStands) {
  GPlayer& p = player();
  p.callAirstrike();
  // Above the view the bombs are not culled; each ends on the floor and
  // leaves a blast.
  int blasts = 0;
  for (int i = 0; i < 120 && !shotsOfType(kRainBomb).empty(); ++i) {
    frame(0);
    blasts += newShots(19);
  }
  EXPECT_TRUE(shotsOfType(kRainBomb).empty());
  EXPECT_EQ(blasts, 10);
}

}  // namespace
