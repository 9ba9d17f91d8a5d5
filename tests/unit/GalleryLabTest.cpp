// The enemy gallery and the lab as the frame drives them: the unlock ratio,
// the entry shown with its picture, live enemy, texts and portrait, the
// navigation with its wrap, the lab's panel, spawning and refusal, the
// room's reset and the player's revival, and bad catalog lines and enemy
// settings that must not bring either scene down.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GEnemyCatalogEntry.h"
#include "GGalleryScene.h"
#include "GLabScene.h"
#include "GSceneType.h"
#include "GStaticData.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

// Map number that enterLab hands to setupMap, with true as its second argument, each time a test
// enters the lab.
constexpr int kLabMap = 11;
// Index of the sound effect whose play count the lab tests compare before and after a Z press.
constexpr int kRefusalSE = 11;
// Image set that the gallery pictures are looked up in; entryOf gives code 2 the key 55 (2 + 53),
// and that is the handle the picture draws are matched against.
constexpr int kPictureSet = 1;
// Image set that the portraits are looked up in; entryOf gives code 2 the key 17 (2 + 15).
constexpr int kPortraitSet = 15;

// Turns a linked sample folder of the scratch folder into one of its own
// whose entries link to the sample's, so that a file inside it can be
// replaced without touching the sample data.
void detachFolder(const TempWorkDir& dir, const std::string& relative) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dir.path()) / relative;
  // The link is resolved before it is removed, so the loop below still lists the sample folder
  // that the link pointed to.
  const fs::path target = fs::canonical(folder);
  // fs::remove deletes the symlink itself and does not follow it, so the sample files are left in
  // place.
  fs::remove(folder);
  fs::create_directory(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
    // Each entry keeps its own name, so the new folder lists the same files as the sample; after
    // this, one name at a time can be replaced.
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
}

// Builds a catalog entry the way the tests need it. A type of -1 marks an entry that counts as
// unlocked without kills, as the ratio tests show. The picture and portrait keys come from the
// code, so code 3 gives picture 56 and portrait 18.
GEnemyCatalogEntry entryOf(int type, int color, int code, const std::string& name,
                           const std::vector<std::string>& caption = {}) {
  GEnemyCatalogEntry entry;
  entry.m_nEnemyType = type;
  entry.m_nColor = color;
  entry.m_nCode = code;
  // The ordinary codes' pictures and portraits.
  entry.m_nPortraitId = code + 15;
  entry.m_nPictureId = code + 53;
  entry.m_strName = name;
  entry.m_vecCaptionLines = caption;
  return entry;
}

// Fixture that owns one TestGame. The optional prepare callback is given to TestGame at
// construction, before start() runs in SetUp; GalleryBadCatalog uses it to swap a data file.
class SceneTest : public ::testing::Test {
 protected:
  explicit SceneTest(const TestGame::Prepare& prepare = {}) : m_game(prepare) {}

  void SetUp() override {
    // An ASSERT in SetUp stops the test before its body can run on a game that failed to start.
    ASSERT_TRUE(m_game.start());
    recorder::clearBoxes();
  }

  // One frame with the pad bits held, then one with nothing held.
  void press(int bits) {
    // The extra empty frame lets the scene see the keys released, so two press calls in a row
    // count as two presses; the two Z presses in the reset test rely on this.
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
    m_game.frame();
  }

  // One frame, its calls alone in the recorder.
  void recordFrame(int bits = 0) {
    // Clearing first leaves only this frame's calls for textsAt, drawsOf and the other finders.
    recorder::clearCalls();
    recorder::setPadBits(bits);
    m_game.frame();
    // The keys are released afterwards, but unlike press no second frame runs.
    recorder::setPadBits(0);
  }

  GStaticData& sd() { return m_game.hub(); }
  int currentScene() { return sd().m_sceneManager.m_nCurrentScene; }
  int playsOfSE(int index) { return recorder::soundPlayCount(sd().m_mixer.getSE(index)); }
  DXImageHandle handleOf(int set, int key) { return sd().getImageHandle(-1, set, key); }

  // The texts of the last recorded frame drawn at (x, y), in UTF-8.
  std::vector<std::string> textsAt(int x, int y) {
    std::vector<std::string> found;
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      // The first two args are matched as the position. The recorded CP932 text is converted so
      // that it compares with the UTF-8 literals in the tests.
      if (call.args[0] == x && call.args[1] == y) found.push_back(cp932ToUtf8(call.text));
    }
    return found;
  }
  std::string textAt(int x, int y) {
    const std::vector<std::string> texts = textsAt(x, y);
    // Any count other than one yields a marker such as "<0 texts>", so a failing EXPECT_EQ shows
    // how many texts were drawn instead of comparing against an empty string.
    return texts.size() == 1 ? texts[0] : "<" + std::to_string(texts.size()) + " texts>";
  }
  int textsInColumn(int x) {
    int n = 0;
    // Counts texts at this x for every y; it is used to prove that a whole column stayed empty.
    for (const recorder::Call& call : recorder::callsNamed("drawText")) n += call.args[0] == x ? 1 : 0;
    return n;
  }
  // handleArg is the position of the image handle among the call's args: 2 for drawImageAt and 4
  // for drawImageRotated in these tests.
  std::vector<recorder::Call> drawsOf(const std::string& name, DXImageHandle handle, int handleArg) {
    std::vector<recorder::Call> found;
    for (const recorder::Call& call : recorder::callsNamed(name)) {
      if (call.args[static_cast<std::size_t>(handleArg)] == handle) found.push_back(call);
    }
    return found;
  }
  // Any rotated image counts here, whatever its handle, so this checks the position alone.
  bool drawnRotatedAt(int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
      if (call.args[0] == x && call.args[1] == y) return true;
    }
    return false;
  }

  TestGame m_game;
};

// ---------------------------------------------------------------- gallery

class Gallery : public SceneTest {
 protected:
  using SceneTest::SceneTest;

  void SetUp() override {
    SceneTest::SetUp();
    // dynamic_cast yields null if the scene registered under kSceneGallery has another type, and
    // the assert stops the test in that case.
    m_gallery = dynamic_cast<GGalleryScene*>(sd().m_sceneManager.getScene(kSceneGallery));
    ASSERT_NE(m_gallery, nullptr);
  }

  // The catalog and entry are set before changeScene because the tests read m_fUnlockRatio and
  // m_nEntry straight after this call, with no frame in between.
  void showCatalog(const std::vector<GEnemyCatalogEntry>& catalog, int entry = 0) {
    sd().m_vecEnemyCatalog = catalog;
    m_gallery->m_nEntry = entry;
    sd().m_sceneManager.changeScene(kSceneGallery);
  }

  GGalleryScene* m_gallery = nullptr;
};

TEST_F(Gallery, UnlockRatioCountsAlwaysShownAndDefeatedEntriesAndIsTruncated) {
  sd().m_userData.addKillCount(5, 0);
  showCatalog({entryOf(-1, 0, 0, "always"), entryOf(5, 0, 0, "defeated"), entryOf(6, 0, 0, "unmet")});
  // The type -1 entry counts without kills and the type 5 entry counts after its colour-0 kill, so
  // 2 of 3 are unlocked; 0.666... is shown as 66, which means the percent is truncated.
  EXPECT_FLOAT_EQ(m_gallery->m_fUnlockRatio, 2.0f / 3.0f);
  recordFrame();
  EXPECT_EQ(textAt(150, 10), "開放率:66");

  sd().m_userData.addKillCount(6, 0);
  // The scene is entered again so that the ratio is computed with the new kill of type 6, which
  // makes it 3 of 3.
  sd().m_sceneManager.changeScene(kSceneGallery);
  recordFrame();
  EXPECT_EQ(textAt(150, 10), "開放率:100");
}

TEST_F(Gallery, UnlockRatioReadsTheColourOfTheEntry) {
  sd().m_userData.addKillCount(1, 2);
  showCatalog({entryOf(1, 0, 0, "g0"), entryOf(1, 1, 0, "g1"), entryOf(1, 2, 0, "g2"), entryOf(7, 0, 0, "r")});
  // Kills are matched by type and colour, so only g2 of the type 1 entries counts: 1 of 4 entries
  // gives 0.25.
  EXPECT_FLOAT_EQ(m_gallery->m_fUnlockRatio, 0.25f);
}

TEST_F(Gallery, LeftAndRightStepThroughTheEntriesWithWrap) {
  showCatalog({entryOf(5, 0, 0, "a"), entryOf(6, 0, 0, "b"), entryOf(7, 0, 0, "c")});
  // Left from entry 0 wraps to the last of the three entries, and Right from there wraps back to
  // 0.
  press(kPadLeft);
  EXPECT_EQ(m_gallery->m_nEntry, 2);
  press(kPadRight);
  EXPECT_EQ(m_gallery->m_nEntry, 0);
  press(kPadRight);
  EXPECT_EQ(m_gallery->m_nEntry, 1);
  // With both keys held, the entry goes from 1 to 0, as it would for a Left press alone.
  press(kPadLeft | kPadRight);
  EXPECT_EQ(m_gallery->m_nEntry, 0);
  // Up and down do not change the entry.
  press(kPadUp);
  press(kPadDown);
  EXPECT_EQ(m_gallery->m_nEntry, 0);
  recordFrame();
  EXPECT_EQ(textAt(150, 50), "a");
}

TEST_F(Gallery, XFadesBackToTheTitleAndTheEntriesStandStillDuringTheFade) {
  showCatalog({entryOf(5, 0, 0, "a"), entryOf(6, 0, 0, "b")});
  // X starts a fade instead of leaving at once, so the scene is still the gallery two frames
  // later; the Right press that follows is ignored during the fade.
  press(kPadButton2);
  EXPECT_EQ(currentScene(), kSceneGallery);
  press(kPadRight);
  EXPECT_EQ(m_gallery->m_nEntry, 0);
  // Twenty more frames are enough for the fade to end on the title.
  m_game.frames(20);
  EXPECT_EQ(currentScene(), kSceneTitle);
}

TEST_F(Gallery, DrawsTheLabelTypeAndLiveEnemyOfAnUndefeatedEntryButNoPicture) {
  showCatalog({entryOf(5, 0, 2, "unmet")});
  recordFrame();
  EXPECT_EQ(textAt(10, 120), cp932ToUtf8(sd().m_objectManager.m_enemyManager.getEnemyLabel(5)));
  EXPECT_EQ(textAt(10, 140), "Type : 5");
  // Only type 1 shows a colour line, so nothing is drawn at y 160 for type 5.
  EXPECT_TRUE(textsAt(10, 160).empty());
  EXPECT_EQ(textAt(10, 180), "撃破数 0：表示不可");
  EXPECT_TRUE(drawnRotatedAt(100, 100));
  // No drawImageAt call at all means no picture is drawn, while the live enemy is still drawn at
  // (100, 100).
  EXPECT_TRUE(recorder::callsNamed("drawImageAt").empty());
  // Portrait key 17 is code 2 + 15.
  EXPECT_TRUE(drawsOf("drawImageRotated", handleOf(kPortraitSet, 17), 4).empty());
}

TEST_F(Gallery, ADefeatedEntryShowsItsCountPictureAndPortrait) {
  for (int i = 0; i < 3; ++i) sd().m_userData.addKillCount(5, 0);
  showCatalog({entryOf(5, 0, 2, "met")});
  recordFrame();
  EXPECT_EQ(textAt(10, 180), "撃破数 3");
  // Picture key 55 is code 2 + 53, drawn once at (100, 250) once the entry has kills.
  const std::vector<recorder::Call> pictures = drawsOf("drawImageAt", handleOf(kPictureSet, 55), 2);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].args[0], 100);
  EXPECT_EQ(pictures[0].args[1], 250);
  const std::vector<recorder::Call> portraits = drawsOf("drawImageRotated", handleOf(kPortraitSet, 17), 4);
  ASSERT_EQ(portraits.size(), 1u);
  // Kept at the right edge, away from x 0.
  EXPECT_GT(portraits[0].args[0], 320);
}

TEST_F(Gallery, OnlyTypeOneShowsItsColour) {
  // The kill is of colour 2 to match the entry, so the count line shows 1 and no "cannot display"
  // note.
  sd().m_userData.addKillCount(1, 2);
  showCatalog({entryOf(1, 2, 0, "red")});
  recordFrame();
  EXPECT_EQ(textAt(10, 160), "Color : 2");
  EXPECT_EQ(textAt(10, 180), "撃破数 1");
}

TEST_F(Gallery, AnAlwaysShownEntryHasPictureAndPortraitButNoEnemyLines) {
  showCatalog({entryOf(-1, 0, 3, "always")});
  recordFrame();
  // With type -1 nothing is drawn in column 10, neither the label nor the type nor the count.
  EXPECT_EQ(textsInColumn(10), 0);
  EXPECT_FALSE(drawnRotatedAt(100, 100));
  // Code 3 gives picture 56 and portrait 18.
  EXPECT_EQ(drawsOf("drawImageAt", handleOf(kPictureSet, 56), 2).size(), 1u);
  EXPECT_EQ(drawsOf("drawImageRotated", handleOf(kPortraitSet, 18), 4).size(), 1u);
  EXPECT_EQ(textAt(150, 50), "always");
}

TEST_F(Gallery, CaptionLinesAreCutAtFortyBytesAndDrawnFifteenPixelsApart) {
  // The 50-byte line is split into a 40-byte line and a 10-byte line, and the next caption line
  // moves down one step. "%s%n" must come out exactly as written.
  showCatalog({entryOf(-1, 0, 0, "n", {"first", std::string(50, 'a'), "%s%n"})});
  recordFrame();
  EXPECT_EQ(textAt(100, 200), "first");
  EXPECT_EQ(textAt(100, 215), std::string(40, 'a'));
  EXPECT_EQ(textAt(100, 230), std::string(10, 'a'));
  EXPECT_EQ(textAt(100, 245), "%s%n");
}

TEST_F(Gallery, HelpLinesStandUnderTheEntry) {
  showCatalog({entryOf(5, 0, 0, "a")});
  recordFrame();
  EXPECT_EQ(textAt(100, 400), "↑↓：敵種類変更");
  EXPECT_EQ(textAt(100, 420), "←→：敵カラー変更");
  EXPECT_EQ(textAt(100, 440), "X\u3000 ：タイトルへ戻る");
}

TEST_F(Gallery, TheLiveEnemyShowsAtOneHundredWhateverTheLastMapsCamera) {
  showCatalog({entryOf(5, 0, 0, "a")});
  // Moving the main scroller's world rect checks that the live enemy is drawn at screen (100, 100)
  // and is not shifted by the camera left from an earlier map.
  QZLScroller* camera = sd().getMainScroller();
  ASSERT_NE(camera, nullptr);
  QZLRect world = camera->getWorldRect();
  world.x = -480.0f;
  world.y = -64.0f;
  camera->setWorldRect(world);
  recordFrame();
  EXPECT_TRUE(drawnRotatedAt(100, 100));
}

TEST_F(Gallery, ReturningShowsTheSameEntryWithItsPictureFromTheStart) {
  sd().m_userData.addKillCount(6, 0);
  // Starting at entry 1 shows "b"; code 4 gives picture key 57, the sequence that is checked
  // below.
  showCatalog({entryOf(5, 0, 0, "a"), entryOf(6, 0, 4, "b")}, 1);
  QZLSequence* picture = sd().getSequence(kPictureSet, 57);
  ASSERT_NE(picture, nullptr);
  m_game.frames(5);
  EXPECT_GT(picture->m_nTotalElapsed, 0);
  sd().m_sceneManager.changeScene(kSceneTitle);
  // Leaving the gallery rewinds the picture's sequence: elapsed time, index and loop count go back
  // to zero, and it is not finished.
  EXPECT_EQ(picture->m_nTotalElapsed, 0);
  EXPECT_EQ(picture->m_nIndex, 0);
  EXPECT_EQ(picture->m_nLoopCount, 0);
  EXPECT_FALSE(picture->isFinished());
  sd().m_sceneManager.changeScene(kSceneGallery);
  // The chosen entry survives the trip to the title and back.
  EXPECT_EQ(m_gallery->m_nEntry, 1);
}

TEST_F(Gallery, AnEmptyCatalogShowsRatioZeroAndHelpAndXStillWorks) {
  showCatalog({});
  // With no entries the ratio is exactly 0 and not the result of dividing by zero.
  EXPECT_EQ(m_gallery->m_fUnlockRatio, 0.0f);
  // Right on an empty catalog must not move to an entry; the name position then stays empty.
  recordFrame(kPadRight);
  EXPECT_EQ(textAt(150, 10), "開放率:0");
  EXPECT_EQ(textAt(100, 400), "↑↓：敵種類変更");
  EXPECT_TRUE(textsAt(150, 50).empty());
  press(kPadLeft);
  press(kPadButton2);
  m_game.frames(20);
  EXPECT_EQ(currentScene(), kSceneTitle);
}

// A catalog of bad lines: numbers that are not numbers, a type beyond the
// 117, a colour beyond the kill table, codes whose pictures and portraits
// do not exist.
class GalleryBadCatalog : public Gallery {
 protected:
  GalleryBadCatalog()
      : Gallery([](const TempWorkDir& dir) {
          // data/image is detached first; the Enemy folder inside it can only be detached once it
          // is a link in a folder of the scratch tree.
          detachFolder(dir, "data/image");
          detachFolder(dir, "data/image/Enemy");
          // Only ImageList.txt is replaced; every other file in the Enemy folder still links to
          // the sample.
          dir.writeLines("data/image/Enemy/ImageList.txt", kBadLines);
        }) {}

  // Six lines, the last with only three fields. Per the names, codes 900 and -90 have no picture;
  // 900 looks up key 953 (900 + 53).
  static inline const std::vector<std::string> kBadLines = {
      "x,y,z,w,Junk,not numbers",
      "999,0,-1,0,Far,beyond the types",
      "1,7,-1,0,Odd colour,beyond the colours",
      "-3,0,-1,900,Lost,no picture",
      "2,0,-1,-90,Below,no picture either",
      "4,0,-1",
  };
};

TEST_F(GalleryBadCatalog, EveryEntryIsShownWithoutACrash) {
  // Five of the six lines become entries. The three-field line is the one left out, which the 4/5
  // ratio below also bears out with Far as the only locked entry.
  ASSERT_EQ(sd().m_vecEnemyCatalog.size(), 5u);
  sd().m_userData.addKillCount(0, 0);
  sd().m_userData.addKillCount(1, 0);
  sd().m_userData.addKillCount(2, 0);
  sd().m_sceneManager.changeScene(kSceneGallery);
  // Junk reads as type 0, colour 7 of type 1 as colour 0, and the lost
  // entry is always shown.
  EXPECT_FLOAT_EQ(m_gallery->m_fUnlockRatio, 4.0f / 5.0f);
  // Ten Right presses over five entries pass every entry twice, and each entry is checked when it
  // is shown.
  for (int i = 0; i < 10; ++i) {
    recordFrame();
    if (m_gallery->m_nEntry == 1) {
      EXPECT_EQ(textAt(10, 140), "Type : 999");
      EXPECT_EQ(textAt(10, 180), "撃破数 0：表示不可");
    }
    if (m_gallery->m_nEntry == 2) {
      EXPECT_EQ(textAt(10, 180), "撃破数 1");
    }
    press(kPadRight);
  }
  EXPECT_EQ(currentScene(), kSceneGallery);
  // The missing pictures are reported, each once.
  int pictureReports = 0;
  for (const std::string& text : testing_support::reportedTexts()) {
    // Key 953 belongs to the Lost entry, which is shown twice in the loop; the expected count of 1
    // means the missing picture is reported only once.
    pictureReports += text.find("m_imageSets[1][953]") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(pictureReports, 1);
}

TEST(GallerySampleCatalog, EveryEntryHasItsPictureItsPortraitAndACaption) {
  TestGame game;
  ASSERT_TRUE(game.start());
  GStaticData& sd = game.hub();
  ASSERT_FALSE(sd.m_vecEnemyCatalog.empty());
  for (const GEnemyCatalogEntry& entry : sd.m_vecEnemyCatalog) {
    // Each catalog entry's picture and portrait keys must exist in sets 1 and 15 of the sample
    // data.
    EXPECT_NE(sd.m_imageSets.findSequence(kPictureSet, entry.m_nPictureId), nullptr) << entry.m_strName;
    EXPECT_NE(sd.m_imageSets.findSequence(kPortraitSet, entry.m_nPortraitId), nullptr) << entry.m_strName;
    EXPECT_FALSE(entry.m_vecCaptionLines.empty()) << entry.m_strName;
    EXPECT_LT(entry.m_nEnemyType, GUserData::kEnemyTypeCount) << entry.m_strName;
  }
  // The first sample entry has a negative type, so it counts as unlocked without kills.
  EXPECT_LT(sd.m_vecEnemyCatalog.front().m_nEnemyType, 0);
}

// ---------------------------------------------------------------- lab

class Lab : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    m_lab = dynamic_cast<GLabScene*>(sd().m_sceneManager.getScene(kSceneLab));
    ASSERT_NE(m_lab, nullptr);
    enterLab();
  }

  // Used by SetUp and again after a trip to the title, so each test starts in the lab with the lab
  // map loaded.
  void enterLab() {
    sd().m_sceneManager.changeScene(kSceneLab);
    sd().setupMap(kLabMap, true);
  }

  // Walks the panel to the type by the nearer of the up and down keys.
  void selectType(int type) {
    // Takes the forward distance to the type modulo kTypeCount: 58 or less walks with Down, more
    // walks with Up. From 0 to 116 the distance is 116, so a single Up press gets there through
    // the wrap.
    const int key =
        (type - m_lab->m_nEnemyType + GLabScene::kTypeCount) % GLabScene::kTypeCount <= 58 ? kPadDown : kPadUp;
    while (m_lab->m_nEnemyType != type) press(key);
  }

  GPlayer& player() { return sd().m_objectManager.m_player; }
  std::size_t enemyCount() { return sd().m_objectManager.m_enemyManager.m_lstObjects.size(); }

  GLabScene* m_lab = nullptr;
};

TEST_F(Lab, TypeWrapsBothWaysAndEachChangeResetsTheColour) {
  press(kPadUp);
  // Up from type 0 wraps to the last type, 116, and Down from 116 wraps back to 0.
  EXPECT_EQ(m_lab->m_nEnemyType, 116);
  press(kPadDown);
  EXPECT_EQ(m_lab->m_nEnemyType, 0);
  press(kPadDown);
  EXPECT_EQ(m_lab->m_nEnemyType, 1);
  press(kPadRight);
  EXPECT_EQ(m_lab->m_nColor, 1);
  press(kPadDown);
  EXPECT_EQ(m_lab->m_nEnemyType, 2);
  // Colour 1, chosen on type 1, goes back to 0 when Down moves to type 2.
  EXPECT_EQ(m_lab->m_nColor, 0);
}

struct ColorCase {
  int type;
  int bits;
  // The expected colour after each press, in order.
  std::vector<int> colors;  // after each press
};

class LabColor : public Lab, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(LabColor, ColourWrapsOverTheColoursOfTheType) {
  selectType(GetParam().type);
  for (int expected : GetParam().colors) {
    press(GetParam().bits);
    EXPECT_EQ(m_lab->m_nColor, expected);
  }
}

// Type 1 has colours 0 to 2, which wrap in both directions; types 5 and 116 have only colour 0, so
// the colour stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, LabColor,
                         ::testing::Values(ColorCase{1, kPadRight, {1, 2, 0}}, ColorCase{1, kPadLeft, {2, 1, 0}},
                                           ColorCase{5, kPadRight, {0, 0}}, ColorCase{5, kPadLeft, {0}},
                                           ColorCase{116, kPadRight, {0}}));

TEST_F(Lab, ZOnANeverDefeatedTypeRefusesWithItsSoundAndSpawnsNothing) {
  selectType(5);
  // The count is taken after the walk, so only the Z press is measured.
  const int before = playsOfSE(kRefusalSE);
  press(kPadButton1);
  EXPECT_EQ(playsOfSE(kRefusalSE), before + 1);
  EXPECT_EQ(enemyCount(), 0u);
}

TEST_F(Lab, ZOnADefeatedTypeSpawnsItAtTheWindowCentre) {
  sd().m_userData.addKillCount(5, 0);
  selectType(5);
  const int before = playsOfSE(kRefusalSE);
  recordFrame(kPadButton1);
  ASSERT_EQ(enemyCount(), 1u);
  const GEnemy& enemy = *sd().m_objectManager.m_enemyManager.m_lstObjects.front();
  EXPECT_EQ(enemy.m_nType, 5);
  // The enemy spawns at the centre of a 640 by 480 window, with the colour as its variant.
  EXPECT_EQ(enemy.m_fX, 320.0f);
  EXPECT_EQ(enemy.m_fY, 240.0f);
  EXPECT_EQ(enemy.m_nVariant, 0);
  EXPECT_EQ(playsOfSE(kRefusalSE), before);
}

TEST_F(Lab, TheColourDecidesBothTheRefusalAndTheSpawnedVariant) {
  sd().m_userData.addKillCount(1, 2);
  selectType(1);
  // The only kill is of colour 2, so Z on colour 0 spawns nothing.
  press(kPadButton1);
  EXPECT_EQ(enemyCount(), 0u);
  // Left from colour 0 wraps to 2, the colour that was killed.
  press(kPadLeft);
  ASSERT_EQ(m_lab->m_nColor, 2);
  press(kPadButton1);
  ASSERT_EQ(enemyCount(), 1u);
  EXPECT_EQ(sd().m_objectManager.m_enemyManager.m_lstObjects.front()->m_nVariant, 2);
}

TEST_F(Lab, PanelShowsTypeNameColourAndKillCount) {
  selectType(1);
  recordFrame();
  EXPECT_EQ(textAt(50, 50), "Enemy Type:     1");
  EXPECT_EQ(textAt(50, 70), "Name      : " + cp932ToUtf8(sd().m_objectManager.m_enemyManager.getEnemyLabel(1)));
  EXPECT_EQ(textAt(50, 90), "     Color:     0");
  // This line shows the count and the "cannot spawn" note for a type with no kills.
  EXPECT_EQ(textAt(50, 110), "撃破数 0：生成不可");

  for (int i = 0; i < 4; ++i) sd().m_userData.addKillCount(6, 0);
  selectType(6);
  recordFrame();
  EXPECT_EQ(textAt(50, 50), "Enemy Type:     6");
  // Type 6 shows no colour line, and after four kills its count line has no note.
  EXPECT_TRUE(textsAt(50, 90).empty());
  EXPECT_EQ(textAt(50, 110), "撃破数 4");
  const std::vector<std::string> help = {"↑、↓ ：敵選択", "←、→ ：カラー選択（有れば）",
                                         "Z(1ボタン) ：生成（撃破した敵のみ）", "X(2ボタン) ：タイトルへ戻る",
                                         "C(3ボタン) ：リセット"};
  // The help lines are 20 pixels apart, from y 320 to 400.
  for (std::size_t i = 0; i < help.size(); ++i) EXPECT_EQ(textAt(100, 320 + 20 * static_cast<int>(i)), help[i]);
}

TEST_F(Lab, PreviewIsTheFirstPictureOfTheTypesImageSetAtOneHundredTwoHundred) {
  selectType(6);
  recordFrame();
  // The preview uses the image set named by the type's m_nSpriteID, with key 0 taken as the first
  // picture.
  const int set = sd().m_objectManager.m_enemyManager.getEnemySetting(6).m_nSpriteID;
  const std::vector<recorder::Call> previews = drawsOf("drawImageRotated", handleOf(set, 0), 4);
  bool found = false;
  for (const recorder::Call& call : previews) {
    // Besides the position (100, 200), the call must carry 1.0, 0.0 and 0.0 in args 2, 3 and 6.
    found = found || (call.args[0] == 100 && call.args[1] == 200 && call.args[2] == 1.0 && call.args[3] == 0.0 &&
                      call.args[6] == 0.0);
  }
  EXPECT_TRUE(found);
}

TEST_F(Lab, ATypeWithoutPicturesOrLabelShowsNoPreviewAndIsReportedOnce) {
  // Set 999 is given to type 3 as a sprite set without pictures, and the label list is cut to two
  // entries, so type 3 has no label.
  sd().m_objectManager.m_enemyManager.getEnemySetting(3).m_nSpriteID = 999;
  sd().m_objectManager.m_enemyManager.m_vecEnemyLabel.resize(2);
  selectType(3);
  recordFrame();
  EXPECT_FALSE(drawnRotatedAt(100, 200));
  EXPECT_EQ(textAt(50, 70), "Name      : ");
  // Once defeated it spawns and plays, unseen.
  sd().m_userData.addKillCount(3, 0);
  press(kPadButton1);
  EXPECT_EQ(enemyCount(), 1u);
  // Several frames of drawing the unseen enemy still yield one report, counted below.
  m_game.frames(3);
  int reports = 0;
  for (const std::string& text : testing_support::reportedTexts()) {
    reports += text.find("m_imageSets[999][0]") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(Lab, PanelKeysNeitherWalkNorFireThePlayerEvenWithButtonsLeftFromPlay) {
  // What the player held when the last play frame ended.
  player().m_bsButtons.set(3);
  player().m_bsButtons.set(4);
  sd().m_sceneManager.changeScene(kSceneTitle);
  enterLab();
  m_game.frames(5);
  const float x = player().m_fX;
  const float y = player().m_fY;
  // Each key set is held for three frames, including Right with Z, and must neither move the
  // player nor add a shot.
  for (int bits : std::vector<int>{kPadRight, kPadLeft, kPadUp, kPadDown, kPadRight | kPadButton1}) {
    recorder::setPadBits(bits);
    m_game.frames(3);
  }
  recorder::setPadBits(0);
  EXPECT_EQ(player().m_fX, x);
  EXPECT_EQ(player().m_fY, y);
  EXPECT_TRUE(sd().m_objectManager.m_shotManager.m_lstObjects.empty());
}

TEST_F(Lab, CRemovesEveryObjectAndStandsThePlayerAgain) {
  sd().m_userData.addKillCount(5, 0);
  selectType(5);
  press(kPadButton1);
  press(kPadButton1);
  ASSERT_EQ(enemyCount(), 2u);
  // An item is added so that the test can show C clears the item manager as well as enemies.
  sd().m_objectManager.m_itemManager.create(1, 200.0f, 300.0f);
  // HP is lowered so the reset can be seen to restore it to m_fMaxHP.
  player().setHP(1.0f);
  press(kPadButton3);
  EXPECT_EQ(enemyCount(), 0u);
  EXPECT_TRUE(sd().m_objectManager.m_itemManager.m_lstObjects.empty());
  EXPECT_TRUE(sd().m_objectManager.m_neutralManager.m_lstObjects.empty());
  EXPECT_TRUE(player().m_bAlive);
  EXPECT_EQ(player().m_fHP, player().m_fMaxHP);
}

TEST_F(Lab, AFirstDeathIsRevivedTwoHundredFramesLaterASecondOnTheNextFrame) {
  player().setHP(0.0f);
  player().m_bAlive = false;
  // After 199 frames the player is still down; the 200th frame revives it at full HP.
  m_game.frames(199);
  EXPECT_FALSE(player().m_bAlive);
  m_game.frame();
  EXPECT_TRUE(player().m_bAlive);
  EXPECT_EQ(player().m_fHP, player().m_fMaxHP);

  player().setHP(0.0f);
  player().m_bAlive = false;
  // A second death, right after the first revival, is undone on the very next frame.
  m_game.frame();
  EXPECT_TRUE(player().m_bAlive);

  // Entering again restarts the wait.
  sd().m_sceneManager.changeScene(kSceneTitle);
  enterLab();
  // After entering the lab again, the 200-frame wait applies once more.
  player().m_bAlive = false;
  m_game.frames(199);
  EXPECT_FALSE(player().m_bAlive);
  m_game.frame();
  EXPECT_TRUE(player().m_bAlive);
}

TEST_F(Lab, XFadesToTheTitleAndThePanelIgnoresKeysDuringTheFade) {
  // Type 0 has a kill, so a Z press that got through during the fade would spawn an enemy; none
  // appears.
  sd().m_userData.addKillCount(0, 0);
  press(kPadButton2);
  press(kPadButton1);
  press(kPadDown);
  EXPECT_EQ(enemyCount(), 0u);
  EXPECT_EQ(m_lab->m_nEnemyType, 0);
  EXPECT_EQ(currentScene(), kSceneLab);
  m_game.frames(20);
  EXPECT_EQ(currentScene(), kSceneTitle);
}

TEST_F(Lab, TheRevivalWaitsWhileAFadeRuns) {
  player().m_bAlive = false;
  // Asking for a transition to the lab itself starts a fade; for 15 frames of it the revival
  // counter does not advance.
  sd().requestTransition(kSceneLab, -1);
  m_game.frames(15);
  EXPECT_EQ(m_lab->m_cntRevival.m_nElapsed, 0);
}

}  // namespace
