// The sample enemy data: a setting, a label and pictures for every type,
// the attack items the behaviours read, a boss room played through, and the
// catalog's captions under the corner portrait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GEnemy.h"
#include "GNeutral.h"
#include "GStaticData.h"
#include "GSceneType.h"
#include "StageWorld.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZL3DInfo.h"
#include "qzllib/game/QZLAttackInformation.h"

namespace {

using testing_support::TempWorkDir;
using testing_support::TestGame;

constexpr int kTypeCount = 117;
constexpr int kBossRoom = 10;

TEST(EnemySampleData, TheManagerReadsTheThreeFilesWithoutAReport) {
  TempWorkDir dir(true);
  const auto log = std::make_unique<QZLLog>();
  recorder::clearBoxes();
  const GEnemyManager manager;
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  EXPECT_EQ(manager.m_mapEnemySetting.size(), static_cast<std::size_t>(kTypeCount));
  ASSERT_EQ(manager.m_vecEnemyLabel.size(), static_cast<std::size_t>(kTypeCount));
  for (int type = 0; type < kTypeCount; ++type) {
    EXPECT_EQ(manager.m_mapEnemySetting.count(type), 1u) << type;
    EXPECT_FALSE(manager.getEnemyLabel(type).empty()) << type;
    // A full bar of the gauges and every life stay above a point.
    EXPECT_GE(manager.m_mapEnemySetting.at(type).m_fHPRate, 0.2f) << type;
  }
}

TEST(EnemySampleData, TypesThatReadTheirAttackItemsHaveThem) {
  TempWorkDir dir(true);
  const auto log = std::make_unique<QZLLog>();
  const GEnemyManager manager;
  struct Needs {
    std::int32_t type;
    int items;
  };
  for (const Needs& needs : {Needs{0, 15}, Needs{11, 6}, Needs{41, 6}, Needs{42, 2}, Needs{51, 2}, Needs{44, 1},
                             Needs{116, 1}, Needs{13, 1}, Needs{14, 1}, Needs{32, 2}, Needs{56, 19}, Needs{60, 8},
                             Needs{61, 7}, Needs{77, 7}, Needs{78, 8}, Needs{79, 6}, Needs{81, 11}, Needs{110, 4},
                             Needs{7, 1}, Needs{17, 1}, Needs{112, 1}, Needs{113, 2}, Needs{114, 1}}) {
    const QZLAttackInformation* info = manager.findAttackInformation(needs.type);
    ASSERT_NE(info, nullptr) << needs.type;
    EXPECT_GE(info->getItemCount(), needs.items) << needs.type;
  }
}

TEST(EnemySampleData, EveryTypeHasAPictureForEveryStateAndDirectionItDraws) {
  TestGame game;
  ASSERT_TRUE(game.start());
  game.hub().m_sceneManager.changeScene(kSceneFreePlay);
  game.hub().setupMap(1, true);
  recorder::clearBoxes();
  for (std::int32_t type = 0; type < kTypeCount; ++type) {
    GEnemy enemy(type);
    EXPECT_FALSE(enemy.m_lpSprite->empty()) << type;
    EXPECT_GT(enemy.m_fWidth, 0.0f) << type;
    // Every hit rectangle lies inside its picture.
    const QZLRect hit = enemy.m_rcHit;
    EXPECT_TRUE(hit.x >= 0.0f && hit.y >= 0.0f && hit.x + hit.w <= enemy.m_fWidth && hit.y + hit.h <= enemy.m_fHeight)
        << type;
    for (const int state : {0, 1, 6, 10, 12, 17, 20, 56, 57, 58, 91}) {
      for (std::int32_t direction = 0; direction < 8; ++direction) {
        enemy.m_nState = state;
        enemy.m_nDirection = direction;
        EXPECT_NE(enemy.getSequence(), nullptr) << type << " state " << state << " direction " << direction;
      }
    }
  }
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// The bosses and mid-bosses: the King Roller, the Slot King, the Beam
// Priestess, the Grabber, the Leaper, the Hoverer, the three gatekeepers,
// the Doppel, the March King and the Orbiter.
const std::vector<std::int32_t> kBossTypes = {0, 11, 32, 41, 56, 60, 61, 77, 78, 79, 81, 110};

// The parts that the gatekeepers, the Grabber and the Hoverer are built of:
// guns, bridge, engines, wheels, hull, nose, thrusters, hands and arms.
const std::set<std::int32_t> kBossPartTypes = {57, 72, 84, 85, 86, 87, 90, 91, 92, 93,
                                               94, 95, 96, 97, 99, 100, 101, 102, 103};

std::map<std::int32_t, std::int32_t> spriteOfEveryType() {
  TestGame game;
  EXPECT_TRUE(game.start());
  std::map<std::int32_t, std::int32_t> sprites;
  for (const auto& [type, setting] : game.hub().m_objectManager.m_enemyManager.m_mapEnemySetting) {
    sprites[type] = setting.m_nSpriteID;
  }
  return sprites;
}

TEST(EnemySampleData, EveryBossAndMidBossHasAnImageSetNoOtherTypeDraws) {
  const std::map<std::int32_t, std::int32_t> sprites = spriteOfEveryType();
  std::set<std::int32_t> bossSets;
  for (const std::int32_t boss : kBossTypes) {
    ASSERT_EQ(sprites.count(boss), 1u) << boss;
    EXPECT_TRUE(bossSets.insert(sprites.at(boss)).second) << "type " << boss << " shares set " << sprites.at(boss);
  }
  EXPECT_EQ(bossSets.size(), 12u);
  for (const auto& [type, set] : sprites) {
    const bool boss = std::find(kBossTypes.begin(), kBossTypes.end(), type) != kBossTypes.end();
    if (!boss) {
      EXPECT_EQ(bossSets.count(set), 0u) << "type " << type << " draws a boss's set " << set;
    }
  }
}

TEST(EnemySampleData, BossPartsDrawSetsThatNoOtherEnemyDraws) {
  const std::map<std::int32_t, std::int32_t> sprites = spriteOfEveryType();
  std::set<std::int32_t> partSets;
  for (const std::int32_t part : kBossPartTypes) partSets.insert(sprites.at(part));
  for (const auto& [type, set] : sprites) {
    if (kBossPartTypes.count(type) == 0) {
      EXPECT_EQ(partSets.count(set), 0u) << "type " << type << " draws a part's set " << set;
    }
  }
}

// The current-place screen shows key 0 of set 18, 40, 64, 87 or 2 for the
// stages 1 to 5; each is the set of the boss that ends that stage.
TEST(EnemySampleData, EachStagesCurrentPlacePictureIsItsBoss) {
  const std::map<std::int32_t, std::int32_t> sprites = spriteOfEveryType();
  const struct {
    int stage;
    std::int32_t set;
    std::int32_t boss;
  } stages[] = {{1, 18, 11}, {2, 40, 32}, {3, 64, 56}, {4, 87, 77}, {5, 2, 0}};
  for (const auto& stage : stages) EXPECT_EQ(sprites.at(stage.boss), stage.set) << "stage " << stage.stage;
}

// The stage-1 boss room of the sample data, played frame by frame.
class BossRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kBossRoom, true);
    recorder::clearBoxes();
  }
  GStaticData& sd() { return m_game.hub(); }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }
  GNeutral* gate() {
    for (const auto& neutral : sd().m_objectManager.m_neutralManager.m_lstObjects) {
      if (neutral->m_nType == 3) return neutral.get();
    }
    return nullptr;
  }
  GEnemy* boss() {
    for (const auto& enemy : enemies().m_lstObjects) {
      if (enemy->m_nSide == 2) return enemy.get();
    }
    return nullptr;
  }

  TestGame m_game;
};

TEST_F(BossRoom, EnemiesStandWithTheirPicturesAndTheBossShowsItsGauge) {
  ASSERT_EQ(enemies().m_lstObjects.size(), 3u);
  ASSERT_NE(boss(), nullptr);
  EXPECT_EQ(boss()->m_nType, 11);
  m_game.frames(20);
  std::set<double> expected;
  for (const auto& enemy : enemies().m_lstObjects) {
    EXPECT_TRUE(enemy->m_trigger.get(QZLTriggerIndex::Ground)) << enemy->m_nType;
    const QZLSequence* sequence = enemy->getSequence();
    ASSERT_NE(sequence, nullptr);
    // A spinning enemy whose animation has just played out starts it over
    // before it is drawn.
    const bool restarts = enemy->m_bSpinDraw && sequence->isFinished();
    const QZLImageFrame& frame = restarts ? sequence->getFrames().front() : sequence->getCurrentFrame();
    expected.insert(sd().m_imageSets.getImageHandle(frame.m_nImageIndex));
  }
  recorder::clearCalls();
  m_game.frame();
  std::set<double> drawn;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) drawn.insert(call.args[4]);
  for (const double handle : expected) EXPECT_EQ(drawn.count(handle), 1u) << handle;
  bool gauge = false;
  for (const recorder::Call& call : recorder::callsNamed("drawRect")) {
    gauge = gauge || call.args[4] == double(packColor(250, 250, 200));
  }
  EXPECT_TRUE(gauge);
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->m_nState, 0);
  for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(BossRoom, TheBossesDeathOpensTheGateAndLeadsToTheStageResult) {
  m_game.frames(12);
  for (const auto& enemy : enemies().m_lstObjects) {
    if (enemy->m_nSide != 2) enemy->m_bAlive = false;
  }
  ASSERT_NE(boss(), nullptr);
  GEnemy::onDefeated(*boss(), nullptr);
  m_game.frames(99);
  EXPECT_NE(boss(), nullptr);
  EXPECT_EQ(gate()->m_nState, 0);
  m_game.frame();
  // The boss dies on its hundredth frame, and the gate opens on that frame.
  EXPECT_EQ(gate()->m_nState, 17);
  EXPECT_FALSE(sd().m_objectManager.m_cntStageClear.isFinished());
  const int lives = sd().m_game.m_nLives;
  // The countdown of 200 frames counts the boss's last frame as its first.
  m_game.frames(198);
  EXPECT_EQ(sd().m_nNextScene, -1);
  m_game.frame();
  EXPECT_EQ(sd().m_nNextScene, kSceneClear);
  EXPECT_EQ(sd().m_game.m_nLives, lives + 1);
  EXPECT_EQ(sd().m_game.m_nStage, 1);
  m_game.frames(20);
  EXPECT_EQ(sd().m_sceneManager.m_nCurrentScene, kSceneClear);
}

// --- The caption under the corner portrait ---------------------------------------------
// The status bar writes the caption of the first catalog line whose portrait
// is the player's face, at (10, B - 32) with B = 14 rows of 32 pixels.

constexpr int kCaptionX = 10;
constexpr int kCaptionY = 14 * 32 - 32;
// The fixture map of open floor without objects.
constexpr int kOpenFixtureMap = 5;
// The faces of a living player: well (0, 2, 3, 10), hurt (1, 4, 5), the
// trigger and Slowpoke's grip (12, 13, 14) and the Iron Ball's touch (33).
const std::set<int> kLivingFaces = {0, 1, 2, 3, 4, 5, 10, 12, 13, 14, 33};
// The dying face of every death that no holder caused.
constexpr int kCommonDyingFace = 15;

class SampleCaptions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    recorder::clearBoxes();
  }
  void TearDown() override {
    recorder::setPadBits(0);
    for (const recorder::Box& box : recorder::boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  }

  GStaticData& sd() { return m_game.hub(); }
  GPlayer& player() { return sd().m_objectManager.m_player; }
  GEnemyManager& enemies() { return sd().m_objectManager.m_enemyManager; }

  // An open floor in the scene, the player standing on it in full health.
  void standOnOpenFloor(int scene) {
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(scene);
    sd().setupMap(kOpenFixtureMap, true);
    enemies().clear();
    player().reset();
    testing_support::standStill(player(), 170.0f, 250.0f);
    player().m_lpDamageCounter->finish();
    // The fixture map has no start point of its own: its report is not ours.
    recorder::clearBoxes();
  }

  // The enemy of the sample settings standing where the player stands, and
  // the body contact between them, at one HP left.
  void touchedOnTheLastHp(std::int32_t type) {
    GEnemy* enemy = enemies().create(type, true, player().m_fX, player().m_fY);
    ASSERT_NE(enemy, nullptr);
    set3DPosition(*enemy, enemy->m_info, player().m_fX, player().m_info.m_fBaseY);
    player().setHP(1.0f);
    enemies().checkHitToPlayer(*enemy, player());
    ASSERT_FALSE(player().m_bAlive) << "type " << type << " did not kill";
    ASSERT_EQ(player().m_hitInfo.m_nAttackerType, type);
  }

  // The caption lines drawn in one more frame, after a few frames for the
  // face to settle.
  std::vector<std::string> captionsAfterAWhile() {
    m_game.frames(5);
    recorder::clearCalls();
    m_game.frame();
    std::vector<std::string> drawn;
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.args[0] == kCaptionX && call.args[1] == kCaptionY) drawn.push_back(call.text);
    }
    return drawn;
  }

  const GEnemyCatalogEntry& lineOf(std::int32_t type) {
    for (const GEnemyCatalogEntry& entry : sd().m_vecEnemyCatalog) {
      if (entry.m_nEnemyType == type) return entry;
    }
    ADD_FAILURE() << "no catalog line of type " << type;
    return sd().m_vecEnemyCatalog.front();
  }
  std::string firstCaptionOf(std::int32_t type) { return lineOf(type).m_vecCaptionLines.at(0); }

  TestGame m_game;
};

TEST_F(SampleCaptions, NoLineUsesTheFaceOfALivingPlayer) {
  ASSERT_FALSE(sd().m_vecEnemyCatalog.empty());
  for (const GEnemyCatalogEntry& entry : sd().m_vecEnemyCatalog) {
    EXPECT_EQ(kLivingFaces.count(entry.m_nPortraitId), 0u) << entry.m_strName << " uses face " << entry.m_nPortraitId;
  }
}

TEST_F(SampleCaptions, APlayerStartingTheFirstMapSeesNoCaption) {
  sd().m_sceneManager.changeScene(kSceneGame);
  sd().setupMap(1, true);
  for (int frame = 0; frame < 60; ++frame) {
    recorder::clearCalls();
    m_game.frame();
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      EXPECT_FALSE(call.args[0] == kCaptionX && call.args[1] == kCaptionY) << "frame " << frame << ": " << call.text;
    }
  }
  EXPECT_TRUE(player().m_bAlive);
}

// The line that every common death finds is the always-shown first line,
// which names no enemy: a death by anything but a holder, or giving up,
// shows it.
TEST_F(SampleCaptions, TheCommonDyingFaceFindsTheLineThatSpeaksOfAnyDeath) {
  const GEnemyCatalogEntry* found = nullptr;
  for (const GEnemyCatalogEntry& entry : sd().m_vecEnemyCatalog) {
    if (entry.m_nPortraitId == kCommonDyingFace) {
      found = &entry;
      break;
    }
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, &sd().m_vecEnemyCatalog.front());
  EXPECT_LT(found->m_nEnemyType, 0);
  EXPECT_FALSE(found->m_vecCaptionLines.empty());
}

class SampleCaptionsOfMapOne : public SampleCaptions, public ::testing::WithParamInterface<std::int32_t> {};

// Whatever the kind of death, the face settles on the common dying face once
// the player lies dead, and its caption is the first line's.
TEST_P(SampleCaptionsOfMapOne, ADeathByContactShowsTheCommonDyingCaption) {
  standOnOpenFloor(kSceneGame);
  touchedOnTheLastHp(GetParam());
  const std::vector<std::string> drawn = captionsAfterAWhile();
  EXPECT_EQ(player().m_nFaceKey, kCommonDyingFace);
  EXPECT_EQ(drawn, std::vector<std::string>{firstCaptionOf(-1)});
}

// The enemies placed on the first map.
INSTANTIATE_TEST_SUITE_P(Enemies, SampleCaptionsOfMapOne, ::testing::Values(3, 6, 7, 16, 38, 39));

TEST_F(SampleCaptions, ADeathByTheSpottersShotShowsTheCommonDyingCaption) {
  standOnOpenFloor(kSceneGame);
  player().m_hitInfo = GHitInfo{13, 0, 17, -1};
  player().damage(1000.0f, nullptr, true, 3);
  EXPECT_EQ(player().m_nFaceKey, 30) << "the dying face of death kind 15";
  const std::vector<std::string> drawn = captionsAfterAWhile();
  EXPECT_EQ(player().m_nFaceKey, kCommonDyingFace);
  EXPECT_EQ(drawn, std::vector<std::string>{firstCaptionOf(-1)});
}

TEST_F(SampleCaptions, GivingUpShowsTheCommonDyingCaption) {
  standOnOpenFloor(kSceneGame);
  player().setHP(30.0f);
  recorder::setPadBits(kPadButton4);  // A
  m_game.frame();
  recorder::setPadBits(0);
  ASSERT_FALSE(player().m_bAlive);
  const std::vector<std::string> drawn = captionsAfterAWhile();
  EXPECT_EQ(player().m_nFaceKey, kCommonDyingFace);
  EXPECT_EQ(drawn, std::vector<std::string>{firstCaptionOf(-1)});
}

struct HolderCase {
  std::int32_t type;
  int face;
};

class SampleCaptionsOfHolders : public SampleCaptions, public ::testing::WithParamInterface<HolderCase> {};

// A holder's grip shows a face of its own, kept while the player lies dead
// in its hold, and the caption is the holder's own line.
TEST_P(SampleCaptionsOfHolders, ADeathInTheHoldShowsTheHoldersCaption) {
  // Outside the game scene every holder catches at once.
  standOnOpenFloor(kSceneFreePlay);
  touchedOnTheLastHp(GetParam().type);
  const std::vector<std::string> drawn = captionsAfterAWhile();
  EXPECT_EQ(player().m_nFaceKey, GetParam().face);
  EXPECT_EQ(drawn, std::vector<std::string>{firstCaptionOf(GetParam().type)});
}

INSTANTIATE_TEST_SUITE_P(Holders, SampleCaptionsOfHolders,
                         ::testing::Values(HolderCase{45, 6}, HolderCase{49, 7}, HolderCase{50, 8}, HolderCase{52, 9}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

// --- Whom the caption of a face may name ----------------------------------------------
// Who can make the player show a face, by the game's rules: a holder's grip
// shows its held face, alive and dead; a death shows the dying face 15 + its
// death kind, which the killer's type gives for a touch, and the shot's type
// (in three cases with the firer's type) for a shot. A face that many
// enemies can give is marked with kAnyEnemy.
constexpr std::int32_t kAnyEnemy = -1;

struct FaceShownBy {
  int face;
  std::vector<std::int32_t> enemies;
};

const std::vector<FaceShownBy>& facesShownByEnemies() {
  static const std::vector<FaceShownBy> faces = {
      // Held faces.
      {6, {45, 46}},
      {7, {49, 60}},
      {8, {50}},
      {9, {52}},
      {11, {68, 69, 71}},
      {34, {59}},
      {35, {70}},
      {36, {58}},
      // Dying faces of a touch: kind 0 for most types, and the types with a
      // kind of their own (the rail riders 18 to 29 share kind 3 with shot 13).
      {15, {kAnyEnemy}},
      {16, {4}},
      {18, {kAnyEnemy}},
      {20, {8}},
      {24, {9}},
      {28, {16}},
      {29, {30}},
      {31, {38}},
      {32, {39}},
      {33, {48}},
      // Dying faces of a shot: its type decides whoever fired it, but shot 6
      // of type 15 and shot 17 of types 13 and 14.
      {17, {kAnyEnemy}},
      {19, {kAnyEnemy}},
      {21, {kAnyEnemy}},
      {22, {kAnyEnemy}},
      {23, {kAnyEnemy}},
      {25, {15}},
      {26, {14}},
      {27, {kAnyEnemy}},
      {30, {13}},
  };
  return faces;
}

// Whether a Shift-JIS text holds the name as whole characters: a match that
// starts on the trail byte of a double-byte character is no match.
bool holdsJapaneseName(const std::string& text, const std::string& name) {
  if (name.empty()) return false;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, name.size(), name) == 0) return true;
    const auto lead = static_cast<unsigned char>(text[at]);
    at += (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
  }
  return false;
}

// Whether a text holds the English name as whole words, in any case.
bool holdsEnglishName(const std::string& text, const std::string& name) {
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string t = lower(text), n = lower(name);
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t at = t.find(n); !n.empty() && at != std::string::npos; at = t.find(n, at + 1)) {
    const bool startsWord = at == 0 || !isLetter(t[at - 1]);
    const bool endsWord = at + n.size() == t.size() || !isLetter(t[at + n.size()]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// A line with a double-byte character is the Japanese one.
bool isJapaneseLine(const std::string& line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x81; });
}

TEST(CaptionNameFinders, MatchWholeCharactersAndWholeWords) {
  // The name 0x90 0xE3 after two whole characters, and the same bytes
  // where 0x90 is the trail of the character 0x88 0x90.
  EXPECT_TRUE(holdsJapaneseName("\x92\xb7\x82\xa2\x90\xe3", "\x90\xe3"));
  EXPECT_FALSE(holdsJapaneseName("\x88\x90\xe3", "\x90\xe3"));
  EXPECT_FALSE(holdsJapaneseName("abc", ""));
  EXPECT_TRUE(holdsEnglishName("Catches you with its long tongue.", "Tongue"));
  EXPECT_TRUE(holdsEnglishName("Mind the Pillar NE!", "pillar ne"));
  EXPECT_FALSE(holdsEnglishName("Clings on and will not let go.", "Clinger"));
  EXPECT_FALSE(holdsEnglishName("A little more.", "Bit"));
}

// The status bar writes the caption of the first catalog line whose portrait
// is the face shown. For every face a holder or a killer can give, that line
// is a line of no enemy or of one who gives the face, and neither of its
// languages names an enemy that does not give it: the Frog's hold, which the
// Grabber's pillar also throws at the player, no longer speaks of the
// Leaper's tongue.
TEST_F(SampleCaptions, TheCaptionOfEveryFaceAnEnemyGivesNamesNoOtherEnemy) {
  const std::vector<GEnemyCatalogEntry>& catalog = sd().m_vecEnemyCatalog;
  ASSERT_FALSE(catalog.empty());
  ASSERT_EQ(enemies().m_vecEnemyLabel.size(), static_cast<std::size_t>(kTypeCount));
  int captioned = 0;
  for (const FaceShownBy& shown : facesShownByEnemies()) {
    const auto line = std::find_if(catalog.begin(), catalog.end(),
                                   [&](const GEnemyCatalogEntry& e) { return e.m_nPortraitId == shown.face; });
    if (line == catalog.end() || line->m_vecCaptionLines.empty()) continue;
    ++captioned;
    const bool anyEnemy = shown.enemies.front() == kAnyEnemy;
    const auto gives = [&](std::int32_t type) {
      return !anyEnemy && std::count(shown.enemies.begin(), shown.enemies.end(), type) > 0;
    };
    EXPECT_TRUE(line->m_nEnemyType < 0 || gives(line->m_nEnemyType))
        << "face " << shown.face << " finds the line of type " << line->m_nEnemyType << ", who never gives it";
    const auto& lines = line->m_vecCaptionLines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), isJapaneseLine)) << "face " << shown.face;
    EXPECT_FALSE(std::all_of(lines.begin(), lines.end(), isJapaneseLine)) << "face " << shown.face;
    for (std::int32_t type = 0; type < kTypeCount; ++type) {
      if (gives(type)) continue;
      const std::string label = enemies().getEnemyLabel(type);
      const std::size_t slash = label.find(" / ");
      ASSERT_NE(slash, std::string::npos) << label;
      const std::string japanese = label.substr(0, slash), english = label.substr(slash + 3);
      for (const std::string& caption : lines) {
        EXPECT_FALSE(holdsJapaneseName(caption, japanese) || holdsEnglishName(caption, english))
            << "face " << shown.face << " (line of type " << line->m_nEnemyType << ") names type " << type << ": "
            << caption;
      }
    }
  }
  // The common death and every holder's own line at least.
  EXPECT_GE(captioned, 5);
}

}  // namespace
