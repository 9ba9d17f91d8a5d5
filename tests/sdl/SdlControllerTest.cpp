// A game controller as the program sees it: SDL's virtual controller,
// plugged in after the start, its buttons, d-pad and stick turned into the
// pad bits the game reads, merged with the keyboard.
#include <string>
#include <vector>

#include "SdlTestSupport.h"

namespace sdltest {
namespace {

class SdlControllerTest : public SdlPlatformTest {
 protected:
  void SetUp() override {
    // A headless window never has the focus, and without the focus SDL
    // drops every change of a controller.
    ASSERT_EQ(SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"), SDL_TRUE);
    SdlPlatformTest::SetUp();
    plugIn();
  }

  void TearDown() override {
    pullOut();
    SdlPlatformTest::TearDown();
  }

  // A controller with every button and axis of SDL's standard layout; the
  // platform opens it on the event that announces it.
  void plugIn() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    m_joystick = SDL_JoystickOpen(index);
    ASSERT_NE(m_joystick, nullptr) << SDL_GetError();
    m_instance = SDL_JoystickInstanceID(m_joystick);
    ASSERT_EQ(pumpMessages(), 0);
  }

  void pullOut() {
    if (m_joystick == nullptr) return;
    const int index = deviceIndex();
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }

  int deviceIndex() const {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == m_instance) return i;
    }
    return -1;
  }

  // The virtual controller numbers its buttons and axes as SDL's game
  // controller names them.
  void setButton(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(m_joystick, button, down ? SDL_PRESSED : SDL_RELEASED), 0)
        << SDL_GetError();
  }

  void setAxis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(m_joystick, axis, value), 0) << SDL_GetError();
  }

  SDL_Joystick* m_joystick = nullptr;
  SDL_JoystickID m_instance = -1;
};

// Each button as the README's key table names it, and the keyboard key it
// stands for there: A fires and decides (Z), B and RB change the shot mode
// and go back (X), X is the attack special and talks (C), Y the grab
// special (S), Back gives up when weak (A), LB stands up again after a
// death (R, which the game reads as a key of its own), Start pauses (Esc).
// The stick clicks have no role, and the guide button belongs to the
// system.
struct ButtonCase {
  const char* name;
  SDL_GameControllerButton button;
  int bits;
  bool r;
};

const ButtonCase kButtonCases[] = {
    {"A", SDL_CONTROLLER_BUTTON_A, kPadButton1, false},
    {"B", SDL_CONTROLLER_BUTTON_B, kPadButton2, false},
    {"X", SDL_CONTROLLER_BUTTON_X, kPadButton3, false},
    {"Y", SDL_CONTROLLER_BUTTON_Y, kPadButton5, false},
    {"LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, true},
    {"RB", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadButton2, false},
    {"Back", SDL_CONTROLLER_BUTTON_BACK, kPadButton4, false},
    {"Start", SDL_CONTROLLER_BUTTON_START, kPadButton9, false},
    {"left stick click", SDL_CONTROLLER_BUTTON_LEFTSTICK, 0, false},
    {"right stick click", SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0, false},
    {"guide", SDL_CONTROLLER_BUTTON_GUIDE, 0, false},
    {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp, false},
    {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown, false},
    {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft, false},
    {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight, false},
};

// The keys the game reads by themselves rather than through the pad.
constexpr int kKeysReadAlone[] = {kKeyF2, kKeyF4, kKeyF5, kKeyF11, kKeyLAlt, kKeyLControl, kKeyI};

TEST_F(SdlControllerTest, EachButtonGivesThePadBitOfItsKey) {
  ASSERT_EQ(readPadBits(), 0);
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    setButton(c.button, true);
    ASSERT_EQ(pumpMessages(), 0);
    EXPECT_EQ(readPadBits(), c.bits);
    EXPECT_EQ(isKeyDown(kKeyR), c.r);
    for (int key : kKeysReadAlone) EXPECT_FALSE(isKeyDown(key)) << key;
    setButton(c.button, false);
    pumpMessages();
    EXPECT_EQ(readPadBits(), 0);
    EXPECT_FALSE(isKeyDown(kKeyR));
  }
}

// No face button stands for the key that gives up, the freeze key (W) or
// the pause (Esc): a thumb that slips onto a neighbour ends nothing.
TEST_F(SdlControllerTest, NoFaceButtonGivesUpFreezesOrPauses) {
  for (SDL_GameControllerButton face :
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}) {
    setButton(face, true);
  }
  pumpMessages();
  EXPECT_EQ(readPadBits(), kPadButton1 | kPadButton2 | kPadButton3 | kPadButton5);
  EXPECT_EQ(readPadBits() & (kPadButton4 | kPadButton8 | kPadButton9), 0);
}

struct StickCase {
  const char* name;
  Sint16 x;
  Sint16 y;
  int bits;
};

// The left stick steers once it is pushed past half its travel (SDL's axes
// run from -32768 to 32767, down is positive); a stick that rests a little
// off the middle walks no one. The right stick has no role.
TEST_F(SdlControllerTest, LeftStickPastHalfItsTravelIsTheArrows) {
  const StickCase cases[] = {
      {"resting", 0, 0, 0},
      {"a little off the middle", 12000, -12000, 0},
      {"right", 32767, 0, kPadRight},
      {"left", -32768, 0, kPadLeft},
      {"up", 0, -32768, kPadUp},
      {"down", 0, 32767, kPadDown},
      {"up and right", 30000, -30000, kPadUp | kPadRight},
      {"down and left", -20000, 20000, kPadDown | kPadLeft},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    setAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    pumpMessages();
    EXPECT_EQ(readPadBits(), c.bits);
  }
  setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  setAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  setAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
  pumpMessages();
  EXPECT_EQ(readPadBits(), 0);
}

// The controller and the keyboard are one pad: what either holds is held.
TEST_F(SdlControllerTest, ControllerAndKeyboardMerge) {
  setButton(SDL_CONTROLLER_BUTTON_A, true);
  setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_S;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  pumpMessages();
  EXPECT_EQ(readPadBits(), kPadButton1 | kPadRight | kPadButton5);
}

// A controller pulled out while a button is held leaves nothing held.
TEST_F(SdlControllerTest, PulledOutControllerHoldsNothing) {
  setButton(SDL_CONTROLLER_BUTTON_A, true);
  setButton(SDL_CONTROLLER_BUTTON_BACK, true);
  setButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  pumpMessages();
  ASSERT_EQ(readPadBits(), kPadButton1 | kPadButton4);
  ASSERT_TRUE(isKeyDown(kKeyR));
  pullOut();
  pumpMessages();
  EXPECT_EQ(readPadBits(), 0);
  EXPECT_FALSE(isKeyDown(kKeyR));
  plugIn();
  setButton(SDL_CONTROLLER_BUTTON_START, true);
  pumpMessages();
  EXPECT_EQ(readPadBits(), kPadButton9);
}

}  // namespace
}  // namespace sdltest
