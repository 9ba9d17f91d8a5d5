// The player's drawing: the body with its shadow and every overlay, in the
// order in which they lie over one another. Drawing also steps the
// animations and the timers that are shown (the invulnerability blink, the
// shot-mode icon), so they stand still while the game is paused.

#include <cstdio>
#include <string>

#include "GEffect.h"
#include "GPlayer.h"
#include "GStaticData.h"
#include "GSuperMode.h"
#include "platform/Platform.h"
#include "qzllib/QZLAngle.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLScroller.h"
#include "qzllib/QZLSprite.h"
#include "qzllib/QZLStatePredicates.h"

namespace {

// Pictures of image set 0.
constexpr int kCommonImageSet = 0;
constexpr int kShadowKey = 1;
constexpr int kIconFrameKey = 5;
constexpr int kTriggerKey = 16;
constexpr int kTriggerKnockdownKey = 17;
constexpr int kAimMarkerKey = 27;
constexpr int kChargeGaugeKey = 28;
constexpr int kCommandReadyKey = 29;
// The shot-mode icons.
constexpr int kShotIconImageSet = 4;

// Body keys with a drawing rule of their own.
constexpr int kHeldShadowlessKey = 46;
constexpr int kHeldWithUnderlayKey = 43;
constexpr int kUnderlayKey = 44;
constexpr int kHeldWithOverlayKey = 41;
constexpr int kOverlayKey = 42;
constexpr int kThrowKey = 51;
constexpr int kFaintKeys[] = {52, 73};

// Held by an enemy.
constexpr int kHeldState = 6;

constexpr int kOpaque = 255;
constexpr int kBlinkOpacity = 100;
constexpr int kFaintOpacity = 180;
constexpr int kOverlayOpacity = 180;
constexpr float kAimMarkerDistance = 50.0f;

int blendFor(int opacity) { return opacity < kOpaque ? kBlendAlpha : kBlendNone; }

// The facing that drawSequence mirrors for, or the one it leaves alone.
int mirrorFacing(bool mirrored) { return mirrored ? 1 : -1; }

// Advances a repeating animation by one frame unless the game stands still,
// and starts it over once it has run out, so a blinking overlay keeps
// blinking.
void stepRepeating(QZLSequence& sequence, bool paused) {
  if (paused) return;
  sequence.update(1);
  if (sequence.isFinished()) sequence.reset();
}

}  // namespace

void GPlayer::reportMissingBody(int key) {
  // An empty sprite means the whole image set is missing: one report for it.
  const bool wholeSet = !m_lpSprite || m_lpSprite->empty();
  GStaticData& sd = hub();
  if (sd.m_imageSets.noteMissing(kPlayerImageSet, wholeSet ? -1 : key)) {
    const std::string name = wholeSet ? "m_imageSets[1]" : "m_lpSprite[" + std::to_string(key) + "]";
    QZLError(false, "%s:%s(%d):%s is null", QZL_FILE, "GPlayer::draw", __LINE__, name.c_str());
  }
}

void GPlayer::stepDrawTimers(bool paused) {
  if (!m_cntShotModeIcon.isFinished() && !paused) m_cntShotModeIcon.update(1);
}

void GPlayer::draw() {
  GStaticData& sd = hub();
  const GGame& game = sd.m_game;
  const bool paused = game.isFrozen();
  QZLDXImageSetContainer& images = sd.m_imageSets;

  // The body's centre on the screen; a missing camera has been reported by
  // the look-up, and the world offset 0 is used.
  float sx = m_fX;
  float sy = m_fY;
  if (const QZLScroller* camera = sd.getMainScroller()) {
    sx += camera->getWorldRect().x;
    sy += camera->getWorldRect().y;
  }

  const int key = getSequenceKey();
  QZLSequence* body = getSequence();
  int opacity = kOpaque;
  bool mirrored = false;

  // The invulnerability time runs only while the player is drawn, and not
  // while an enemy holds it.
  if (!m_lpDamageCounter->isFinished() && m_nState != kHeldState) {
    if (m_lpDamageCounter->m_nElapsed % 8 < 4) opacity = kBlinkOpacity;
    if (!paused) m_lpDamageCounter->update(1);
  }
  for (const int faint : kFaintKeys) {
    if (key == faint) opacity = kFaintOpacity;
  }

  if (body == nullptr) {
    reportMissingBody(key);
    stepDrawTimers(paused);
    return;
  }

  if (key != kHeldShadowlessKey) {
    if (static_cast<int>(m_fHP) > kPlayerLowHealthHP) {
      sd.drawAtObject(*this, sd.getSequence(kCommonImageSet, kShadowKey), m_info.m_fBaseY);
    }
    if (key == kHeldWithUnderlayKey) {
      if (QZLSequence* underlay = m_lpSprite->getSequence(kUnderlayKey, -1)) {
        images.drawSequence(underlay, static_cast<int>(sx), static_cast<int>(sy), -1, kBlendAlpha, kOverlayOpacity,
                            0.0, 1.0);
        stepRepeating(*underlay, paused);
      }
    }
    if (key == kThrowKey && m_nAim >= 5 && m_nAim <= 7) mirrored = true;
  }

  images.drawSequence(body, static_cast<int>(sx), static_cast<int>(sy), mirrorFacing(mirrored), blendFor(opacity),
                      opacity, 0.0, 1.0);

  if (key == kHeldWithOverlayKey) {
    if (QZLSequence* overlay = m_lpSprite->getSequence(kOverlayKey, -1)) {
      images.drawSequence(overlay, static_cast<int>(sx), static_cast<int>(sy), -1, kBlendAlpha, kOverlayOpacity, 0.0,
                          1.0);
      stepRepeating(*overlay, paused);
    }
  } else if (key == kThrowKey) {
    const int frameTime = body->getCurrentFrame().m_nTime;
    const float progress =
        frameTime > 0 ? static_cast<float>(body->m_nElapsed) / static_cast<float>(frameTime) : 0.0f;
    drawSwing(progress, mirrorFacing(mirrored), m_heldEnemy.m_nEnemyType, sx, sy, m_lpSwingEffect.get());
  }

  if (isAttackState(m_nState)) {
    const float angle = static_cast<float>((m_nAim + 2) * 45);
    QZLVector2 unit;
    unitVector(angle, unit);
    images.drawSequence(sd.getSequence(kCommonImageSet, kAimMarkerKey),
                        static_cast<int>(sx + kAimMarkerDistance * unit.x),
                        static_cast<int>(sy + kAimMarkerDistance * unit.y), -1, kBlendAlpha, kOverlayOpacity,
                        static_cast<double>(normalizeAngle(angle)), 1.0);
  }

  if (!m_cntShotModeIcon.isFinished()) {
    const int ix = static_cast<int>(sx + 20.0f);
    const int iy = static_cast<int>(sy - 25.0f);
    const int iconKey = m_nShotMode >= 1 && m_nShotMode <= 3 ? m_nShotMode : 0;
    images.drawSequence(sd.getSequence(kCommonImageSet, kIconFrameKey), ix, iy, -1, kBlendNone, kOpaque, 0.0, 1.0);
    images.drawSequence(sd.getSequence(kShotIconImageSet, iconKey), ix, iy, -1, kBlendNone, kOpaque, 0.0, 1.0);
  }
  stepDrawTimers(paused);

  // The hit checks test the player by its footprint on the floor (mode 0).
  sd.m_objectManager.drawHitBox(this, &m_info, 0);

  const QZLSequenceStatus bodyStatus = paused ? body->getStatus() : body->update(1);

  if (m_superMode.m_nValue == kSuperModeBit) {
    for (GEnemy& option : m_options) option.draw();
  }

  if (m_bTalkPrompt && m_lpTalkPrompt) {
    QZLSequence& prompt = *m_lpTalkPrompt;
    const int frameTime = prompt.getCurrentFrame().m_nTime;
    const float progress = frameTime > 0 ? static_cast<float>(prompt.m_nElapsed) / static_cast<float>(frameTime) : 0.0f;
    if (progress <= 0.5) {
      images.drawSequence(&prompt, static_cast<int>(sx), static_cast<int>(sy - 50.0f), -1, kBlendNone, kOpaque, 0.0,
                          1.0);
    }
    if (!paused && !game.m_bEventRunning) prompt.update(1);
    if (prompt.isFinished()) prompt.reset();
  }

  if (m_randomTrigger.m_bActive) {
    const int markerKey = m_randomTrigger.m_nKind == 1 ? kTriggerKnockdownKey : kTriggerKey;
    if (QZLSequence* marker = sd.getSequence(kCommonImageSet, markerKey)) {
      images.drawSequence(marker, static_cast<int>(sx), static_cast<int>(sy - 50.0f), m_nFacing, kBlendNone, kOpaque,
                          0.0, 1.0);
      stepRepeating(*marker, paused);
    }
  }

  if (game.m_bShowDebug) {
    char text[32];
    std::snprintf(text, sizeof text, "HP:%d", static_cast<int>(m_fHP));
    drawText(static_cast<int>(sx + 30.0f), static_cast<int>(sy + 30.0f), text, packColor(0, 50, 50));
  }

  const int chargeLimit = m_cntCommandCharge.getLimit();
  if (!m_cntCommandCharge.isFinished() && chargeLimit > 0) {
    const double percent =
        static_cast<double>(static_cast<float>(m_cntCommandCharge.m_nElapsed) / static_cast<float>(chargeLimit)) *
        100.0;
    drawImageGauge(static_cast<int>(sx), static_cast<int>(sy), percent,
                   sd.getImageHandle(-1, kCommonImageSet, kChargeGaugeKey));
  }

  // The ready marker is shared with the command charge, which restarts it
  // when the charge completes; it blinks until it has played out.
  if (QZLSequence* ready = sd.getSequence(kCommonImageSet, kCommandReadyKey)) {
    if (!ready->isFinished()) {
      if (ready->m_nElapsed % 16 < 8) {
        images.drawSequence(ready, static_cast<int>(sx), static_cast<int>(sy - 80.0f), -1, kBlendNone, kOpaque, 0.0,
                            1.0);
      }
      if (!paused) ready->update(1);
    }
  }

  // Held: the struggle sounds and sprays each time the held pose plays out.
  if (m_nState == kHeldState && !paused && bodyStatus.lastFrameEnded) {
    const int attacker = m_hitInfo.m_nAttackerType;
    DXMixerManager& mixer = sd.m_mixer;
    mixer.playSE(3 + nextRandom() % 7);
    const bool bitten = attacker == 49 || attacker == 50;
    mixer.playSEUnlessPlaying(bitten ? 30 + nextRandom() % 2 : 27 + nextRandom() % 3);
    const int colorRow = attacker == 58 || attacker == 59 ? 1 : 10;
    sd.m_objectManager.m_effectManager.burstDebris(colorRow, 5 + nextRandom() % 5, m_fX, m_fY);
    if (body->isFinished()) body->reset();
  }
}
