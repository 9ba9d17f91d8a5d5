// The player's drawing as the platform sees it: body, shadow and overlays
// in their order, the special poses, the timers that drawing steps, and a
// missing image set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GEventLookups.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// Keeps only the five drawing calls, as strings, so a mismatch prints both sequences in full;
// sound and other calls in the log are ignored.
std::vector<std::string> recordedCalls() {
  std::vector<std::string> out;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "drawImageRotated" || call.name == "setBlendMode" || call.name == "drawText" ||
        call.name == "drawImageGauge" || call.name == "drawRect") {
      out.push_back(call.toString());
    }
  }
  return out;
}

// Builds the string the recorder gives for setBlendMode(mode, value) with empty text, so it
// compares equal to a recorded call.
std::string blend(int mode, int value) { return recorder::Call{"setBlendMode", {double(mode), double(value)}, ""}.toString(); }

std::string image(int x, int y, double degrees, int handle, bool mirrored = false) {
  // Degrees are turned into radians with kPiF widened to double; 45 degrees gives about 0.7854.
  // The fixed arguments are scale 1.0 and 1.0, with the mirror flag written as 1.0 or 0.0.
  const double radians = degrees * static_cast<double>(kPiF) / 180.0;
  return recorder::Call{"drawImageRotated", {double(x), double(y), 1.0, radians, double(handle), 1.0, mirrored ? 1.0 : 0.0}, ""}
      .toString();
}

// The sample data started as the program starts, with the player standing
// on the ground at (200, 150) and nothing of the frame loop drawn yet.
class PlayerDraw : public ::testing::Test {
 protected:
  // Screen positions are world positions plus the main scroller's world rect offset; the int
  // copies are truncated. The shadow's y comes from base Y 182, not from the player's Y. The call
  // log is cleared last so only the test's own draws are compared.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    GPlayer& p = player();
    p.reset();
    p.m_fX = 200.0f;
    p.m_fY = 150.0f;
    p.m_info.m_fBaseY = 182.0f;
    const QZLRect& world = hub().getMainScroller()->getWorldRect();
    m_fsx = 200.0f + world.x;
    m_fsy = 150.0f + world.y;
    m_sx = static_cast<int>(m_fsx);
    m_sy = static_cast<int>(m_fsy);
    m_groundY = static_cast<int>(182.0f + world.y);
    recorder::clearCalls();
    recorder::clearBoxes();
  }

  GStaticData& hub() { return m_game.hub(); }
  // Active and pending effects are both counted, so effects a draw adds are found whichever list
  // they are in.
  std::size_t effectCount() {
    const GEffectManager& effects = hub().m_objectManager.m_effectManager;
    return effects.m_lstObjects.size() + effects.m_lstPending.size();
  }
  GPlayer& player() { return hub().m_objectManager.m_player; }
  int handleOf(int set, int key) { return hub().getImageHandle(-1, set, key); }
  int bodyHandle(int key) {
    // Gives the handle of the current frame of the body sequence for the key, looked up through
    // the image-set table.
    const QZLSequence* sequence = player().m_lpSprite->getSequence(key, -1);
    return hub().m_imageSets.getImageHandle(sequence->getCurrentFrame().m_nImageIndex);
  }
  // The shadow is drawn at the player's x on the ground line, unrotated, with image 1 of set 0.
  std::string shadow() { return image(m_sx, m_groundY, 0.0, handleOf(0, 1)); }
  // The aim marker, 50 pixels toward the aim and turned with it.
  std::vector<std::string> aimMarker(int aim) {
    // Aim 0 gives (0 + 2) × 45 = 90 degrees. The 50-pixel offset is added to the float position
    // before truncating, which is why the fixture keeps m_fsx and m_fsy.
    const float degrees = normalizeAngle(static_cast<float>((aim + 2) * 45));
    QZLVector2 unit;
    unitVector(degrees, unit);
    return {blend(1, 180),
            image(static_cast<int>(m_fsx + 50.0f * unit.x), static_cast<int>(m_fsy + 50.0f * unit.y), degrees,
                  handleOf(0, 27)),
            blend(0, 255)};
  }

  TestGame m_game;
  float m_fsx = 0.0f;
  float m_fsy = 0.0f;
  int m_sx = 0;
  int m_sy = 0;
  int m_groundY = 0;
};

TEST_F(PlayerDraw, FrameDrawsShadowBodyAndEveryOverlayInOrder) {
  GPlayer& p = player();
  GGame& game = hub().m_game;
  game.m_nDifficulty = 1;
  // resetForRun starts the invulnerability, the shot-mode icon and the command charge, so each of
  // their pictures is drawn.
  p.resetForRun();  // blink, icon and command charge all running
  p.m_nAim = 0;
  p.m_nState = 56;  // the command attack: an attack state
  p.m_bTalkPrompt = true;
  p.m_randomTrigger.start(0);
  game.m_bShowDebug = true;
  // The body handle and the marker are computed before the log is cleared, so only calls made by
  // draw itself are compared.
  const int bodyKey49 = bodyHandle(49);
  const std::vector<std::string> marker = aimMarker(0);
  recorder::clearCalls();

  p.draw();

  const std::vector<std::string> expected = {
      // the shadow on the floor
      blend(1, 180), shadow(), blend(0, 255),
      // the body, blinking at the first frame of its invulnerability
      blend(1, 100), image(m_sx, m_sy, 0.0, bodyKey49), blend(0, 255),
      // the aim marker (down, toward the viewer)
      marker[0], marker[1], marker[2],
      // the shot-mode icon in its frame
      image(m_sx + 20, m_sy - 25, 0.0, handleOf(0, 5)), image(m_sx + 20, m_sy - 25, 0.0, handleOf(4, 0)),
      // the talk prompt, the trigger marker, the debug HP
      image(m_sx, m_sy - 50, 0.0, hub().m_imageSets.getImageHandle(p.m_lpTalkPrompt->getCurrentFrame().m_nImageIndex)),
      image(m_sx, m_sy - 50, 0.0, handleOf(0, 16)),
      recorder::Call{"drawText", {double(m_sx + 30), double(m_sy + 30), double(packColor(0, 50, 50))}, "HP:130"}
          .toString(),
      // the command charge and the ready marker
      recorder::Call{"drawImageGauge", {double(m_sx), double(m_sy), 0.0, double(handleOf(0, 28))}, ""}.toString(),
      image(m_sx, m_sy - 80, 0.0, handleOf(0, 29)),
  };
  EXPECT_EQ(recordedCalls(), expected);
  // No message box means that every picture the frame needed was found.
  EXPECT_TRUE(recorder::boxes().empty());
  // A single draw steps each running timer by exactly one frame.
  EXPECT_EQ(p.m_lpDamageCounter->m_nElapsed, 1) << "drawing steps the invulnerability";
  EXPECT_EQ(p.m_cntShotModeIcon.m_nElapsed, 1);
  EXPECT_EQ(p.getSequence()->m_nTotalElapsed, 1) << "and the body's animation";
}

// The markers are negative so they cannot clash with body sprite keys, which are 0 and up.
constexpr int kShadow = -1;
constexpr int kAimMarker = -2;
constexpr int kSwing = -3;

struct PoseCase {
  const char* name;
  int state;
  int attackerType;
  int aim;
  float hp;
  // What is drawn, in order: a key of the body sprite (0 and up) at the
  // player's centre, or kShadow, or kAimMarker.
  std::vector<int> drawn;
  // Only the body and the swung enemy are mirrored; extra pose pictures never are.
  bool mirrored;
  // The body's blend value; at 255 no blend calls are expected around it.
  int opacity;
};

class PlayerPoseDraw : public PlayerDraw, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PlayerPoseDraw, SpecialPosesAddOrDropTheirPictures) {
  const PoseCase& c = GetParam();
  GPlayer& p = player();
  // Finishing these timers removes the blink, the icon, the charge gauge and the ready marker,
  // leaving only the pose's own pictures.
  p.m_lpDamageCounter->finish();
  p.m_cntShotModeIcon.finish();
  p.m_cntCommandCharge.finish();
  if (QZLSequence* ready = hub().getSequence(0, 29)) ready->finish();
  p.m_nState = c.state;
  p.m_hitInfo.m_nAttackerType = c.attackerType;
  p.m_nAim = c.aim;
  p.m_fHP = c.hp;
  std::vector<std::string> expected;
  for (const int what : c.drawn) {
    if (what == kShadow) {
      expected.push_back(blend(1, 180));
      expected.push_back(shadow());
      expected.push_back(blend(0, 255));
    } else if (what == kAimMarker) {
      for (const std::string& call : aimMarker(c.aim)) expected.push_back(call);
    } else if (what == kSwing) {
      // The held enemy swung at the start of the throw: a = 0, so r = 20
      // and b = +-45 degrees, around a point 10 pixels to the mirrored side
      // and 10 up.
      const int mirror = c.mirrored ? 1 : -1;
      const double b = 45.0 * mirror;
      // r × 0.70710678 is 20 × 0.707 ≈ 14.14. Without a mirror px = sx − 10 + 14.14 and py = sy −
      // 14.14 − 10, each truncated.
      const int px = static_cast<int>(m_sx + 10.0f * mirror + 20.0f * 0.70710678f);
      const int py = static_cast<int>(m_sy + 20.0f * 0.70710678f * mirror - 10.0f);
      const QZLSequence* glow = p.m_lpSwingEffect->getSequence();
      const int glowHandle = hub().m_imageSets.getImageHandle(glow->getCurrentFrame().m_nImageIndex);
      // The glow goes first, unrotated, under blend mode 2 at 50; the enemy picture follows at
      // angle b with the normal blend restored.
      expected.push_back(blend(2, 50));
      expected.push_back(image(px, py, 0.0, glowHandle));
      expected.push_back(blend(0, 255));
      expected.push_back(image(px, py, b, handleOf(getEnemySpriteOf(p.m_heldEnemy.m_nEnemyType), 0), c.mirrored));
    } else {
      // A key equal to the current sequence key is the body, drawn at the row's opacity and
      // possibly mirrored; any other key is an extra picture at 180. Opacities under 255 are
      // wrapped in blend(1, value) and blend(0, 255).
      const bool body = what == p.getSequenceKey();
      const int opacity = body ? c.opacity : 180;
      if (opacity < 255) expected.push_back(blend(1, opacity));
      expected.push_back(image(m_sx, m_sy, 0.0, bodyHandle(what), body && c.mirrored));
      if (opacity < 255) expected.push_back(blend(0, 255));
    }
  }
  recorder::clearCalls();

  p.draw();

  EXPECT_EQ(recordedCalls(), expected);
}

// The shadow goes at 30 HP but stays at 31, and it also goes while the player is held by 57 or
// dying at state 17. Holders 51 and 52 each add an extra picture to the body. Aim 7 gives a
// mirrored throw; aim 2 does not.
INSTANTIATE_TEST_SUITE_P(
    Poses, PlayerPoseDraw,
    ::testing::Values(
        PoseCase{"Standing", 0, -1, 6, 130.0f, {kShadow, 6}, false, 255},
        PoseCase{"StandingAt31", 0, -1, 6, 31.0f, {kShadow, 6}, false, 255},
        PoseCase{"WeakAt30HasNoShadow", 0, -1, 6, 30.0f, {26}, false, 255},
        PoseCase{"WalkingUpLeft", 1, -1, 3, 100.0f, {kShadow, 11}, false, 255},
        PoseCase{"HeldBy57HasNoShadow", 6, 57, 6, 100.0f, {46}, false, 255},
        PoseCase{"HeldBy51HasAnUnderlay", 6, 51, 6, 100.0f, {kShadow, 44, 43}, false, 255},
        PoseCase{"HeldBy52HasAnOverlay", 6, 52, 6, 100.0f, {kShadow, 41, 42}, false, 255},
        PoseCase{"HeldBy60IsFaint", 6, 60, 6, 100.0f, {kShadow, 52}, false, 180},
        PoseCase{"DyingKind20IsFaint", 17, 70, 6, 0.0f, {73}, false, 180},
        PoseCase{"GrabShowsTheAim", 57, -1, 4, 100.0f, {kShadow, 50, kAimMarker}, false, 255},
        PoseCase{"ThrowTowardTheRightIsMirrored", 58, -1, 7, 100.0f, {kShadow, 51, kSwing, kAimMarker}, true, 255},
        PoseCase{"ThrowTowardTheLeft", 58, -1, 2, 100.0f, {kShadow, 51, kSwing, kAimMarker}, false, 255}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerDraw, HeldPlayerNeitherBlinksNorUsesUpItsInvulnerability) {
  GPlayer& p = player();
  p.m_cntShotModeIcon.finish();
  p.m_nState = 6;
  // The held state 6 has attacker type 3 here.
  p.m_hitInfo.m_nAttackerType = 3;
  ASSERT_FALSE(p.m_lpDamageCounter->isFinished());
  for (int frame = 0; frame < 3; ++frame) p.draw();
  // Three draws while held leave the invulnerability at elapsed 0. Blend value 100 is the blink
  // seen in the full frame test, so it must not appear.
  EXPECT_EQ(p.m_lpDamageCounter->m_nElapsed, 0);
  for (const recorder::Call& call : recorder::callsNamed("setBlendMode")) {
    EXPECT_NE(call.args[1], 100.0) << "no blink while held";
  }
}

TEST_F(PlayerDraw, PausedGameStepsNothingItDraws) {
  GPlayer& p = player();
  hub().m_game.m_bPause = true;
  QZLSequence* body = p.getSequence();
  // While paused, three draws step no timer and no animation, yet each draw still issues its
  // pictures.
  for (int frame = 0; frame < 3; ++frame) p.draw();
  EXPECT_EQ(p.m_lpDamageCounter->m_nElapsed, 0);
  EXPECT_EQ(p.m_cntShotModeIcon.m_nElapsed, 0);
  EXPECT_EQ(body->m_nTotalElapsed, 0);
  // Shadow, body, icon frame, icon and ready marker, each frame; the
  // charge gauge is drawn apart.
  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 3 * 5);
  EXPECT_EQ(recorder::countCalls("drawImageGauge"), 3);
}

TEST_F(PlayerDraw, HeldPoseThatPlaysOutCriesCrunchesAndStartsOver) {
  GPlayer& p = player();
  p.m_nState = 6;
  p.m_hitInfo.m_nAttackerType = 45;
  QZLSequence* held = p.getSequence();
  // The held sequence is placed on its last frame with one tick left, so this single draw plays it
  // out.
  held->m_nIndex = static_cast<std::int32_t>(held->getFrames().size()) - 1;
  held->m_nElapsed = held->getCurrentFrame().m_nTime - 1;
  const std::size_t effectsBefore = effectCount();

  p.draw();

  int voices = 0;
  int crunches = 0;
  // SE 3 to 9 are the voices and 27 to 29 the crunches; exactly one of each must play.
  for (int se = 3; se < 10; ++se) voices += recorder::soundPlayCount(hub().m_mixer.getSE(se));
  for (int se = 27; se < 30; ++se) crunches += recorder::soundPlayCount(hub().m_mixer.getSE(se));
  EXPECT_EQ(voices, 1);
  EXPECT_EQ(crunches, 1);
  const std::size_t debris = effectCount() - effectsBefore;
  EXPECT_GE(debris, 5u);
  EXPECT_LE(debris, 9u);
  // After playing out, the pose starts over at index 0 and is running again.
  EXPECT_EQ(held->m_nIndex, 0) << "the pose starts over";
  EXPECT_FALSE(held->isFinished());
}

// A hub whose image-set list names no player pictures.
class PlayerWithoutPictures : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: the temporary directory, then the log, then
  // the hub. The hub is therefore destroyed first, while the log and the directory still exist.
  PlayerWithoutPictures() : m_log(std::make_unique<QZLLog>()), m_hub(std::make_unique<GStaticData>()) {}

  int playerReports() const {
    int count = 0;
    for (const recorder::Box& box : recorder::boxes()) {
      // Any box whose text names GPlayer counts, so the count shows whether the missing pictures
      // were reported once or more than once.
      if (box.text.find("GPlayer") != std::string::npos) ++count;
    }
    return count;
  }

  TempWorkDir m_dir;
  std::unique_ptr<QZLLog> m_log;
  std::unique_ptr<GStaticData> m_hub;
};

TEST_F(PlayerWithoutPictures, MissingImageSetDrawsNothingAndIsReportedOnce) {
  // The image sets are loaded from the temporary directory's list, which names no player pictures,
  // so initialize finds the set missing.
  m_hub->m_imageSets.load();
  GPlayer& p = m_hub->m_objectManager.m_player;
  recorder::clearBoxes();
  p.initialize();
  p.m_fX = 100.0f;
  p.m_fY = 100.0f;
  ASSERT_EQ(playerReports(), 1);
  EXPECT_NE(recorder::boxes().back().text.find("is null"), std::string::npos);
  recorder::clearCalls();

  // Each draw is followed by a switch between poses 0 and 1, so both missing pose lookups are
  // tried.
  for (int frame = 0; frame < 3; ++frame) {
    p.draw();
    p.m_nState = frame % 2;  // standing and walking poses, both missing
  }

  EXPECT_EQ(recorder::countCalls("drawImageRotated"), 0);
  EXPECT_EQ(recorder::countCalls("setBlendMode"), 0);
  EXPECT_EQ(playerReports(), 1);
  // Even with nothing drawn, each draw steps the invulnerability, which reaches 3 after three
  // draws.
  EXPECT_EQ(p.m_lpDamageCounter->m_nElapsed, 3) << "the invulnerability still runs out";
}

}  // namespace
