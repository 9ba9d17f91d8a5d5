/*
 * Shows logo key 2, then key 3, centred and animated every frame. Once the fade has ended, decide
 * or 200 frames of waiting moves on. The second step starts the splash music, and the third asks
 * for the title.
 */
#include "GSplashScene.h"

#include "GSceneType.h"
#include "GStaticData.h"
#include "platform/Platform.h"
#include "qzllib/QZLError.h"

namespace {
constexpr int kDecideButton = 4;
constexpr int kSplashMusic = 8;
}  // namespace

GSplashScene::GSplashScene() : m_cntWait(200) {}

void GSplashScene::enter() {
  m_nSplashState = 0;
  m_cntWait.reset();
}

void GSplashScene::process() {
  GStaticData& sd = hub();
  int key = 0;
  // States 1 and 2 both show the second logo, so it stays up while the fade to the title runs.
  switch (m_nSplashState) {
    case 0:
      key = 2;
      break;
    case 1:
    case 2:
      key = 3;
      break;
    default:
      QZLError(false, "%s:%s(%d):that type's operation is not found:%d:%s", "GSplashScene",
               "GSplashScene::process", __LINE__, m_nSplashState, "this->m_nSplashState");
      return;
  }
  if (QZLSequence* logo = sd.m_imageSets.findSequence(0, key)) {
    const int index = logo->getCurrentFrame().m_nImageIndex;
    const DXImageHandle handle = sd.m_imageSets.getImageHandle(index);
    drawImageRotated(sd.m_setting.m_nWindowWidth / 2, sd.m_setting.m_nWindowHeight / 2, 1.0, 0.0, handle, true,
                     false);
    logo->update(1);
  }
  if (!sd.m_cntFade.isFinished()) return;

  if (sd.m_padInput.isTriggered(kDecideButton)) {
    advance();
    return;
  }
  m_cntWait.update(1);
  if (m_cntWait.isFinished()) advance();
}

void GSplashScene::advance() {
  GStaticData& sd = hub();
  ++m_nSplashState;
  // Restarting the wait gives each logo its full 200 frames.
  m_cntWait.reset();
  if (m_nSplashState == 1) sd.m_mixer.playMusic(kSplashMusic, false);
  if (m_nSplashState == 2) sd.requestTransition(kSceneTitle, -1);
}
