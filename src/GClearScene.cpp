/*
 * Runs the stage-clear scene in one of two modes set by setTransition. The result screen reveals
 * its lines one step per interval, playing a sound on each step but one. It then waits for a press
 * and goes to the intermission free-play map, or to the event scene after the last stage. The
 * current-place screen draws the route, the stage marks and the next stage, then reseeds the
 * random numbers and moves to the scene setTransition named. setTransition must run before enter,
 * since both enter and process read the mode it sets.
 */
#include "GClearScene.h"

#include <cinttypes>
#include <string>

#include "GFreePlayScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kDecideButton = 4;
constexpr int kCancelButton = 5;
constexpr int kRevealSE = 12;
// The reveal step that shows no new line and so plays no sound.
constexpr int kSilentStep = 2;
constexpr int kLastStage = 5;
constexpr int kStageSeed = 100;
constexpr int kIntermissionMapBase = 71;
constexpr int kLivesIconKey = 6;
constexpr int kRouteKey = 7;
constexpr int kStageMarkKey = 8;
constexpr int kMarkerImageSet = 1;
constexpr int kMarkerKey = 14;

// The picture of each stage on the current-place screen: key 0 of the
// image set of the stage number's row.
int stageImageSet(int stage) {
  switch (stage) {
    case 1:
      return 40;
    case 2:
      return 64;
    case 3:
      return 87;
    case 4:
      return 2;
    default:
      return 18;
  }
}

DXColor white() { return packColor(255, 255, 255); }

// x of a line of text centred on the window, 10 pixels to the byte.
int centredX(const std::string& text) {
  // Half the window width less 5 pixels per byte, offset by half a byte; a 16-byte line in a
  // 640-pixel window gives 320 - 15.5 x 5 = 242.5, truncated to 242.
  return static_cast<int>(hub().m_setting.m_nWindowWidth / 2 - (static_cast<double>(text.size()) - 0.5) * 5);
}

int drawCentredText(const std::string& text, int y) {
  const int x = centredX(text);
  drawText(x, y, text.c_str(), white());
  return x;
}

int firstFrameHeight(const QZLSequence* sequence) {
  if (sequence == nullptr || sequence->getFrames().empty()) return 0;
  // A missing sequence or one with no frames counts as height 0, so the layouts below still place
  // it.
  return static_cast<int>(sequence->getFrames().front().m_rcSource.h);
}

void drawCentred(QZLSequence* sequence, int x, int y, int blendMode = kBlendNone, int blendValue = 255) {
  hub().m_imageSets.drawSequence(sequence, x, y, 0, blendMode, blendValue, 0.0, 1.0);
}

}  // namespace

void GClearScene::setTransition(int mode, int nextScene, int nextArgument) {
  m_nMode = mode;
  m_nNextScene = nextScene;
  m_nNextArgument = nextArgument;
  const int map = hub().m_mapManager.getCurrentMapIndex();
  // Maps 41 and 106 reveal one step fewer than every other map.
  m_cntReveal.setLimit(map == 41 || map == 106 ? 4 : 5);
}

void GClearScene::enter() {
  m_cntScreen.reset();
  hub().m_mixer.stopMusic();
  m_cntReveal.reset();
  if (m_nMode == kClearCurrentPlace) {
    // Only the result reveal is paced by the interval, so the current-place screen starts with it
    // already run out.
    m_cntInterval.finish();
  } else {
    m_cntInterval.reset();
  }
}

void GClearScene::process() {
  GStaticData& sd = hub();
  if (m_nMode == kClearResult) {
    drawResult();
  } else if (m_nMode == kClearCurrentPlace) {
    drawCurrentPlace();
  }
  const bool decide = sd.m_padInput.isTriggered(kDecideButton);
  const bool cancel = sd.m_padInput.isTriggered(kCancelButton);
  // Until the fade ends and the screen counter runs out, each frame only draws; a press made in
  // that time is ignored.
  if (!sd.m_cntFade.isFinished()) return;
  m_cntScreen.update(1);
  if (!m_cntScreen.isFinished()) return;

  if (m_nMode == kClearResult && !m_cntReveal.isFinished()) {
    m_cntInterval.update(1);
    if (!m_cntInterval.isFinished()) return;
    m_cntReveal.update(1);
    if (!m_cntReveal.isFinished()) {
      if (m_cntReveal.m_nElapsed != kSilentStep) sd.m_mixer.playSEUnlessPlaying(kRevealSE);
      // The next line then waits a whole interval.
      m_cntInterval.reset();
      return;
    }
    // The last step shows nothing new: the result now waits for a press.
  }

  if (m_nMode == kClearResult) {
    if (!decide && !cancel) return;
    const int stage = sd.m_game.m_nStage;
    if (stage < kLastStage) {
      if (GFreePlayScene* freePlay = sd.getFreePlayScene()) freePlay->m_nMode = kFreePlayAfterClear;
      // After stage 3, for example, the free-play scene opens map 71 + 3 = 74.
      sd.requestTransition(kSceneFreePlay, kIntermissionMapBase + stage);
    } else {
      // The stage clear has set the event scene to the ending.
      sd.requestTransition(kSceneEvent, -1);
    }
  } else if (m_nMode == kClearCurrentPlace) {
    // Every stage starts from the same random numbers.
    sd.m_nSeed = kStageSeed;
    // The stored seed and the generator are both set, so the two agree.
    seedRandom(static_cast<std::uint32_t>(kStageSeed));
    sd.requestTransition(m_nNextScene, m_nNextArgument);
  }
}

void GClearScene::drawResult() {
  GStaticData& sd = hub();
  drawText(0, 0, "Result", white());
  const int revealed = m_cntReveal.m_nElapsed;
  const int stage = sd.m_game.m_nStage;
  if (revealed >= 0) drawCentredText(format("STAGE %d CLEAR!!", stage), 240);
  if (revealed >= 1) drawCentredText("CONGRATURATION!!", 260);
  if (revealed >= 3) {
    // Stage 3 earns 3 x 10000 = 30000; stage 5 and later earn a flat 100000.
    const std::int64_t bonus = stage >= kLastStage ? 100000 : static_cast<std::int64_t>(stage) * 10000;
    drawCentredText(format("CLEAR BONUS: %20" PRId64, bonus), 300);
  }
  if (revealed >= 4) {
    const int x = drawCentredText("    x1 EXTENDED!!", 320);
    drawCentred(sd.getSequence(0, kLivesIconKey), x, 344);
  }
}

void GClearScene::drawCurrentPlace() {
  GStaticData& sd = hub();
  const int width = sd.m_setting.m_nWindowWidth;
  const int height = sd.m_setting.m_nWindowHeight;
  const int stage = sd.m_game.m_nStage;
  drawText(0, 0, "CurrentPlace", white());
  QZLSequence* route = sd.getSequence(0, kRouteKey);
  // The route's bottom edge sits 100 pixels above the window's bottom.
  drawCentred(route, width / 2, height - firstFrameHeight(route) / 2 - 100);
  QZLSequence* picture = sd.getSequence(stageImageSet(stage), 0);
  const int pictureY = static_cast<int>(firstFrameHeight(picture) * 0.5 + 100);
  drawCentred(picture, width / 2, pictureY);
  // The same picture is drawn a second time with the invert blend on top of the first.
  drawCentred(picture, width / 2, pictureY, kBlendInvert, 255);
  QZLSequence* mark = sd.getSequence(0, kStageMarkKey);
  for (int i = 1; i <= kLastStage; ++i) drawCentred(mark, 100 * i, 300);
  if (QZLSequence* marker = sd.getSequence(kMarkerImageSet, kMarkerKey)) {
    // The marker sits 40 pixels above the mark of the next stage, so after stage 2 it is drawn at
    // x 300.
    drawCentred(marker, (stage + 1) * 100, 260);
    // The marker's animation loops by resetting as soon as it finishes.
    if (marker->update(1).finished) marker->reset();
  }
  drawCentredText(format("STAGE %d", stage + 1), 450);
}
