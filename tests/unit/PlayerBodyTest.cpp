// The player's body: what it is built with, the table from state, aim and
// health to sprite key, and the restart of the pose when the state changes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GPlayer.h"
#include "GSuperMode.h"
#include "qzllib/QZLObjectTypes.h"
#include "qzllib/QZLSprite.h"

namespace {

// Builds the player with no setup at all, so every value here comes from the constructor alone.
// The ASSERT on the damage counter stops the test before that pointer is dereferenced if it was
// not created. The hit box is 19 by 37, placed 23 and 13 into the 64 by 64 frame.
TEST(PlayerBody, ConstructorGivesTheBodyItsSizeHitBoxLifeAndFlags) {
  GPlayer player;
  EXPECT_EQ(player.m_fWidth, 64.0f);
  EXPECT_EQ(player.m_fHeight, 64.0f);
  EXPECT_EQ(player.m_rcHit.x, 23.0f);
  EXPECT_EQ(player.m_rcHit.y, 13.0f);
  EXPECT_EQ(player.m_rcHit.w, 19.0f);
  EXPECT_EQ(player.m_rcHit.h, 37.0f);
  EXPECT_EQ(player.m_fHP, 130.0f);
  EXPECT_EQ(player.m_fMaxHP, 130.0f);
  EXPECT_EQ(player.m_nFlags, std::uint32_t{QZLObjectFlag::Gravity | QZLObjectFlag::Terrain | QZLObjectFlag::HitToEnemy});
  EXPECT_EQ(player.getObjectType(), QZLObjectType::PLAYER);
  EXPECT_FALSE(player.m_trigger.get(QZLTriggerIndex::Ground));
  ASSERT_NE(player.m_lpDamageCounter, nullptr);
  EXPECT_EQ(player.m_lpDamageCounter->getLimit(), 100);
}

// Checks the start value of the remaining members. The two pointers checked against null are
// expected to be created later by initialize, not by the constructor.
TEST(PlayerBody, ConstructorGivesEveryMemberItsStartValue) {
  GPlayer player;
  EXPECT_EQ(player.m_info.m_fBaseY, 0.0f);
  EXPECT_EQ(player.m_info.m_fBaseVY, 0.0f);
  EXPECT_EQ(player.m_superMode.m_nValue, kSuperModeNone);
  EXPECT_EQ(player.m_superMode.m_cntTimer.getLimit(), 400);
  EXPECT_EQ(player.m_nNormalShotMode, 0);
  EXPECT_EQ(player.m_hitInfo.m_nAttackerType, -1);
  EXPECT_EQ(player.m_hitInfo.m_nAttackerVariant, -1);
  EXPECT_EQ(player.m_hitInfo.m_nShotType, -1);
  EXPECT_EQ(player.m_hitInfo.m_nAttackerSerial, -1);
  EXPECT_EQ(player.m_options[0].m_nType, 0);
  EXPECT_FALSE(player.m_bTalkPrompt);
  EXPECT_EQ(player.m_cntHold.getLimit(), 10);
  // The hold counter starts finished while the low-health counter starts unfinished. The controls
  // tests depend on this: the first drain at low health comes on the tenth frame, not the first.
  EXPECT_TRUE(player.m_cntHold.isFinished());
  EXPECT_EQ(player.m_cntLowHealth.getLimit(), 10);
  EXPECT_FALSE(player.m_cntLowHealth.isFinished());
  ASSERT_EQ(player.m_vecCommands.size(), 2u);
  // The two sequences differ only in the order of their last two buttons. Read with the controls
  // tests, kind 0 is the up, down, right, left entry that leads to state 56, and kind 1 is the up,
  // down, left, right entry that leads to the grab, state 57.
  const std::vector<int> buttons[2] = {{0, 1, 3, 2}, {0, 1, 2, 3}};
  for (int kind = 0; kind < 2; ++kind) {
    // The index is cast because kind is an int and the vector is indexed by size_t.
    const GCommandSequence& command = *player.m_vecCommands[static_cast<std::size_t>(kind)];
    ASSERT_EQ(command.m_vecSteps.size(), 4u);
    EXPECT_EQ(command.m_nCurrent, 0);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(command.m_vecSteps[i]->m_nButton, buttons[kind][i]) << "kind " << kind << " step " << i;
      EXPECT_EQ(command.m_vecSteps[i]->m_cntWindow.getLimit(), 10);
    }
  }
  EXPECT_FALSE(player.m_randomTrigger.m_bActive);
  EXPECT_EQ(player.m_randomTrigger.m_nKind, -1);
  // The held enemy starts as object type 1, enemy type 0 and variant 0. A grab that catches
  // nothing sets the enemy type to -1, as the controls tests check.
  EXPECT_EQ(player.m_heldEnemy.m_nObjectType, 1);
  EXPECT_EQ(player.m_heldEnemy.m_nEnemyType, 0);
  EXPECT_EQ(player.m_heldEnemy.m_nVariant, 0);
  EXPECT_EQ(player.m_lpSwingEffect, nullptr) << "made by initialize";
  EXPECT_EQ(player.m_cntCommandCharge.getLimit(), 50);
  EXPECT_EQ(player.m_lpTalkPrompt, nullptr) << "made by initialize";
  EXPECT_EQ(player.m_fGauge1, 10.0f);
  EXPECT_EQ(player.m_fGauge2, 10.0f);
  EXPECT_EQ(player.m_nFaceKey, 0);
  EXPECT_EQ(player.m_nAim, 0);
  EXPECT_EQ(player.m_nShotMode, 0);
  // Each of the four fire slots carries its own index as its id, with intervals of 4, 10, 2 and 20
  // frames.
  const int intervals[4] = {4, 10, 2, 20};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(player.m_fireSlots[static_cast<std::size_t>(i)].m_nId, i);
    EXPECT_EQ(player.m_fireSlots[static_cast<std::size_t>(i)].m_cntInterval.getLimit(), intervals[i]);
  }
  EXPECT_EQ(player.m_cntShotModeIcon.getLimit(), 20);
  EXPECT_TRUE(player.m_cntShotModeIcon.isFinished());
}

// One row of the sequence-key table. attackerType and shotType are written into the last hit info,
// where -1 means none, as the constructor leaves them.
struct KeyCase {
  const char* name;
  int state;
  int aim;
  float hp;
  int attackerType;
  int shotType;
  int key;
};

class PlayerSequenceKey : public ::testing::TestWithParam<KeyCase> {};

// Each row gets a fresh player, with only the state, aim, health and last hit changed. For these
// rows getSequenceKey therefore depends on nothing else.
TEST_P(PlayerSequenceKey, FollowsStateAimHealthAndLastHit) {
  const KeyCase& c = GetParam();
  GPlayer player;
  player.m_nState = c.state;
  player.m_nAim = c.aim;
  player.m_fHP = c.hp;
  player.m_hitInfo.m_nAttackerType = c.attackerType;
  player.m_hitInfo.m_nShotType = c.shotType;
  EXPECT_EQ(player.getSequenceKey(), c.key);
}

// Standing shows the bare aim (6 for right) and walking adds 8 (aim 2 gives 10). At low health,
// standing adds 20 and walking adds 28, so aim 6 gives 26 and aim 7 gives 35. The health cut lies
// between 30.5, which is still weak, and 31, which is normal. States 3, 6 and 17 choose by the
// last hit instead of the aim, and a shot type takes precedence over the attacker: attacker 48
// gives 38 by touch but 16 with shot 2. Any state not listed shows the bare aim, even at low
// health.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSequenceKey,
    ::testing::Values(
        KeyCase{"StandDown", 0, 0, 130.0f, -1, -1, 0}, KeyCase{"StandRight", 0, 6, 130.0f, -1, -1, 6},
        KeyCase{"StandDownRight", 0, 7, 31.0f, -1, -1, 7}, KeyCase{"WeakStandAt30", 0, 6, 30.0f, -1, -1, 26},
        KeyCase{"WeakStandJustAbove30", 0, 2, 30.5f, -1, -1, 22}, KeyCase{"WalkLeft", 1, 2, 130.0f, -1, -1, 10},
        KeyCase{"WalkUp", 1, 4, 31.0f, -1, -1, 12}, KeyCase{"WeakWalkDownRight", 1, 7, 1.0f, -1, -1, 35},
        KeyCase{"WeakWalkAtZero", 1, 0, 0.0f, -1, -1, 28}, KeyCase{"HurtByBlastShot", 3, 6, 100.0f, 5, 14, 17},
        KeyCase{"HurtByShot35", 3, 6, 100.0f, 5, 35, 17}, KeyCase{"HurtByShot40", 3, 6, 100.0f, 5, 40, 17},
        KeyCase{"HurtByBeamShot", 3, 6, 100.0f, 5, 15, 18}, KeyCase{"HurtByShot57", 3, 6, 100.0f, 5, 57, 18},
        KeyCase{"HurtByOtherShot", 3, 6, 100.0f, 48, 2, 16}, KeyCase{"HurtByTouchOf48", 3, 6, 100.0f, 48, -1, 38},
        KeyCase{"HurtByTouchOf82", 3, 6, 100.0f, 82, -1, 47}, KeyCase{"HurtByOtherTouch", 3, 6, 100.0f, 7, -1, 16},
        KeyCase{"HeldBy45", 6, 6, 100.0f, 45, -1, 36}, KeyCase{"HeldBy46", 6, 6, 100.0f, 46, -1, 37},
        KeyCase{"HeldBy49", 6, 6, 100.0f, 49, -1, 39}, KeyCase{"HeldBy50", 6, 6, 100.0f, 50, -1, 40},
        KeyCase{"HeldBy51", 6, 6, 100.0f, 51, -1, 43}, KeyCase{"HeldBy52", 6, 6, 100.0f, 52, -1, 41},
        KeyCase{"HeldBy57", 6, 6, 100.0f, 57, -1, 46}, KeyCase{"HeldBy60", 6, 6, 100.0f, 60, -1, 52},
        KeyCase{"HeldBy68", 6, 6, 100.0f, 68, -1, 45}, KeyCase{"HeldBy69", 6, 6, 100.0f, 69, -1, 45},
        KeyCase{"HeldBy71", 6, 6, 100.0f, 71, -1, 45}, KeyCase{"HeldByOther", 6, 6, 100.0f, 3, -1, 16},
        KeyCase{"DyingInAHold", 17, 6, 0.0f, 52, -1, 41}, KeyCase{"DyingByTouchOfNone", 17, 6, 0.0f, -1, -1, 53},
        KeyCase{"DyingByTouchOf4", 17, 6, 0.0f, 4, -1, 54}, KeyCase{"DyingByTouchOf25", 17, 6, 0.0f, 25, -1, 56},
        KeyCase{"DyingByTouchOf58", 17, 6, 0.0f, 58, -1, 74}, KeyCase{"DyingByExplosion", 17, 6, 0.0f, 7, 4, 60},
        KeyCase{"DyingByShot6Of15", 17, 6, 0.0f, 15, 6, 63}, KeyCase{"DyingByShot6", 17, 6, 0.0f, 16, 6, 59},
        KeyCase{"DyingByShot17Of13", 17, 6, 0.0f, 13, 17, 68}, KeyCase{"DyingByShot17Of14", 17, 6, 0.0f, 14, 17, 64},
        KeyCase{"DyingByOtherShot", 17, 6, 0.0f, 4, 99, 53}, KeyCase{"Seized", 47, 6, 100.0f, 82, -1, 48},
        KeyCase{"CommandAttack", 56, 3, 100.0f, -1, -1, 49}, KeyCase{"Grab", 57, 3, 100.0f, -1, -1, 50},
        KeyCase{"Throw", 58, 3, 100.0f, -1, -1, 51}, KeyCase{"OtherStateShowsTheAim", 4, 5, 100.0f, -1, -1, 5},
        KeyCase{"OtherStateAtLowHealthShowsTheAim", 81, 2, 10.0f, -1, -1, 2}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The scan covers -1 to 130 so the edges around the listed states are checked too. Held state 6
// and dying state 17 must not be locked.
TEST(PlayerStates, LockedStatesAreTheHurtSeizedAndThrownOnes) {
  std::vector<int> locked;
  for (int state = -1; state <= 130; ++state) {
    if (isPlayerStateLocked(state)) locked.push_back(state);
  }
  EXPECT_EQ(locked, (std::vector<int>{3, 4, 5, 14, 15, 47, 48, 49, 50, 51, 52, 81, 115, 116}));
}

// A sequence of three frames of two ticks, played once.
std::unique_ptr<QZLSpriteEntry> poseEntry() {
  auto sequence = std::make_unique<QZLSequence>(1);
  for (int i = 0; i < 3; ++i) {
    QZLImageFrame frame;
    // Each frame lasts two ticks, so three one-tick updates leave a sequence on frame index 1.
    frame.m_nTime = 2;
    sequence->addImageFrame(frame);
  }
  return std::make_unique<QZLSpriteEntry>(std::move(sequence));
}

// Keys 6, 14 and 49 are the standing pose at aim 6, the walking pose at aim 6 (8 + 6) and the
// command-attack pose. Standing and walking are advanced equally, so the test can tell a rewound
// pose from an untouched one.
TEST(PlayerStates, ChangingStateRewindsThePoseThatWasShowing) {
  GPlayer player;
  player.m_lpSprite = std::make_unique<QZLSprite>();
  for (const int key : {6, 14, 49}) player.m_lpSprite->setEntry(key, poseEntry());
  player.m_nAim = 6;
  QZLSequence* stand = player.m_lpSprite->getSequence(6, -1);
  QZLSequence* walk = player.m_lpSprite->getSequence(14, -1);
  for (int i = 0; i < 3; ++i) {
    stand->update(1);
    walk->update(1);
  }
  ASSERT_EQ(stand->m_nIndex, 1);

  // State 0 at aim 6 maps to key 6, the pose already showing, so this call must not rewind it.
  player.setState(0);
  EXPECT_EQ(stand->m_nIndex, 1) << "the same state leaves the pose running";

  // Leaving state 0 rewinds the outgoing pose's index and elapsed time to zero. setState does not
  // restart the pose it switches to; the walk pose keeps the progress it made before.
  player.setState(1);
  EXPECT_EQ(player.m_nState, 1);
  EXPECT_EQ(stand->m_nIndex, 0);
  EXPECT_EQ(stand->m_nElapsed, 0);
  EXPECT_EQ(walk->m_nIndex, 1) << "the new state's pose is not touched";
  EXPECT_EQ(player.getSequence(), walk);

  // The state is written directly, so setState starts from a state it did not set itself. It must
  // still switch to 56, whose pose is key 49.
  player.m_nState = 99;  // a pose without a picture
  player.setState(56);
  EXPECT_EQ(player.m_nState, 56);
  EXPECT_EQ(player.getSequence(), player.m_lpSprite->getSequence(49, -1));
}

// With no sprite, getSequence returns null. setState must still record the state and cope with
// having no pose to rewind.
TEST(PlayerStates, WithoutPicturesThereIsNoSequence) {
  GPlayer player;
  EXPECT_EQ(player.getSequence(), nullptr);
  player.setState(3);
  EXPECT_EQ(player.m_nState, 3);
}

}  // namespace
