/*
 * Drives the library's scene-change fade one frame at a time and checks when, and in what order,
 * scenes are left, entered and maps set up. FadeStaticData registers eight journaling scenes,
 * enters scene 0 and then clears the journal, so each test's journal holds only what its own
 * request caused. Each frame call steps the transition only while the fade counter is unfinished,
 * which is how the game loop runs it. The tests count these calls against the 20-frame limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/Recorder.h"
#include "qzllib/AbstractDXStaticData.h"
#include "qzllib/QZLSetting.h"

namespace {

using testing_support::TempWorkDir;

// Scenes that write down what happens to them, in one shared journal.
class JournalScene : public AbstractScene {
 public:
  // The journal is held by reference, so every scene writes into the one vector owned by the
  // static data.
  JournalScene(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
  void enter() override { m_journal.push_back("enter " + m_name); }
  void leave() override { m_journal.push_back("leave " + m_name); }
  void process() override {}

 private:
  std::string m_name;
  std::vector<std::string>& m_journal;
};

// The library's static data with the game's 20-frame fade, recording map
// set-ups instead of building maps.
class FadeStaticData : public AbstractDXStaticData {
 public:
  FadeStaticData() {
    // This limit is what the tests count against: after a request, 19 frames leave scene 0 current
    // and the twentieth carries out the change.
    m_cntFade.setLimit(20);
    for (int id = 0; id < 8; ++id) {
      m_sceneManager.addScene(id, std::make_unique<JournalScene>("s" + std::to_string(id), journal));
    }
    // Entering scene 0 writes "enter s0". Clearing the journal afterwards keeps that entry out of
    // every test's expected journal.
    m_sceneManager.changeScene(0);
    journal.clear();
  }
  void initialize() override {}
  QZLSetting* getSetting() override { return &m_setting; }
  void drawFade() override {}
  // Records the set-up instead of building a map, for example "map 12 events" for index 12 with
  // events loaded.
  void setupMap(int mapIndex, bool loadEvents) override {
    journal.push_back("map " + std::to_string(mapIndex) + (loadEvents ? " events" : ""));
  }
  void setup() override {}

  // One frame as the loop runs it: the fade steps while it has not finished.
  void frame() {
    // Once the fade has finished, no call reaches updateTransition, so frames after a change do
    // nothing.
    if (!m_cntFade.isFinished()) updateTransition();
  }

  std::vector<std::string> journal;
  QZLSetting m_setting;
};

class SceneTransition : public ::testing::Test {
 protected:
  TempWorkDir m_dir;
  FadeStaticData m_sd;
};

TEST_F(SceneTransition, ChangeHappensAtTheEndOfTheNineteenthFrameAfterTheRequest) {
  m_sd.requestTransition(1, -1);
  for (int frame = 0; frame < 19; ++frame) {
    m_sd.frame();
    EXPECT_EQ(m_sd.m_sceneManager.m_nCurrentScene, 0) << "frame " << frame;
  }
  m_sd.frame();  // the twentieth frame, counting the request's own
  EXPECT_EQ(m_sd.m_sceneManager.m_nCurrentScene, 1);
  EXPECT_EQ(m_sd.journal, (std::vector<std::string>{"leave s0", "enter s1"}));
  EXPECT_TRUE(m_sd.m_cntFade.isFinished());
  // After the change, both pending targets are back at -1, the value the tests treat as "nothing
  // requested".
  EXPECT_EQ(m_sd.m_nNextScene, -1);
  EXPECT_EQ(m_sd.m_nNextMap, -1);
}

TEST_F(SceneTransition, SecondRequestRestartsTheFadeAndOnlyItIsCarriedOut) {
  m_sd.requestTransition(1, 4);
  m_sd.frame();
  // The second request restarts the fade from zero and replaces the first one, so scene 1 and map
  // 4 are never carried out.
  m_sd.requestTransition(5, -1);
  for (int frame = 0; frame < 19; ++frame) m_sd.frame();
  EXPECT_EQ(m_sd.m_sceneManager.m_nCurrentScene, 0) << "the fade starts again from the second request";
  m_sd.frame();
  EXPECT_EQ(m_sd.journal, (std::vector<std::string>{"leave s0", "enter s5"}));
}

TEST_F(SceneTransition, MapOnlyRequestKeepsTheSceneAndSetsUpTheMapAfterTheChange) {
  // Scene -1 keeps the current scene. Only the map is set up, with events loaded.
  m_sd.requestTransition(-1, 12);
  for (int frame = 0; frame < 20; ++frame) m_sd.frame();
  EXPECT_EQ(m_sd.journal, (std::vector<std::string>{"map 12 events"}));
  EXPECT_EQ(m_sd.m_sceneManager.m_nCurrentScene, 0);
}

TEST_F(SceneTransition, SceneIsEnteredBeforeTheMapIsSetUp) {
  m_sd.requestTransition(3, 7);
  for (int frame = 0; frame < 20; ++frame) m_sd.frame();
  // The order is: leave the old scene, enter the new one, then set up the map.
  EXPECT_EQ(m_sd.journal, (std::vector<std::string>{"leave s0", "enter s3", "map 7 events"}));
}

TEST_F(SceneTransition, SceneWithoutMapRequestSetsUpNoMap) {
  m_sd.requestTransition(2, -1);
  for (int frame = 0; frame < 20; ++frame) m_sd.frame();
  EXPECT_EQ(m_sd.journal, (std::vector<std::string>{"leave s0", "enter s2"}));
}

TEST_F(SceneTransition, UnknownSceneIsReportedAndTheCurrentSceneStays) {
  // Only ids 0 to 7 are registered, so 42 is reported in a message box and neither leave nor enter
  // runs.
  m_sd.requestTransition(42, -1);
  for (int frame = 0; frame < 20; ++frame) m_sd.frame();
  EXPECT_EQ(m_sd.m_sceneManager.m_nCurrentScene, 0);
  EXPECT_TRUE(m_sd.journal.empty());
  ASSERT_FALSE(recorder::boxes().empty());
  EXPECT_EQ(recorder::boxes().back().caption, "Error! : QZLLib QZLError");
}

// A fade counter that starts finished means frame() does nothing until a request is made.
TEST_F(SceneTransition, NoFadeRunsAtStart) { EXPECT_TRUE(m_sd.m_cntFade.isFinished()); }

}  // namespace
