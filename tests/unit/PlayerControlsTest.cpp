// The player steered through the real frame loop with scripted pad bits:
// walking and aiming, the two commands with their windows and the charge
// of the easy difficulties, the grab and the throw, the struggle against a
// hold, the rules of low health, the after-effect trigger and the
// super-mode timer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GEventTexts.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/QZLEventPackManager.h"

namespace {

using testing_support::standStill;
using testing_support::TestGame;

// A fixture map of open floor without objects: columns 1 to 10, rows 3 to 12.
constexpr int kOpenMap = 5;

constexpr int kUp = kPadUp;
constexpr int kDown = kPadDown;
constexpr int kLeft = kPadLeft;
constexpr int kRight = kPadRight;
constexpr int kFire = kPadButton1;       // button 4
constexpr int kShotMode = kPadButton2;   // button 5
constexpr int kCommand = kPadButton3;    // button 6
constexpr int kGiveUp = kPadButton4;     // button 7
constexpr int kGrabButton = kPadButton5; // button 8

// Walking speed of the sample settings (WALK_MAX_SPEED 4.0) plus the floor
// friction that the next physics step takes off again (RESIST 2.0).
constexpr float kWalk = 4.0f + 2.0f;

// Starts the test game on the fixture maps at difficulty 2, where the button sequences work. The
// easy difficulties 0 and 1 use a charged button instead. The player is then placed standing at x
// 170 on a floor at 250, with no pad bits held and no recorded boxes.
class PlayerControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    setDifficulty(2);
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kOpenMap, true);
    standAt(170.0f, 250.0f);
    recorder::setPadBits(0);
    recorder::clearBoxes();
  }

  // Pad bits are set through recorder free functions, so they are cleared here to keep a held bit
  // from carrying into the next test.
  void TearDown() override { recorder::setPadBits(0); }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }

  // The charge counter is passed in so the game sets its limit along with the difficulty.
  // Difficulty 1 gives 100, as a test below checks.
  void setDifficulty(int difficulty) { sd().m_game.setDifficulty(difficulty, &player().m_cntCommandCharge); }

  void standAt(float x, float floorY) { standStill(player(), x, floorY); }

  // One frame with these pad bits held.
  void frame(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
  }
  void frames(int bits, int n) {
    for (int i = 0; i < n; ++i) frame(bits);
  }

  int countShots(int type) {
    int n = 0;
    for (const auto& shot : sd().m_objectManager.m_shotManager.m_lstObjects) {
      if (shot->m_nType == type) ++n;
    }
    return n;
  }

  // Frames with nothing held until the player leaves the state; false when
  // it is still in it after the limit.
  bool waitOut(int state, int limit = 200) {
    // The state is checked before each frame, so a player already out of the state returns true
    // without running a frame.
    for (int i = 0; i < limit; ++i) {
      if (player().m_nState != state) return true;
      frame(0);
    }
    return player().m_nState != state;
  }

  TestGame m_game;
};

// --- Walking and aiming ------------------------------------------------------

struct DirectionCase {
  const char* name;
  int bits;
  int aim;
  float vx;
  float depth;
};

class PlayerDirections : public PlayerControls, public ::testing::WithParamInterface<DirectionCase> {};

// A single frame with a direction held is enough to enter walking, turn the aim and set both
// speeds. Aims run 0 down, 2 left, 4 up and 6 right, with the diagonals between them.
TEST_P(PlayerDirections, HeldDirectionSetsTheAimAndBothWalkingSpeeds) {
  const DirectionCase& c = GetParam();
  frame(c.bits);
  const GPlayer& p = player();
  EXPECT_EQ(p.m_nAim, c.aim);
  EXPECT_FLOAT_EQ(p.m_fVX, c.vx);
  EXPECT_FLOAT_EQ(p.m_info.m_fBaseVY, c.depth);
  EXPECT_EQ(p.m_nState, 1) << "walking";
}

// The two axes are not normalised: a diagonal walk has the full speed on
// each. A pad that reports opposite directions together walks right rather
// than left and up rather than down, with the aim to match.
INSTANTIATE_TEST_SUITE_P(
    Pad, PlayerDirections,
    ::testing::Values(DirectionCase{"Down", kDown, 0, 0.0f, kWalk},
                      DirectionCase{"DownLeft", kDown | kLeft, 1, -kWalk, kWalk},
                      DirectionCase{"Left", kLeft, 2, -kWalk, 0.0f},
                      DirectionCase{"UpLeft", kUp | kLeft, 3, -kWalk, -kWalk},
                      DirectionCase{"Up", kUp, 4, 0.0f, -kWalk},
                      DirectionCase{"UpRight", kUp | kRight, 5, kWalk, -kWalk},
                      DirectionCase{"Right", kRight, 6, kWalk, 0.0f},
                      DirectionCase{"DownRight", kDown | kRight, 7, kWalk, kWalk},
                      DirectionCase{"LeftAndRightTogether", kLeft | kRight, 6, kWalk, 0.0f},
                      DirectionCase{"UpAndDownTogether", kUp | kDown, 4, 0.0f, -kWalk},
                      DirectionCase{"AllFourTogether", kUp | kDown | kLeft | kRight, 5, kWalk, -kWalk}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// Walking shows key 8 plus the aim, and standing shows the bare aim. Five frames at 6 per frame,
// with friction taken off, clear the loose margin of 10.
TEST_F(PlayerControls, WalksRightTurnsLeftAndStopsWhenReleased) {
  const float x0 = player().m_fX;
  frames(kRight, 5);
  const float x1 = player().m_fX;
  EXPECT_GT(x1, x0 + 10.0f);
  EXPECT_EQ(player().m_nAim, 6);
  EXPECT_EQ(player().getSequenceKey(), 8 + 6) << "the walking pose facing right";

  frames(kLeft, 5);
  EXPECT_EQ(player().m_nAim, 2);
  EXPECT_EQ(player().getSequenceKey(), 8 + 2);
  EXPECT_FLOAT_EQ(player().m_fVX, -kWalk);
  EXPECT_LT(player().m_fX, x1);

  // One frame with nothing held returns to standing with zero speed. The aim is left as it was.
  frame(0);
  EXPECT_EQ(player().m_nState, 0) << "standing again";
  EXPECT_FLOAT_EQ(player().m_fVX, 0.0f);
  EXPECT_EQ(player().m_nAim, 2) << "the aim stays where it last pointed";
  EXPECT_EQ(player().getSequenceKey(), 0 + 2);
}

// While fire is held, the aim stays at its previous value, 6 here, while the player walks left.
// Releasing fire lets the aim follow the direction again.
TEST_F(PlayerControls, HoldingFireKeepsTheAimWhileWalking) {
  frame(kFire | kLeft);
  EXPECT_EQ(player().m_nAim, 6);
  EXPECT_FLOAT_EQ(player().m_fVX, -kWalk) << "walks backwards";
  frame(kLeft);
  EXPECT_EQ(player().m_nAim, 2);
}

TEST_F(PlayerControls, NoButtonLiftsThePlayerOffTheFloor) {
  // There is no jump: every button of the pad, one after another, but for
  // the freeze and pause toggles of the frame loop.
  for (int bit = 0; bit < 14; ++bit) {
    if (bit == 11 || bit == 12) continue;
    // Each button is held for three frames, then released for two, before the ground trigger and
    // height speed are checked. A lift that landed again within those frames would pass unseen.
    frames(1 << bit, 3);
    frames(0, 2);
    EXPECT_TRUE(player().m_trigger.get(QZLTriggerIndex::Ground)) << "pad bit " << bit;
    EXPECT_FLOAT_EQ(player().m_fVY, 0.0f) << "pad bit " << bit;
  }
}

TEST_F(PlayerControls, SpeedSuperModeWalksHalfAgainAsFast) {
  player().startSuperMode(kSuperModeSpeed);
  frame(kRight);
  // The speed super mode gives 4.0 × 1.5 = 6.0, plus the 2.0 of friction, for 8.0.
  EXPECT_FLOAT_EQ(player().m_fVX, 4.0f * 1.5f + 2.0f);
}

// --- Commands ---------------------------------------------------------------

TEST_F(PlayerControls, UpDownRightLeftWithinTheWindowPerformsTheCommandAttack) {
  // The four buttons come nine empty frames apart, just inside the ten-frame window. No shot of
  // type 44 may exist until the last button.
  frame(kUp);
  frames(0, 9);
  frame(kDown);
  frames(0, 9);
  frame(kRight);
  EXPECT_EQ(countShots(44), 0);
  frames(0, 9);
  frame(kLeft);

  GPlayer& p = player();
  EXPECT_EQ(p.m_nState, 56);
  EXPECT_EQ(p.getSequenceKey(), 49);
  // Performing the command sets both walking speeds to zero.
  EXPECT_FLOAT_EQ(p.m_fVX, 0.0f) << "the command roots the player";
  EXPECT_FLOAT_EQ(p.m_info.m_fBaseVY, 0.0f);
  // Exactly one type-44 shot must exist, owned by the player and sent in direction 0.
  ASSERT_EQ(countShots(44), 1);
  const GShot& shot = *sd().m_objectManager.m_shotManager.m_lstObjects.back();
  EXPECT_EQ(shot.m_nOwnerID, p.m_nID);
  EXPECT_EQ(shot.m_nDirection, 0);

  // When the pose has played out: standing, with the short invulnerability.
  ASSERT_TRUE(waitOut(56));
  EXPECT_EQ(p.m_nState, 0);
  // After the attack, the damage counter's limit is 5 and it is still running, instead of the 100
  // set by the constructor.
  EXPECT_EQ(p.m_lpDamageCounter->getLimit(), 5);
  EXPECT_FALSE(p.m_lpDamageCounter->isFinished());
}

// The ten empty frames make down too late, so the sequence starts over at down. Down is not its
// first button, so down, right and left leave it at step 0.
TEST_F(PlayerControls, TenFramesBetweenTwoButtonsIsTooLate) {
  frame(kUp);
  frames(0, 10);
  frame(kDown);
  frame(kRight);
  frame(kLeft);
  EXPECT_NE(player().m_nState, 56);
  EXPECT_EQ(countShots(44), 0);
  EXPECT_EQ(player().m_vecCommands[0]->m_nCurrent, 0) << "started over at the late button";
}

TEST_F(PlayerControls, TheSequenceEnteredWhileHoldingFireOrShotModeDoesNothing) {
  // Holding fire or shot mode while entering a sequence advances neither command. Each pass ends
  // with frame(0) so the next pass starts from released buttons.
  for (const int held : {kFire, kShotMode}) {
    for (const int bits : {kUp, kDown, kRight}) frame(held | bits);
    frame(held | kLeft);
    EXPECT_NE(player().m_nState, 56);
    EXPECT_EQ(countShots(44), 0);
    for (const auto& command : player().m_vecCommands) EXPECT_EQ(command->m_nCurrent, 0);
    frame(0);
  }
}

TEST_F(PlayerControls, DownAloneStopsTheCommandAttackAtOnce) {
  for (const int bits : {kUp, kDown, kRight, kLeft}) frame(bits);
  ASSERT_EQ(player().m_nState, 56);
  // The speeds are set by hand so the test can show that pressing down alone during the attack
  // zeroes both speeds without leaving state 56.
  player().m_fVX = 3.0f;
  player().m_info.m_fBaseVY = -2.0f;
  frame(kDown);
  EXPECT_EQ(player().m_nState, 56);
  EXPECT_FLOAT_EQ(player().m_fVX, 0.0f);
  EXPECT_FLOAT_EQ(player().m_info.m_fBaseVY, 0.0f);
}

TEST_F(PlayerControls, GrabThatMeetsNoEnemyEndsWithoutAThrow) {
  // Up, down, left, right is the grab, with pose key 50. With no enemy touched, the enemy type is
  // -1, and the pose ends in standing without any type-32 shot.
  for (const int bits : {kUp, kDown, kLeft, kRight}) frame(bits);
  ASSERT_EQ(player().m_nState, 57);
  EXPECT_EQ(player().getSequenceKey(), 50);
  EXPECT_EQ(player().m_heldEnemy.m_nEnemyType, -1);
  ASSERT_TRUE(waitOut(57));
  EXPECT_EQ(player().m_nState, 0);
  EXPECT_EQ(countShots(32), 0);
}

TEST_F(PlayerControls, GrabbedEnemyIsSwungAndThrownAsAShotCarryingItsLook) {
  for (const int bits : {kUp, kDown, kLeft, kRight}) frame(bits);
  GPlayer& p = player();
  ASSERT_EQ(p.m_nState, 57);
  // What the enemy contact check does when the grab pose touches an enemy.
  p.m_heldEnemy = GThrowInfo{1, 6, 2};

  // Because an enemy is now held, the end of the grab pose leads to state 58 instead of standing.
  ASSERT_TRUE(waitOut(57));
  ASSERT_EQ(p.m_nState, 58);
  EXPECT_EQ(p.getSequenceKey(), 51);
  // The aim still turns while throwing.
  frame(kDown | kLeft);
  EXPECT_EQ(p.m_nAim, 1);

  bool thrown = false;
  // Frames run until a type-32 shot appears. It must carry the player as owner, the aim 1 set
  // during the throw as its direction, and the look values 1, 6 and 2 given to the held enemy.
  for (int i = 0; i < 200 && !thrown; ++i) {
    recorder::setPadBits(0);
    m_game.frame();
    for (const auto& shot : sd().m_objectManager.m_shotManager.m_lstObjects) {
      if (shot->m_nType != 32) continue;
      thrown = true;
      EXPECT_EQ(shot->m_nOwnerID, p.m_nID);
      EXPECT_EQ(shot->m_nDirection, 1);
      ASSERT_NE(shot->m_lpThrowInfo, nullptr);
      EXPECT_EQ(shot->m_lpThrowInfo->m_nObjectType, 1);
      EXPECT_EQ(shot->m_lpThrowInfo->m_nEnemyType, 6);
      EXPECT_EQ(shot->m_lpThrowInfo->m_nVariant, 2);
    }
  }
  ASSERT_TRUE(thrown);
  // After the throw the player stands, one type-18 shot is present, and the damage counter's limit
  // is back to 100.
  EXPECT_EQ(p.m_nState, 0);
  EXPECT_EQ(countShots(18), 1) << "the burst where the player stands";
  EXPECT_EQ(p.m_lpDamageCounter->getLimit(), 100);
}

struct ThrowCase {
  int aim;
  double degrees;
};

class PlayerThrow : public PlayerControls, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(PlayerThrow, ThrownShotFliesAtTwentyAlongTheAim) {
  GPlayer& p = player();
  p.m_nAim = GetParam().aim;
  p.m_heldEnemy = GThrowInfo{1, 9, 0};
  // The state is set directly and its pose finished, so a single processInput call makes the
  // throw. The vx passed in is not checked.
  p.setState(58);
  p.getSequence()->finish();
  float vx = 0.0f;
  p.processInput(vx);

  GShot* thrown = nullptr;
  for (const auto& shot : sd().m_objectManager.m_shotManager.m_lstObjects) {
    if (shot->m_nType == 32) thrown = shot.get();
  }
  ASSERT_NE(thrown, nullptr);
  // The angle is 90 plus 45 times the aim, wrapped at 360. For example, aim 7 gives 405, which
  // wraps to 45. Positive depth speed points down, matching aim 0 at 90 degrees giving a depth
  // speed of +20.
  const double radians = GetParam().degrees * 3.14159265358979 / 180.0;
  EXPECT_NEAR(thrown->m_fVX, 20.0 * std::cos(radians), 1e-3);
  EXPECT_NEAR(thrown->m_info.m_fBaseVY, 20.0 * std::sin(radians), 1e-3);
  EXPECT_FLOAT_EQ(thrown->m_fVY, 0.0f) << "its height speed is left alone";
  EXPECT_EQ(p.m_nState, 0);
}

INSTANTIATE_TEST_SUITE_P(Aims, PlayerThrow,
                         ::testing::Values(ThrowCase{0, 90.0}, ThrowCase{1, 135.0}, ThrowCase{2, 180.0},
                                           ThrowCase{4, 270.0}, ThrowCase{5, 315.0}, ThrowCase{6, 0.0},
                                           ThrowCase{7, 45.0}));

// --- The charge of the easy difficulties --------------------------------------

TEST_F(PlayerControls, EasyCommandIsReadyAfterFiftyFramesOfCharge) {
  setDifficulty(0);
  // The ready marker is finished first, so the test can see it restart when the charge completes.
  QZLSequence* ready = sd().getSequence(0, 29);
  ASSERT_NE(ready, nullptr);
  ready->finish();
  // 48 empty frames plus one frame with the button make 49 frames of charge. The charge completes
  // on the 50th frame, but the button is still held from before, so only a release and a new press
  // perform the command.
  frames(0, 48);
  frame(kCommand);
  EXPECT_EQ(player().m_nState, 0) << "49 frames: not ready yet";
  EXPECT_TRUE(ready->isFinished());
  frame(kCommand);
  EXPECT_EQ(player().m_nState, 0) << "ready now, but the button was not pressed anew";
  EXPECT_TRUE(player().m_cntCommandCharge.isFinished());
  EXPECT_FALSE(ready->isFinished()) << "the ready marker restarts when the charge completes";
  frame(0);
  frame(kCommand);
  EXPECT_EQ(player().m_nState, 56);
  EXPECT_EQ(countShots(44), 1);
  EXPECT_FALSE(player().m_cntCommandCharge.isFinished()) << "the charge starts again";
}

TEST_F(PlayerControls, EasyCommandNeedsNoButtonSequence) {
  setDifficulty(1);
  // At difficulty 1 the charge limit is 100, and entering the button sequence does nothing.
  EXPECT_EQ(player().m_cntCommandCharge.getLimit(), 100);
  for (const int bits : {kUp, kDown, kRight, kLeft}) frame(bits);
  EXPECT_NE(player().m_nState, 56);
  EXPECT_EQ(countShots(44), 0);
}

TEST_F(PlayerControls, EasyCommandGivenWhileWalkingFiresButKeepsWalking) {
  setDifficulty(0);
  player().m_cntCommandCharge.finish();
  // A charged command while walking fires a type-44 shot but keeps the walking state and full
  // speed. This differs from the sequence attack, which roots the player.
  frame(kRight);
  frame(kRight | kCommand);
  EXPECT_EQ(countShots(44), 1);
  EXPECT_EQ(player().m_nState, 1);
  EXPECT_FLOAT_EQ(player().m_fVX, kWalk);
}

TEST_F(PlayerControls, EasyGrabButtonGrabs) {
  setDifficulty(0);
  player().m_cntCommandCharge.finish();
  frame(kGrabButton);
  EXPECT_EQ(player().m_nState, 57);
  EXPECT_EQ(player().m_heldEnemy.m_nEnemyType, -1);
}

// The letter keys of buttons 4 to 8 and their pad bits.
int padBitOfKey(char key) {
  switch (key) {
    case 'Z':
      return kPadButton1;
    case 'X':
      return kPadButton2;
    case 'C':
      return kPadButton3;
    case 'A':
      return kPadButton4;
    case 'S':
      return kPadButton5;
    default:
      return 0;
  }
}

// The one-letter key a text names right before (or after) a phrase.
char keyBefore(const std::string& text, const std::string& phrase) {
  // Returns '?' when the phrase is missing or starts the text. '?' maps to 0 in padBitOfKey, so
  // the ASSERT in the test catches it.
  const std::size_t at = text.find(phrase);
  return at == std::string::npos || at == 0 ? '?' : text[at - 1];
}
char keyAfter(const std::string& text, const std::string& phrase) {
  // Returns '?' when the phrase is missing or nothing follows it. Only the single byte after the
  // phrase is taken as the key.
  const std::size_t at = text.find(phrase);
  return at == std::string::npos || at + phrase.size() >= text.size() ? '?' : text[at + phrase.size()];
}

// The opening's last page and the training talk (pack 1) teach the grab:
// the key each names must be the one that grabs.
TEST_F(PlayerControls, TheTextsThatTeachTheGrabNameTheKeyThatGrabs) {
  // Pack 1's first item must have exactly two lines, Japanese first and English second. The
  // Japanese texts are converted from cp932 before the UTF-8 phrases are searched.
  sd().m_eventPackManager.load("data\\event\\EventPack.txt");
  const auto& packs = sd().m_eventPackManager.getPacks();
  ASSERT_EQ(packs.count(1), 1u);
  const std::vector<std::string>& talk = packs.at(1)->getItems().at(0)->getLines();
  ASSERT_EQ(talk.size(), 2u);
  struct Named {
    const char* where;
    char key;
  };
  const Named named[] = {
      {"opening", keyBefore(cp932ToUtf8(geventtext::kOpeningPages[3][1]), "で掴め")},
      {"pack 1, Japanese", keyBefore(cp932ToUtf8(talk[0]), "で掴み")},
      {"pack 1, English", keyAfter(talk[1], "Grab an enemy with ")},
  };
  for (const Named& text : named) {
    SCOPED_TRACE(text.where);
    ASSERT_NE(padBitOfKey(text.key), 0) << "names no key: " << text.key;
    // Each text starts from a reset player on the same spot, at difficulty 0 with the charge
    // finished. One frame with the named key must then reach state 57. The frame(0) afterwards
    // releases it.
    player().reset();
    standAt(170.0f, 250.0f);
    setDifficulty(0);
    player().m_cntCommandCharge.finish();
    frame(padBitOfKey(text.key));
    EXPECT_EQ(player().m_nState, 57) << text.key << " does not grab";
    frame(0);
  }
}

// Ten idle frames bring the charge to 10. A hundred frames of fire must leave it at 10 and
// unfinished.
TEST_F(PlayerControls, EasyChargeStandsStillWhileFiring) {
  setDifficulty(0);
  frames(0, 10);
  frames(kFire, 100);
  EXPECT_EQ(player().m_cntCommandCharge.m_nElapsed, 10) << "keeps its count";
  EXPECT_FALSE(player().m_cntCommandCharge.isFinished());
}

// --- Held by an enemy -----------------------------------------------------------

class PlayerHeld : public PlayerControls {
 protected:
  // Clears the last hit, sets the attacker type with variant 0 and serial 7, then deals 1 damage.
  // With the attacker types used here (45, 46 and 50), this puts the player into held state 6.
  void grab(int attackerType) {
    GPlayer& p = player();
    p.m_hitInfo = GHitInfo{};
    p.m_hitInfo.m_nAttackerType = attackerType;
    p.m_hitInfo.m_nAttackerVariant = 0;
    p.m_hitInfo.m_nAttackerSerial = 7;
    p.damage(1.0f, nullptr, false, 6);
  }
  int effectsOfType(int type) {
    int n = 0;
    for (const auto& effect : sd().m_objectManager.m_effectManager.m_lstObjects) {
      if (effect->m_nType == type) ++n;
    }
    return n;
  }
};

// Nine press-and-release pairs across the counted buttons leave the player held, with face key 8
// and no effect of type 5. The tenth press knocks the player free into state 3 and adds one type-5
// effect. The face key changes to 1 only once updateFace runs.
TEST_F(PlayerHeld, TenPressesBreakFreeAndTheHoldFaceStaysUntilThen) {
  grab(50);
  GPlayer& p = player();
  ASSERT_EQ(p.m_nState, 6);
  EXPECT_EQ(p.m_nFaceKey, 8);
  const std::vector<int> presses = {kDown, kLeft, kUp, kRight, kFire, kShotMode, kCommand, kDown, kLeft};
  for (const int bits : presses) {
    frame(bits);
    p.updateFace();  // as the status bar does every frame
    frame(0);
    p.updateFace();
  }
  EXPECT_EQ(p.m_nState, 6) << "nine presses";
  EXPECT_EQ(p.m_nFaceKey, 8);
  EXPECT_EQ(effectsOfType(5), 0);
  frame(kUp);
  EXPECT_EQ(p.m_nState, 3) << "knocked free";
  EXPECT_EQ(effectsOfType(5), 1);
  p.updateFace();
  EXPECT_EQ(p.m_nFaceKey, 1);
}

// Twenty frames of right count as one press. Each of the four frames of left plus fire counts two
// new presses, for 1 + 8 = 9. Down plus command then adds two more and breaks free.
TEST_F(PlayerHeld, HoldingAButtonCountsOnceAndTwoNewPressesCountTwice) {
  grab(45);
  frames(kRight, 20);
  EXPECT_EQ(player().m_nState, 6) << "held down, pressed once";
  EXPECT_EQ(player().m_cntHold.m_nElapsed, 1);
  frame(0);
  for (int i = 0; i < 4; ++i) {
    frame(kLeft | kFire);
    frame(0);
  }
  EXPECT_EQ(player().m_nState, 6) << "1 + 8 presses";
  frame(kDown | kCommand);
  EXPECT_EQ(player().m_nState, 3);
}

TEST_F(PlayerHeld, OtherButtonsDoNotCountAndTheHeldPlayerNeitherWalksNorTurns) {
  grab(46);
  // Give-up, grab and buttons 6, 7 and 10 must leave the hold count at 0. A held direction neither
  // turns the aim from 6 nor ends the hold.
  for (const int bits : {kGiveUp, kGrabButton, int{kPadButton6}, int{kPadButton7}, int{kPadButton10}}) {
    frame(bits);
    frame(0);
  }
  EXPECT_EQ(player().m_cntHold.m_nElapsed, 0);
  frame(kLeft);
  EXPECT_EQ(player().m_nAim, 6);
  EXPECT_EQ(player().m_nState, 6);
}

// --- Low health -------------------------------------------------------------------

TEST_F(PlayerControls, LowHealthWalksSlowlyAndDrainsOneHpEveryTenFramesDownToOne) {
  GPlayer& p = player();
  p.setHP(30.0f);
  frame(kRight);
  // At 30 hp the walk speed is 0.2 plus 2.0 of friction, and the pose is the weak walk, 28 plus
  // aim 6.
  EXPECT_FLOAT_EQ(p.m_fVX, 0.2f + 2.0f);
  EXPECT_EQ(p.getSequenceKey(), 28 + 6) << "the weak walk";
  // With 8 frames here after the walking frame, the ninth frame still shows 30 hp, and the tenth
  // drains it to 29.
  frames(0, 8);
  EXPECT_FLOAT_EQ(p.m_fHP, 30.0f);
  frame(0);
  EXPECT_FLOAT_EQ(p.m_fHP, 29.0f) << "tenth frame";
  // From 3 hp, two drains reach 1. Thirty more frames leave it at 1 and the player alive.
  p.setHP(3.0f);
  frames(0, 10);
  EXPECT_FLOAT_EQ(p.m_fHP, 2.0f);
  frames(0, 10);
  EXPECT_FLOAT_EQ(p.m_fHP, 1.0f);
  frames(0, 30);
  EXPECT_FLOAT_EQ(p.m_fHP, 1.0f) << "the drain never kills";
  EXPECT_TRUE(p.m_bAlive);
}

TEST_F(PlayerControls, AtThirtyOneHpNothingOfLowHealthHappens) {
  GPlayer& p = player();
  // At 31 hp, nothing of low health applies: no drain over 30 frames, give-up ignored, and full
  // walking speed.
  p.setHP(31.0f);
  frames(0, 30);
  EXPECT_FLOAT_EQ(p.m_fHP, 31.0f);
  frame(kGiveUp);
  EXPECT_TRUE(p.m_bAlive);
  frame(kRight);
  EXPECT_FLOAT_EQ(p.m_fVX, kWalk);
}

TEST_F(PlayerControls, LowHealthPlayerMayGiveUpWithoutLosingALife) {
  GPlayer& p = player();
  p.setHP(25.0f);
  p.m_hitInfo.m_nAttackerType = 12;
  p.m_hitInfo.m_nShotType = 3;
  sd().m_game.m_nLives = 3;
  const int cry = recorder::soundPlayCount(sd().m_mixer.getSE(32));
  // Giving up at 25 hp kills the player into state 17 and clears all four hit fields to -1, so the
  // dying key is the no-attacker one, 53. Sound 32 plays once. Lives stay at 3 and the game is not
  // over.
  frame(kGiveUp);
  EXPECT_FALSE(p.m_bAlive);
  EXPECT_EQ(p.m_nState, 17);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerType, -1);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerVariant, -1);
  EXPECT_EQ(p.m_hitInfo.m_nShotType, -1);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerSerial, -1);
  EXPECT_EQ(recorder::soundPlayCount(sd().m_mixer.getSE(32)), cry + 1);
  EXPECT_EQ(sd().m_game.m_nLives, 3);
  EXPECT_FALSE(sd().m_game.m_bGameOver);
  EXPECT_EQ(p.getSequenceKey(), 53) << "the dying pose of kind 0";
}

TEST_F(PlayerControls, LowHealthPlayerHasNoCommands) {
  // At 30 hp, the full up, down, right, left sequence must neither start the attack nor fire a
  // type-44 shot.
  player().setHP(30.0f);
  for (const int bits : {kUp, kDown, kRight, kLeft}) frame(bits);
  EXPECT_NE(player().m_nState, 56);
  EXPECT_EQ(countShots(44), 0);
}

// --- The after-effect trigger and the super-mode timer ----------------------------

TEST_F(PlayerControls, SeizingTriggerHealsAndSeizesAStandingPlayer) {
  GPlayer& p = player();
  p.setHP(100.0f);
  // Kind 0 at chance 100 strikes on the twentieth frame, not before. It heals 5 (100 to 105),
  // seizes the player into state 47 with attacker 82 and no shot, and shows face key 14 and pose
  // 48.
  p.m_randomTrigger.start(0);
  p.m_randomTrigger.m_nChance = 100;
  frames(0, 19);
  EXPECT_EQ(p.m_nState, 0);
  frame(0);
  EXPECT_EQ(p.m_nState, 47);
  EXPECT_FLOAT_EQ(p.m_fHP, 105.0f);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerType, 82);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerVariant, 0);
  EXPECT_EQ(p.m_hitInfo.m_nShotType, -1);
  EXPECT_EQ(p.m_nFaceKey, 14);
  EXPECT_EQ(p.getSequenceKey(), 48);
}

TEST_F(PlayerControls, KnockingTriggerKnocksDownWithoutHarmAndStartsItselfAgain) {
  GPlayer& p = player();
  // Kind 1 strikes on the twentieth frame and knocks the player down into state 3 with no loss of
  // health. It then starts itself again: its window is back at 0 and its chance is back at start's
  // 10.
  p.m_randomTrigger.start(1);
  p.m_randomTrigger.m_nChance = 100;
  frames(0, 20);
  EXPECT_EQ(p.m_nState, 3);
  EXPECT_FLOAT_EQ(p.m_fHP, 130.0f);
  EXPECT_EQ(p.m_hitInfo.m_nAttackerType, 63);
  EXPECT_TRUE(p.m_randomTrigger.m_bActive);
  EXPECT_EQ(p.m_randomTrigger.m_cntWindow.m_nElapsed, 0) << "restarted by its own knock-down";
  EXPECT_EQ(p.m_randomTrigger.m_nChance, 10);
}

TEST_F(PlayerControls, TriggerRunsOutWhileItCannotStrike) {
  GPlayer& p = player();
  p.m_hitInfo.m_nAttackerType = 45;
  // The 1-damage hit from attacker 45 holds the player in state 6, where the trigger cannot
  // strike. Its window keeps counting anyway, reaching 25 after 25 frames.
  p.damage(1.0f, nullptr, false, 6);
  p.m_randomTrigger.start(1);
  p.m_randomTrigger.m_nChance = 100;
  frames(0, 25);
  EXPECT_EQ(p.m_nState, 6) << "held: not struck";
  EXPECT_EQ(p.m_randomTrigger.m_cntWindow.m_nElapsed, 25);
}

TEST_F(PlayerControls, SuperModeEndsAfterFourHundredFrames) {
  player().startSuperMode(kSuperModeTriple);
  // After 399 frames the mode is still on, and the 400th frame ends it.
  frames(0, 399);
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeTriple);
  frame(0);
  EXPECT_EQ(player().m_superMode.m_nValue, kSuperModeNone);
}

TEST_F(PlayerControls, SuperModeTimerStandsStillWhilePaused) {
  player().startSuperMode(kSuperModePower);
  frames(0, 10);
  // Setting the freeze flag stops the timer, so it stays at the 10 frames counted before.
  sd().m_game.m_bFreeze = true;
  frames(0, 10);
  EXPECT_EQ(player().m_superMode.m_cntTimer.m_nElapsed, 10);
}

}  // namespace
