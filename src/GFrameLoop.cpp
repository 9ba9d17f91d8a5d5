/*
 * Runs the program from start-up to shutdown, one 30 ms frame at a time. startup() prepares the
 * window and platform, shows the loading picture, sets up the hub and requests the splash scene.
 * frame() reads the pad, runs the current scene and the fade, handles the F2, F11 and close keys,
 * then waits out the rest of the frame. runSorven() drives the loop and runs shutdown() however it
 * ends, even after a failed start-up or a caught exception. The recording helpers seed the random
 * numbers and mark the run's position so a playback can follow the same run.
 */
#include "GFrameLoop.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "GDebugConsole.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "GTitleScene.h"
#include "platform/InputRecording.h"
#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLException.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLRandom.h"
#include "qzllib/QZLText.h"

namespace {

constexpr int kFrameMilliseconds = 30;
constexpr int kFreezeButton = 11;
constexpr double kWindowScales[] = {1.0, 2.0};
// A recording marks where the run stands at least this often.
constexpr std::uint64_t kMarkEveryFrames = 300;

// Milliseconds since start on the platform's 31-bit clock, across a wrap.
int elapsedSince(int start) {
  // The unsigned subtraction and the mask absorb a wrap: with start 0x7FFFFFF0 and the clock back
  // at 0x10, the difference is 0x80000020, which masks to 32 ms.
  return static_cast<int>((static_cast<unsigned int>(getMilliseconds()) - static_cast<unsigned int>(start)) &
                          0x7FFFFFFFu);
}

}  // namespace

bool GFrameLoop::startup() {
  GStaticData& sd = hub();
  const GSetting& setting = sd.m_setting;
  setWindowIcon(100);
  // The screen and window modes are set before initPlatform, so the platform starts with them.
  setScreenMode(setting.m_nWindowWidth, setting.m_nWindowHeight, setting.m_nBitPerPixels, 60);
  // Only the double size has an entry beside the normal one; any other
  // stored index leaves the window alone.
  const int sizeIndex = sd.m_systemSetting.m_nWindowSizeIndex;
  if (sizeIndex == 1) setWindowScale(kWindowScales[sizeIndex], -1.0);
  ChangeWindowMode(sd.m_systemSetting.m_nWindowed == 1);
  setClearColor(10, 40, 20);
  if (initPlatform() == -1) {
    // Drawing into a platform that did not start helps nobody: report it
    // and go straight to the shutdown.
    QZLError(false, "system initialization failed");
    return false;
  }
  setWindowTitle("SORVEN");

  const DXImageHandle loading = loadImageFile("Loading.png");
  drawImageAt(0, 0, loading, false);
  drawText(setting.m_nWindowWidth - 150, setting.m_nWindowHeight - 100, "Loading...", packColor(0, 0, 0));
  presentFrame();

  // The loading picture is presented first, so it stays on screen while the hub's set-up runs.
  sd.setup();
  sd.m_sceneManager.changeScene(kSceneSplash);
  return true;
}

bool GFrameLoop::frame() {
  GStaticData& sd = hub();
  GGame& game = sd.m_game;
  m_nFrameStart = getMilliseconds();
  sd.m_padInput.update();
  if (sd.m_padInput.isTriggered(kFreezeButton)) {
    // A press clears the freeze if it is on; it turns the freeze on only while the game is neither
    // paused nor stopped.
    game.m_bFreeze = !(game.m_bPause || game.m_bFreeze || game.m_bStop);
  }
  clearScreen();
  sd.updateViewRect();
  if (AbstractScene* scene = sd.m_sceneManager.getCurrentScene()) scene->process();
  // The fade is drawn after the scene so it covers it; the transition advances only while the fade
  // runs.
  if (!sd.m_cntFade.isFinished()) {
    sd.drawFade();
    sd.updateTransition();
  }
  processDebugConsole();
  presentFrame();

  if (pumpMessages() != 0 || (isKeyDown(kKeyLAlt) && isKeyDown(kKeyF4))) return false;

  const bool f2 = isKeyDown(kKeyF2);
  // Reacting only on the frame the key goes down makes one press act once, however long it is
  // held.
  if (f2 && !m_bF2Previous) {
    sd.m_objectManager.clear();
    sd.m_sceneManager.changeScene(kSceneTitle);
    // Resetting the title's state, cursor and start stage makes it open at its start rather than
    // where it was left.
    if (auto* title = dynamic_cast<GTitleScene*>(sd.m_sceneManager.getScene(kSceneTitle))) {
      title->m_nState = 0;
      title->m_nCursor = 0;
      title->m_nStartStage = 0;
    }
  }
  m_bF2Previous = f2;

  const bool f11 = isKeyDown(kKeyF11);
  // Edge-triggered like F2, so one press saves one screenshot.
  if (f11 && !m_bF11Previous) {
    const std::string name = nextScreenshotName();
    SaveDrawScreen(0, 0, sd.m_setting.m_nWindowWidth, sd.m_setting.m_nWindowHeight, name.c_str());
  }
  m_bF11Previous = f11;

  // The frame counter drives markRecording's spacing of marks.
  ++m_nFrames;
  if (isInputRecording()) markRecording();

  while (elapsedSince(m_nFrameStart) < kFrameMilliseconds) Sleep(1);
  // The wait above keeps each frame at least 30 ms from its start; the caller also tests
  // m_bRunning, so either check ends the loop.
  return sd.m_bRunning;
}

void GFrameLoop::shutdown() {
  GStaticData& sd = hub();
  sd.m_userData.save();
  sd.saveRIP();
  sd.m_mixer.stopMusic();
  shutdownPlatform();
}

void GFrameLoop::markRecording() {
  GStaticData& sd = hub();
  const int scene = sd.m_sceneManager.m_nCurrentScene;
  const int map = sd.m_mapManager.getCurrentMapIndex();
  // With the scene and map unchanged, a mark 299 frames ago is skipped and one 300 frames ago is
  // renewed.
  if (scene == m_nMarkedScene && map == m_nMarkedMap && m_nFrames - m_nMarkedFrame < kMarkEveryFrames) return;
  m_nMarkedScene = scene;
  m_nMarkedMap = map;
  m_nMarkedFrame = m_nFrames;
  markInputRecording(m_nFrames, describeRunPosition());
}

std::string describeRunPosition() {
  GStaticData& sd = hub();
  const GPlayer& player = sd.m_objectManager.m_player;
  char text[96];
  std::snprintf(text, sizeof text, "%d %d %.2f %.2f", sd.m_sceneManager.m_nCurrentScene,
                sd.m_mapManager.getCurrentMapIndex(), static_cast<double>(player.m_fX),
                static_cast<double>(player.m_info.m_fBaseY));
  return text;
}

int runSorven() {
  GFrameLoop loop;
  int status = 0;
  try {
    if (loop.startup()) {
      // Ends when the running flag is cleared or frame() reports the window closing.
      while (hub().m_bRunning && loop.frame()) {
      }
    } else {
      status = 1;
    }
  } catch (const QZLException& e) {
    // A failed look-up of the program's own tables: never go on past it,
    // but still keep the player's records.
    const std::string text = "Uncaught exception: " + e.getMessage();
    // Standard error gets the text converted from CP932 to UTF-8; the message box gets it
    // unconverted.
    writeStandardError(cp932ToUtf8(text) + "\n");
    showMessageBox("Error", 0, "%s", text.c_str());
    status = 1;
  } catch (const std::exception& e) {
    const std::string text = std::string("Uncaught exception: ") + e.what();
    writeStandardError(cp932ToUtf8(text) + "\n");
    showMessageBox("Error", 0, "%s", text.c_str());
    status = 1;
  }
  // Runs on every path: after a normal end, a failed start-up or a caught exception.
  loop.shutdown();
  return status;
}

bool recordRunInput(const char* hostPath) {
  std::vector<inputrecording::SavedFile> saves;
  // A missing file is kept with present left false and no bytes, so a playback can tell it from an
  // empty one.
  for (const char* name : kRunSaveFiles) {
    inputrecording::SavedFile save;
    save.name = name;
    std::ifstream in(toHostPath(name), std::ios::binary);
    if (in) {
      std::ostringstream bytes;
      bytes << in.rdbuf();
      save.present = true;
      save.bytes = bytes.str();
    }
    saves.push_back(std::move(save));
  }
  const auto seed = static_cast<std::uint32_t>(hub().m_nSeed);
  restartRunRandomness(seed);
  return startInputRecording(hostPath, seed, saves);
}

void restartRunRandomness(std::uint32_t seed) {
  GStaticData& sd = hub();
  sd.m_nSeed = static_cast<std::int32_t>(seed);
  seedRandom(seed);
  // The hub's construction already drew the slot machine's reels from the
  // clock's seed; a playback built at another time would draw others.
  sd.m_objectManager.m_enemyManager.m_slotManager.shuffleReels();
}
