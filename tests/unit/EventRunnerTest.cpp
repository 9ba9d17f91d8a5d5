// The event runner inside the game scene: talk windows, their input and
// sounds, IMAGE lines, packs that rest on other commands, and the chain of
// the ending packs to pack 108.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSceneType.h"
#include "TestWorld.h"
#include "platform/Platform.h"
#include "platform/Recorder.h"
#include "qzllib/QZLEventPackManager.h"

namespace {

using testing_support::TestGame;

// Map index set up from the fixture maps before each test.
constexpr int kSmallMap = 2;
constexpr int kDecide = kPadButton1;
constexpr int kCancel = kPadButton2;

class EventRunner : public ::testing::Test {
 protected:
  // The game scene runs with map 2 set up. Message boxes from start-up are cleared so tests see
  // only their own reports.
  void SetUp() override {
    ASSERT_TRUE(m_game.start());
    m_game.useFixtureMaps();
    sd().m_sceneManager.changeScene(kSceneGame);
    sd().setupMap(kSmallMap, true);
    recorder::clearBoxes();
  }

  // Packs of our own, read from the scratch folder.
  void usePacks(const std::vector<std::string>& lines) {
    m_game.dir().writeLines("events/EventPack.txt", lines);
    // The runner lets go of its pack before the load replaces the manager's packs.
    sd().m_eventRunner.drop();
    sd().m_eventPackManager.load("events\\EventPack.txt");
  }

  // Starts a pack by hand: it is rewound to item 0, set running and handed to the runner. Returns
  // null when the index has no pack.
  QZLEventPack* start(int index) {
    QZLEventPack* pack = sd().m_eventPackManager.getEventPack(index);
    if (pack == nullptr) return nullptr;
    pack->m_nNowIndex = 0;
    pack->m_bRunning = true;
    sd().m_eventRunner.m_lpPack = pack;
    return pack;
  }

  // One frame with the bits held; the sounds it started end with it.
  void hold(int bits) {
    recorder::setPadBits(bits);
    m_game.frame();
    recorder::setPadBits(0);
    for (int se : {12, 13}) recorder::setSoundPlaying(sd().m_mixer.getSE(se), false);
  }

  // A frame with the bits held and one with nothing held.
  void press(int bits) {
    hold(bits);
    m_game.frame();
  }

  int playsOfSE(int index) { return recorder::soundPlayCount(sd().m_mixer.getSE(index)); }

  std::vector<recorder::Call> textsDrawn(const std::string& text) {
    std::vector<recorder::Call> found;
    for (const recorder::Call& call : recorder::callsNamed("drawText")) {
      if (call.text == text) found.push_back(call);
    }
    return found;
  }

  bool imageDrawnAt(DXImageHandle handle, int x, int y) {
    for (const recorder::Call& call : recorder::callsNamed("drawImageAt")) {
      // drawImageAt calls record x, y and the handle as their first three arguments.
      if (call.args[0] == x && call.args[1] == y && call.args[2] == handle) return true;
    }
    return false;
  }

  DXImageHandle nextCursorHandle() { return sd().getImageHandle(-1, 0, 12); }

  GStaticData& sd() { return m_game.hub(); }

  TestGame m_game;
};

TEST_F(EventRunner, CentredTalksNeedOnePressEachAndSoundNextThenLast) {
  usePacks({"[1]", "TALK,0,13,0,0,first", "TALK,0,13,0,0,second"});
  QZLEventPack* pack = start(1);
  // Three frames with nothing held leave item 0 showing. Here decide on item 0 plays SE 12 once.
  // Cancel on the last item also moves on, ending the pack, and plays SE 13 instead.
  m_game.frames(3);
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(pack->m_nNowIndex, 0);
  hold(kDecide);
  EXPECT_EQ(pack->m_nNowIndex, 1);
  EXPECT_EQ(playsOfSE(12), 1);
  EXPECT_EQ(playsOfSE(13), 0);
  hold(kCancel);
  EXPECT_FALSE(pack->m_bRunning);
  EXPECT_EQ(playsOfSE(12), 1);
  EXPECT_EQ(playsOfSE(13), 1);
  // The next step lets the ended pack go.
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  // The pack stopped in the frame of the press; the event flag falls and the runner clears only on
  // the frame after.
  m_game.frame();
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
}

TEST_F(EventRunner, BottomTalksAdvanceSilently) {
  // The first item's window is at the bottom. Neither press plays SE 12 or 13.
  usePacks({"[1]", "TALK,1,0,0,0,first", "TALK,0,12,0,0,second"});
  QZLEventPack* pack = start(1);
  m_game.frame();
  press(kDecide);
  press(kDecide);
  EXPECT_FALSE(pack->m_bRunning);
  EXPECT_EQ(playsOfSE(12), 0);
  EXPECT_EQ(playsOfSE(13), 0);
}

TEST_F(EventRunner, CentredWindowSitsOnTheWindowCentreWithItsTextAndCursor) {
  usePacks({"[1]", "TALK,0,13,0,0,purple", "TALK,0,13,1,0,green"});
  start(1);
  recorder::clearCalls();
  m_game.frame();
  // The window's picture is 440 x 280: its corner is (100, 100).
  const auto purple = textsDrawn("purple");
  ASSERT_EQ(purple.size(), 1u);
  // The text sits 86 right and 49 down from that corner. The fourth TALK field chooses its colour:
  // 0 gives purple here and 1 gives green below.
  EXPECT_EQ(purple[0].args[0], 186);
  EXPECT_EQ(purple[0].args[1], 149);
  EXPECT_EQ(purple[0].args[2], packColor(180, 80, 255));
  EXPECT_TRUE(imageDrawnAt(nextCursorHandle(), 460, 340));
  bool window = false;
  for (const recorder::Call& call : recorder::callsNamed("drawImageRotated")) {
    window = window || (call.args[0] == 320 && call.args[1] == 240 && call.args[2] == 1.0 && call.args[3] == 0.0);
  }
  EXPECT_TRUE(window);
  press(kDecide);
  recorder::clearCalls();
  m_game.frame();
  const auto green = textsDrawn("green");
  ASSERT_EQ(green.size(), 1u);
  EXPECT_EQ(green[0].args[2], packColor(80, 255, 80));
  // No next item: no cursor (the status bar below draws icons of its own).
  int cursors = 0;
  for (const recorder::Call& call : recorder::callsNamed("drawImageAt")) {
    if (call.args[2] == nextCursorHandle()) ++cursors;
  }
  EXPECT_EQ(cursors, 0);
}

TEST_F(EventRunner, BottomWindowStandsOnTheWindowsBottomEdge) {
  usePacks({"[1]", "TALK,1,0,0,0,hello", "TALK,1,0,0,0,again"});
  start(1);
  recorder::clearCalls();
  m_game.frame();
  // The window's picture is 120 pixels high.
  const auto hello = textsDrawn("hello");
  ASSERT_EQ(hello.size(), 1u);
  // Centred at y 420, a 120-high window has its top at 360, so the first row at y 370 is 10 below
  // it and 10 in from the left. The cursor sits at (600, 450).
  EXPECT_EQ(hello[0].args[0], 10);
  EXPECT_EQ(hello[0].args[1], 370);
  EXPECT_EQ(hello[0].args[2], packColor(255, 255, 255));
  EXPECT_TRUE(imageDrawnAt(nextCursorHandle(), 600, 450));
  // The window counts only if an alpha blend of 200 was set before it in the same frame's calls.
  bool window = false;
  bool blended = false;
  for (const recorder::Call& call : recorder::calls()) {
    if (call.name == "setBlendMode" && call.args[0] == double(kBlendAlpha) && call.args[1] == 200) blended = true;
    if (call.name == "drawImageRotated" && call.args[0] == 320 && call.args[1] == 420) window = blended;
  }
  EXPECT_TRUE(window);
}

TEST_F(EventRunner, TalkLinesLongerThanTheWindowWrapByBytes) {
  // Bottom windows cut at 72 bytes and step down 18 pixels a row: 80 'a' give 72 at y 370 and 8 at
  // 388, then "short" at 406. Centred windows cut at 32 bytes. "a" and 15 characters fill 31
  // bytes, so byte 32 is the lead half of the 16th character and stays on the first row. The
  // second row, at y 167, holds the 9 bytes after it.
  const std::string longLine(80, 'a');
  // "a" and 20 double-byte characters: the cut falls inside a character.
  std::string japanese = "a";
  for (int i = 0; i < 20; ++i) japanese += "\x82\xA0";
  usePacks({"[1]", "TALK,1,0,0,0," + longLine + ",short", "TALK,0,13,0,0," + japanese});
  start(1);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(textsDrawn(std::string(72, 'a'))[0].args[1], 370);
  EXPECT_EQ(textsDrawn(std::string(8, 'a'))[0].args[1], 388);
  EXPECT_EQ(textsDrawn("short")[0].args[1], 406);
  press(kDecide);
  recorder::clearCalls();
  m_game.frame();
  const auto first = textsDrawn(japanese.substr(0, 32));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].args[0], 186);
  EXPECT_EQ(first[0].args[1], 149);
  const auto second = textsDrawn(japanese.substr(32));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].args[1], 167);
}

TEST_F(EventRunner, HeldCtrlEndsATenItemPackInTenFramesSilently) {
  std::vector<std::string> lines = {"[1]"};
  for (int i = 0; i < 10; ++i) lines.push_back("TALK,0,13,0,0,line " + std::to_string(i));
  usePacks(lines);
  QZLEventPack* pack = start(1);
  // With left Ctrl held, each frame moves one item on with no press and no sound: nine frames
  // reach item 9, and the tenth ends the pack.
  recorder::setKeyDown(kKeyLControl, true);
  m_game.frames(9);
  EXPECT_TRUE(pack->m_bRunning);
  EXPECT_EQ(pack->m_nNowIndex, 9);
  m_game.frame();
  EXPECT_FALSE(pack->m_bRunning);
  EXPECT_EQ(playsOfSE(12) + playsOfSE(13), 0);
}

TEST_F(EventRunner, AnotherCommandKeepsTheEventFlagWithNoWindow) {
  // The runner does not play the SE item at index 1. The pack rests on it, no window or cursor is
  // drawn, and neither 20 frames nor a press moves it.
  usePacks({"[1]", "TALK,0,13,0,0,before", "SE,11,20", "TALK,0,13,0,0,after"});
  QZLEventPack* pack = start(1);
  m_game.frame();
  press(kDecide);
  recorder::clearCalls();
  m_game.frames(20);
  press(kDecide);
  EXPECT_TRUE(sd().m_game.m_bEventRunning);
  EXPECT_EQ(pack->m_nNowIndex, 1);
  EXPECT_TRUE(textsDrawn("before").empty());
  EXPECT_TRUE(textsDrawn("after").empty());
  EXPECT_FALSE(imageDrawnAt(nextCursorHandle(), 460, 340));
  // A map set-up reads the packs again and lets it go.
  sd().setupMap(kSmallMap, true);
  m_game.frame();
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
}

TEST_F(EventRunner, ImageLineSetsThePictureAndTheTalkFollowsNextFrame) {
  // The IMAGE item takes a whole frame; the talk after it is drawn from the next frame on.
  usePacks({"[1]", "IMAGE,3,2", "TALK,0,13,0,0,said"});
  start(1);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_TRUE(sd().m_eventRunner.m_bShowImage);
  EXPECT_EQ(sd().m_eventRunner.m_nImageSet, 3);
  EXPECT_EQ(sd().m_eventRunner.m_nImageKey, 2);
  EXPECT_TRUE(textsDrawn("said").empty());
  m_game.frame();
  EXPECT_EQ(textsDrawn("said").size(), 1u);
}

struct ChainCase {
  const char* name;
  int pack;
  bool chains;
};

class EndingChain : public EventRunner, public ::testing::WithParamInterface<ChainCase> {};

// For packs other than 108, pack 108 is first left stopped at item 5, so a chain must rewind and
// restart it. Only 100 to 106 chain; 99, 107 and 108 itself let the event end after one more
// frame.
TEST_P(EndingChain, LastTalkOfPacks100To106StartsPack108InTheSameFrame) {
  const int index = GetParam().pack;
  if (index == 108) {
    usePacks({"[108]", "TALK,0,13,0,0,end"});
  } else {
    usePacks(
        {"[" + std::to_string(index) + "]", "TALK,0,13,0,0,end", "[108]", "TALK,0,13,0,0,thanks", "TALK,0,13,0,0,bye"});
    QZLEventPack* closing = sd().m_eventPackManager.getEventPack(108);
    closing->m_nNowIndex = 5;
    closing->m_bRunning = false;
  }
  QZLEventPack* closing = sd().m_eventPackManager.getEventPack(108);
  start(index);
  m_game.frame();
  hold(kDecide);
  if (GetParam().chains) {
    EXPECT_EQ(sd().m_eventRunner.m_lpPack, closing);
    EXPECT_EQ(closing->m_nNowIndex, 0);
    EXPECT_TRUE(closing->m_bRunning);
  } else {
    m_game.frame();
    EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
    EXPECT_FALSE(sd().m_game.m_bEventRunning);
  }
}

// Each case's name becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Packs, EndingChain,
                         ::testing::Values(ChainCase{"Pack99", 99, false}, ChainCase{"Pack100", 100, true},
                                           ChainCase{"Pack103", 103, true}, ChainCase{"Pack106", 106, true},
                                           ChainCase{"Pack107", 107, false}, ChainCase{"Pack108", 108, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EventRunner, MissingPack108IsReportedAndTheEndedPackLetGo) {
  // Pack 103 should chain, but 108 is absent. The miss is reported once, and the runner then lets
  // pack 103 go.
  usePacks({"[103]", "TALK,0,13,0,0,end"});
  start(103);
  m_game.frame();
  press(kDecide);
  const auto reported = testing_support::reportedTexts();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "Event Pack not found(index=108)");
  m_game.frame();
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
}

TEST_F(EventRunner, NegativeIndexIsReportedAndEndsThePack) {
  usePacks({"[1]", "TALK,0,13,0,0,never"});
  QZLEventPack* pack = start(1);
  // The first frame asks the pack for its item at -3. The report ends the pack and the event in
  // that same frame.
  pack->m_nNowIndex = -3;
  m_game.frame();
  const auto reported = testing_support::reportedTexts();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "QZLEventPack::get 内部エラー(nowIndex=-3 < 0)");
  EXPECT_FALSE(pack->m_bRunning);
  EXPECT_EQ(sd().m_eventRunner.m_lpPack, nullptr);
  EXPECT_FALSE(sd().m_game.m_bEventRunning);
}

TEST_F(EventRunner, TalkTextIsDrawnAsItStandsNeverAsAFormat) {
  // printf-style sequences in a talk are drawn literally.
  usePacks({"[1]", "TALK,1,0,0,0,100%s %d%n"});
  start(1);
  recorder::clearCalls();
  m_game.frame();
  EXPECT_EQ(textsDrawn("100%s %d%n").size(), 1u);
}

}  // namespace
