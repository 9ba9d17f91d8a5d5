// Keys, the pad mask, the modal waits and closing, driven by events put
// into SDL's queue as the window system would.
#include <csignal>

#include "SdlTestSupport.h"

namespace sdltest {
namespace {

// Fills in both the scancode and the matching key code, so the back end finds the key whichever
// field it reads. An ASSERT failure here ends only this helper, not the calling test.
void pushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushText(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL_strlcpy cuts the text to fit the event's fixed buffer and always ends it with a nul.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

using SdlInputTest = SdlPlatformTest;

TEST_F(SdlInputTest, EachPadKeySetsItsBitAndIsSeenAsItsKey) {
  // A bit of 0 marks keys that set no pad bit but must still read as down.
  const struct {
    int dxKey;
    SDL_Scancode code;
    int bit;
  } cases[] = {
      {kKeyNumpad2, SDL_SCANCODE_KP_2, kPadDown},   {kKeyDown, SDL_SCANCODE_DOWN, kPadDown},
      {kKeyNumpad4, SDL_SCANCODE_KP_4, kPadLeft},   {kKeyLeft, SDL_SCANCODE_LEFT, kPadLeft},
      {kKeyNumpad6, SDL_SCANCODE_KP_6, kPadRight},  {kKeyRight, SDL_SCANCODE_RIGHT, kPadRight},
      {kKeyNumpad8, SDL_SCANCODE_KP_8, kPadUp},     {kKeyUp, SDL_SCANCODE_UP, kPadUp},
      {kKeyZ, SDL_SCANCODE_Z, kPadButton1},         {kKeyX, SDL_SCANCODE_X, kPadButton2},
      {kKeyC, SDL_SCANCODE_C, kPadButton3},         {kKeyA, SDL_SCANCODE_A, kPadButton4},
      {kKeyS, SDL_SCANCODE_S, kPadButton5},         {kKeyD, SDL_SCANCODE_D, kPadButton6},
      {kKeyQ, SDL_SCANCODE_Q, kPadButton7},         {kKeyW, SDL_SCANCODE_W, kPadButton8},
      {kKeyEscape, SDL_SCANCODE_ESCAPE, kPadButton9}, {kKeySpace, SDL_SCANCODE_SPACE, kPadButton10},
      {kKeyF11, SDL_SCANCODE_F11, 0},               {kKeyLAlt, SDL_SCANCODE_LALT, 0},
      {kKeyLControl, SDL_SCANCODE_LCTRL, 0},        {kKeyI, SDL_SCANCODE_I, 0},
  };
  // Each key is pressed and released with a pump after each step, so every case starts with
  // nothing held.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dxKey);
    pushKey(c.code, true);
    ASSERT_EQ(pumpMessages(), 0);
    EXPECT_EQ(readPadBits(), c.bit);
    EXPECT_TRUE(isKeyDown(c.dxKey));
    pushKey(c.code, false);
    pumpMessages();
    EXPECT_EQ(readPadBits(), 0);
    EXPECT_FALSE(isKeyDown(c.dxKey));
  }
  // Key 0, a negative code and a code far out of range all read as up.
  EXPECT_FALSE(isKeyDown(0x00));
  EXPECT_FALSE(isKeyDown(-1));
  EXPECT_FALSE(isKeyDown(1000));
}

TEST_F(SdlInputTest, PadBitsAreASnapshotTakenOncePerFrame) {
  pushKey(SDL_SCANCODE_Z, true);
  pushKey(SDL_SCANCODE_LEFT, true);
  pumpMessages();
  EXPECT_EQ(readPadBits(), kPadButton1 | kPadLeft);
  // Events waiting in the queue change nothing until the next pump.
  pushKey(SDL_SCANCODE_Z, false);
  // Z's release is still queued, so the bits read here are those of the last pump.
  EXPECT_EQ(readPadBits(), kPadButton1 | kPadLeft);
  pumpMessages();
  EXPECT_EQ(readPadBits(), kPadLeft);
}

TEST_F(SdlInputTest, KeyTappedBetweenTwoFramesCountsForOneFrame) {
  // Press and release both wait in the queue for a single pump. The key still reads down for that
  // frame and up after the next pump.
  pushKey(SDL_SCANCODE_F11, true);
  pushKey(SDL_SCANCODE_F11, false);
  pumpMessages();
  EXPECT_TRUE(isKeyDown(kKeyF11));
  pumpMessages();
  EXPECT_FALSE(isKeyDown(kKeyF11));
}

TEST_F(SdlInputTest, QuitEventClosesForGood) {
  EXPECT_EQ(pumpMessages(), 0);
  pushQuit();
  EXPECT_NE(pumpMessages(), 0);
  // A second pump still reports closing, so the quit state does not reset once it has been read.
  EXPECT_NE(pumpMessages(), 0);
}

TEST_F(SdlInputTest, TerminationSignalClosesLikeTheWindowDid) {
  // Restarting the platform for each signal clears the closed state left by the one before.
  // Without a handler in place, the default action of both signals would end the test process.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    shutdownPlatform();
    ASSERT_EQ(initPlatform(), 0);
    std::raise(signal);
    EXPECT_NE(pumpMessages(), 0);
  }
}

TEST_F(SdlInputTest, WaitForKeyEndsWhenTheWindowCloses) {
  pushQuit();
  // With only a quit event queued, waitForKey must return instead of blocking.
  waitForKey();
  EXPECT_NE(pumpMessages(), 0);
}

struct EntryCase {
  const char* name;
  std::vector<const char*> typed;  // text events; "\n" Enter, "\x1b" Esc, "\b" Backspace, "" quit
  int maxBytes;
  bool cancellable;
  // 1 after Enter, 2 after a cancelling Esc and -1 when the window closes; in the last two cases
  // text keeps "unchanged".
  int result;
  std::string text;  // Shift-JIS
};

TEST_F(SdlInputTest, TextEntryGivesShiftJisAndEndsOnEnterEscOrClose) {
  // With maxBytes 6 at most 5 bytes fit. "ab" is 2, the first two-byte character makes 4, the
  // second would make 6 and is dropped, and "c" brings the total to 5. The literal is split after
  // \xfa because a hex escape would otherwise take in the c.
  const EntryCase cases[] = {
      {"ascii", {"abc", "\n"}, 100, true, 1, "abc"},
      // 日本 and a character Shift-JIS cannot write (dropped).
      {"japanese", {"x\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80", "\n"}, 100, true, 1, "x\x93\xfa\x96\x7b"},
      {"at most maxBytes - 1 bytes, whole characters only",
       {"ab\xE6\x97\xA5\xE6\x9C\xAC", "c", "\n"}, 6, true, 1, "ab\x93\xfa" "c"},
      {"backspace takes a whole character", {"a\xE6\x97\xA5", "\b", "\n"}, 100, true, 1, "a"},
      {"cancelled", {"abc", "\x1b"}, 100, true, 2, "unchanged"},
      {"esc ignored when it cannot cancel", {"abc", "\x1b", ""}, 100, false, -1, "unchanged"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh platform for each case, so a quit pushed by one case cannot close the next.
    shutdownPlatform();
    ASSERT_EQ(initPlatform(), 0);
    for (const char* typed : c.typed) {
      if (std::string(typed) == "\n") {
        pushKey(SDL_SCANCODE_RETURN, true);
      } else if (std::string(typed) == "\x1b") {
        pushKey(SDL_SCANCODE_ESCAPE, true);
      } else if (std::string(typed) == "\b") {
        pushKey(SDL_SCANCODE_BACKSPACE, true);
      } else if (std::string(typed).empty()) {
        pushQuit();
      } else {
        pushText(typed);
      }
    }
    std::string text = "unchanged";
    EXPECT_EQ(promptTextInput(0, 0, c.maxBytes, text, c.cancellable), c.result);
    EXPECT_EQ(text, c.text);
    // Only the case ended by closing leaves pumpMessages reporting nonzero afterwards.
    EXPECT_EQ(pumpMessages() != 0, c.result == -1);
  }
}

// Two full start and shutdown rounds run in one process without the fixture, showing that a second
// start works after the first shutdown.
TEST(SdlStartTest, StartsHeadlessAgainAfterAShutdown) {
  for (int round = 0; round < 2; ++round) {
    // Screen mode, scale and window mode are all set before initPlatform.
    ASSERT_EQ(setScreenMode(kScreenW, kScreenH, 32, 60), 0);
    setWindowScale(2.0, -1.0);
    ChangeWindowMode(true);
    ASSERT_EQ(initPlatform(), 0);
    setWindowTitle("SORVEN");
    // The drawing target keeps its size once the window is up.
    EXPECT_EQ(setScreenMode(320, 240, 32, 60), -1);
    clearScreen();
    presentFrame();
    EXPECT_EQ(pumpMessages(), 0);
    shutdownPlatform();
  }
}

// The back end keeps its window to itself; SDL numbers its windows from 1.
SDL_Window* openWindow() {
  // Returns the first window found among ids 1 to 63, or null if there is none.
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// What system.sav chooses reaches the window: the scale asked for before
// the start sizes it, and full screen covers the desktop.
TEST(SdlStartTest, WindowOpensAtTheAskedScaleOrFullScreen) {
  const struct {
    const char* name;
    double scale;
    bool windowed;
  } cases[] = {{"normal", 1.0, true}, {"twice the size", 2.0, true}, {"full screen", 1.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(setScreenMode(kScreenW, kScreenH, 32, 60), 0);
    setWindowScale(c.scale, -1.0);
    ChangeWindowMode(c.windowed);
    ASSERT_EQ(initPlatform(), 0);
    SDL_Window* window = openWindow();
    ASSERT_NE(window, nullptr);
    const Uint32 fullScreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (c.windowed) {
      EXPECT_EQ(fullScreen, 0u);
      // Windowed, the size is the screen size times the scale; at 2.0 the window is 2 x kScreenW
      // by 2 x kScreenH.
      EXPECT_EQ(w, static_cast<int>(kScreenW * c.scale));
      EXPECT_EQ(h, static_cast<int>(kScreenH * c.scale));
    } else {
      EXPECT_EQ(fullScreen, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
      SDL_DisplayMode desktop;
      ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop), 0);
      EXPECT_EQ(w, desktop.w);
      EXPECT_EQ(h, desktop.h);
    }
    shutdownPlatform();
  }
  // Scale 1 and windowed mode are set back, so later tests in the process do not inherit full
  // screen.
  setWindowScale(1.0, -1.0);
  ChangeWindowMode(true);
}

TEST(SdlStartTest, HostServicesWorkBeforeThePlatformStarts) {
  EXPECT_GE(getMilliseconds(), 0);
  DXCursorInfo cursor;
  // showing starts false so that the test sees GetCursorInfo write true into it.
  cursor.showing = false;
  ASSERT_TRUE(GetCursorInfo(&cursor));
  EXPECT_TRUE(cursor.showing);
  EXPECT_FALSE(GetCursorInfo(nullptr));
  // Before the start there is no frame to save, so the screenshot fails, and both loads fail too.
  EXPECT_EQ(SaveDrawScreen(0, 0, 8, 8, "never.bmp"), -1);
  EXPECT_EQ(loadImageFile("Loading.png"), -1);
  EXPECT_EQ(loadSoundFile("anything.ogg", 3), -1);
}

TEST(SdlStartTest, MessageBoxWithoutADisplayGoesToStderrAndAnswersOk) {
  testing::internal::CaptureStderr();
  // "Warning" and a Shift-JIS text (警告) with a printf directive that must
  // stay text.
  EXPECT_EQ(MessageBoxA("\x8c\x78\x8d\x90 100%s", "Warning", 0), kMessageBoxOk);
  // A null text and a null title still answer OK and print as empty, giving the ": " line.
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, 0), kMessageBoxOk);
  // Expected output is the title, a colon and a space, then the text as UTF-8 rather than
  // Shift-JIS.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: \xE8\xAD\xA6\xE5\x91\x8A 100%s\n: \n");
}

}  // namespace
}  // namespace sdltest
