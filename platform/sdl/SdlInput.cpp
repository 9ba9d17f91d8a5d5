// Keyboard, joypad and the window's messages; the two modal waits
// (the one-line text entry and the wait for a key).
#include "platform/Platform.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <vector>

#include "InputRecordingHooks.h"
#include "SdlContext.h"

namespace sdlplatform {
namespace {

struct KeyName {
  int dxKey;
  SDL_Scancode scancode;
};

// The game names keys by their DirectInput scan codes.
constexpr KeyName kKeyTable[] = {
    {kKeyEscape, SDL_SCANCODE_ESCAPE},
    {kKey1, SDL_SCANCODE_1}, {kKey2, SDL_SCANCODE_2}, {kKey3, SDL_SCANCODE_3}, {kKey4, SDL_SCANCODE_4},
    {kKey5, SDL_SCANCODE_5}, {kKey6, SDL_SCANCODE_6}, {kKey7, SDL_SCANCODE_7}, {kKey8, SDL_SCANCODE_8},
    {kKey9, SDL_SCANCODE_9}, {kKey0, SDL_SCANCODE_0},
    {kKeyBack, SDL_SCANCODE_BACKSPACE},
    {kKeyTab, SDL_SCANCODE_TAB},
    {kKeyQ, SDL_SCANCODE_Q}, {kKeyW, SDL_SCANCODE_W}, {kKeyE, SDL_SCANCODE_E}, {kKeyR, SDL_SCANCODE_R},
    {kKeyT, SDL_SCANCODE_T}, {kKeyY, SDL_SCANCODE_Y}, {kKeyU, SDL_SCANCODE_U}, {kKeyI, SDL_SCANCODE_I},
    {kKeyO, SDL_SCANCODE_O}, {kKeyP, SDL_SCANCODE_P},
    {kKeyReturn, SDL_SCANCODE_RETURN},
    {kKeyLControl, SDL_SCANCODE_LCTRL},
    {kKeyA, SDL_SCANCODE_A}, {kKeyS, SDL_SCANCODE_S}, {kKeyD, SDL_SCANCODE_D}, {kKeyF, SDL_SCANCODE_F},
    {kKeyG, SDL_SCANCODE_G}, {kKeyH, SDL_SCANCODE_H}, {kKeyJ, SDL_SCANCODE_J}, {kKeyK, SDL_SCANCODE_K},
    {kKeyL, SDL_SCANCODE_L},
    {kKeyLShift, SDL_SCANCODE_LSHIFT},
    {kKeyZ, SDL_SCANCODE_Z}, {kKeyX, SDL_SCANCODE_X}, {kKeyC, SDL_SCANCODE_C}, {kKeyV, SDL_SCANCODE_V},
    {kKeyB, SDL_SCANCODE_B}, {kKeyN, SDL_SCANCODE_N}, {kKeyM, SDL_SCANCODE_M},
    {kKeyRShift, SDL_SCANCODE_RSHIFT},
    {kKeyLAlt, SDL_SCANCODE_LALT},
    {kKeySpace, SDL_SCANCODE_SPACE},
    {kKeyF1, SDL_SCANCODE_F1}, {kKeyF2, SDL_SCANCODE_F2}, {kKeyF3, SDL_SCANCODE_F3}, {kKeyF4, SDL_SCANCODE_F4},
    {kKeyF5, SDL_SCANCODE_F5}, {kKeyF6, SDL_SCANCODE_F6}, {kKeyF7, SDL_SCANCODE_F7}, {kKeyF8, SDL_SCANCODE_F8},
    {kKeyF9, SDL_SCANCODE_F9}, {kKeyF10, SDL_SCANCODE_F10}, {kKeyF11, SDL_SCANCODE_F11},
    {kKeyF12, SDL_SCANCODE_F12},
    {kKeyNumpad7, SDL_SCANCODE_KP_7}, {kKeyNumpad8, SDL_SCANCODE_KP_8}, {kKeyNumpad9, SDL_SCANCODE_KP_9},
    {kKeyNumpad4, SDL_SCANCODE_KP_4}, {kKeyNumpad5, SDL_SCANCODE_KP_5}, {kKeyNumpad6, SDL_SCANCODE_KP_6},
    {kKeyNumpad1, SDL_SCANCODE_KP_1}, {kKeyNumpad2, SDL_SCANCODE_KP_2}, {kKeyNumpad3, SDL_SCANCODE_KP_3},
    {kKeyNumpad0, SDL_SCANCODE_KP_0},
    {kKeyRControl, SDL_SCANCODE_RCTRL},
    {kKeyRAlt, SDL_SCANCODE_RALT},
    {kKeyUp, SDL_SCANCODE_UP}, {kKeyLeft, SDL_SCANCODE_LEFT}, {kKeyRight, SDL_SCANCODE_RIGHT},
    {kKeyDown, SDL_SCANCODE_DOWN},
};

SDL_Scancode scancodeOf(int dxKey) {
  for (const KeyName& k : kKeyTable) {
    if (k.dxKey == dxKey) return k.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

struct PadKey {
  int bit;
  SDL_Scancode first;
  SDL_Scancode second;
};

constexpr PadKey kPadKeys[] = {
    {kPadDown, SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},
    {kPadLeft, SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {kPadRight, SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},
    {kPadUp, SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {kPadButton1, SDL_SCANCODE_Z, SDL_SCANCODE_UNKNOWN},
    {kPadButton2, SDL_SCANCODE_X, SDL_SCANCODE_UNKNOWN},
    {kPadButton3, SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN},
    {kPadButton4, SDL_SCANCODE_A, SDL_SCANCODE_UNKNOWN},
    {kPadButton5, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
    {kPadButton6, SDL_SCANCODE_D, SDL_SCANCODE_UNKNOWN},
    {kPadButton7, SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN},
    {kPadButton8, SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN},
    {kPadButton9, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {kPadButton10, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
};

struct ControllerButton {
  SDL_GameControllerButton button;
  int bit;  // the pad bit, that is the keyboard key, it stands for
};

// The buttons as players of such games hold them on an Xbox-style pad:
// the thumb rests on A and fires, B beside it changes the shot mode and
// goes back in the menus, X and Y are the two specials, Start pauses. A
// face button is pressed by mistake all the time, so none of them ends
// anything: giving up sits on Back, out of the thumb's way. RB changes the
// shot mode too, so the thumb can keep A held while the shot changes. The
// freeze (W) has no button: it stops the play with nothing on screen, so a
// stray press would look like a hang, and Start's pause does the same with
// a menu. The stick clicks and the keys D, Q and Space, which the game
// gives no role, have none either.
constexpr ControllerButton kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, kPadButton1},              // Z
    {SDL_CONTROLLER_BUTTON_B, kPadButton2},              // X
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadButton2},  // X
    {SDL_CONTROLLER_BUTTON_X, kPadButton3},              // C
    {SDL_CONTROLLER_BUTTON_Y, kPadButton5},              // S
    {SDL_CONTROLLER_BUTTON_BACK, kPadButton4},           // A
    {SDL_CONTROLLER_BUTTON_START, kPadButton9},          // Esc
};

// Keys the game reads by themselves, outside the pad. R stands a player up
// again after a death and leaves a den; without it a player on the
// controller alone could not go on after the first death. It sits on LB,
// apart from Back's giving up: on one button a give-up would stand the
// player up in the same press and hide the death it asked for, and R does
// nothing while the player is alive, so a stray LB costs nothing.
struct ControllerKey {
  SDL_GameControllerButton button;
  SDL_Scancode key;
};

constexpr ControllerKey kControllerKeys[] = {
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_SCANCODE_R},
};

// Half of the stick's travel: a resting stick never walks the player.
constexpr Sint16 kStickDeadZone = 16384;

struct InputState {
  // Held now, by the key events seen.
  std::array<bool, SDL_NUM_SCANCODES> held{};
  // Pressed since the last pump: a tap that goes down and up between two
  // frames still counts as down for one frame.
  std::array<bool, SDL_NUM_SCANCODES> tapped{};
  SDL_GameController* pad = nullptr;
  SDL_JoystickID padId = -1;
  int padBits = 0;  // the snapshot served by readPadBits
  // Keys held through the controller, taken with the same snapshot.
  std::array<bool, SDL_NUM_SCANCODES> fromController{};
  bool pressSeen = false;  // a key, pad or mouse button went down
};

InputState& input() {
  static InputState s;
  return s;
}

bool keyDown(SDL_Scancode code) {
  if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return false;
  return input().held[code] || input().tapped[code] || input().fromController[code];
}

void openFirstPad() {
  InputState& s = input();
  if (s.pad != nullptr) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    s.pad = SDL_GameControllerOpen(i);
    if (s.pad != nullptr) {
      s.padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.pad));
      return;
    }
  }
}

void closePad() {
  InputState& s = input();
  if (s.pad != nullptr) SDL_GameControllerClose(s.pad);
  s.pad = nullptr;
  s.padId = -1;
}

int padBitsOfController() {
  SDL_GameController* pad = input().pad;
  if (pad == nullptr) return 0;
  auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
  const Sint16 stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const Sint16 stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stickY > kStickDeadZone) bits |= kPadDown;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || stickX < -kStickDeadZone) bits |= kPadLeft;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stickX > kStickDeadZone) bits |= kPadRight;
  if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || stickY < -kStickDeadZone) bits |= kPadUp;
  for (const ControllerButton& b : kControllerButtons) {
    if (button(b.button)) bits |= b.bit;
  }
  return bits;
}

void takePadSnapshot() {
  InputState& s = input();
  s.fromController.fill(false);
  if (s.pad != nullptr) {
    for (const ControllerKey& k : kControllerKeys) {
      if (SDL_GameControllerGetButton(s.pad, k.button) != 0) s.fromController[k.key] = true;
    }
  }
  int bits = padBitsOfController();
  for (const PadKey& k : kPadKeys) {
    if (keyDown(k.first) || keyDown(k.second)) bits |= k.bit;
  }
  input().padBits = bits;
}

// What the next frame will read: the pad bits and every key it can ask for.
void recordFrameInput() {
  inputrecording::FrameInput frame;
  frame.padBits = input().padBits;
  for (const KeyName& k : kKeyTable) {
    if (keyDown(k.scancode)) frame.keys.push_back(k.dxKey);
  }
  std::sort(frame.keys.begin(), frame.keys.end());
  platformcommon::recordFrameInput(frame);
}

bool anythingHeld() {
  const InputState& s = input();
  if (std::find(s.held.begin(), s.held.end(), true) != s.held.end()) return true;
  if ((padBitsOfController() & ~(kPadDown | kPadLeft | kPadRight | kPadUp)) != 0) return true;
  return SDL_GetMouseState(nullptr, nullptr) != 0;
}

// Every event goes through here, whichever loop polls it, so the key state
// and the closing flag never miss one.
void handleEvent(const SDL_Event& e) {
  InputState& s = input();
  switch (e.type) {
    case SDL_QUIT:
      context().closing = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) context().closing = true;
      // Keys released while another window had the focus send no event.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.held.fill(false);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES) {
        s.held[e.key.keysym.scancode] = true;
        s.tapped[e.key.keysym.scancode] = true;
      }
      if (e.key.repeat == 0) s.pressSeen = true;
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode > SDL_SCANCODE_UNKNOWN && e.key.keysym.scancode < SDL_NUM_SCANCODES) {
        s.held[e.key.keysym.scancode] = false;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_MOUSEBUTTONDOWN:
      s.pressSeen = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      openFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which == s.padId) {
        closePad();
        openFirstPad();  // the next pad, if one is left, becomes the first
      }
      break;
    default:
      break;
  }
}

void pollAll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

// --- The text entry ---

// One entered character: as typed, and as the game stores it.
struct EnteredChar {
  std::string utf8;
  std::string cp932;
};

// Splits UTF-8 text into characters and gives each its Shift-JIS bytes;
// a character that Shift-JIS cannot write is left out.
std::vector<EnteredChar> toEnteredChars(const char* utf8) {
  std::vector<EnteredChar> out;
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  const std::string text = utf8;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string one = text.substr(i, len);
    i += len;
    char in[4];
    std::copy(one.begin(), one.end(), in);
    char buf[8];
    char* inPtr = in;
    std::size_t inLeft = one.size();
    char* outPtr = buf;
    std::size_t outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) continue;
    const std::string sjis(buf, sizeof buf - outLeft);
    // Control characters have no place in a one-line entry.
    if (sjis.empty() || (sjis.size() == 1 && static_cast<unsigned char>(sjis[0]) < 0x20)) continue;
    out.push_back(EnteredChar{one, sjis});
  }
  iconv_close(cd);
  return out;
}

void drawEntry(int x, int y, const std::vector<EnteredChar>& entered) {
  Context& c = context();
  std::string shown;
  for (const EnteredChar& ch : entered) shown += ch.utf8;
  // The kept frame under the box, as the player last saw it.
  SDL_SetRenderTarget(c.renderer, c.target);
  SDL_SetTextureBlendMode(c.presented, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(c.presented, 255);
  SDL_SetTextureColorMod(c.presented, 255, 255, 255);
  SDL_RenderCopy(c.renderer, c.presented, nullptr, nullptr);

  const int height = textLineHeight() + 4;
  const SDL_Rect box{x, y, std::max(1, c.width - x), height};
  SDL_SetRenderDrawBlendMode(c.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(c.renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(c.renderer, &box);
  SDL_SetRenderDrawColor(c.renderer, 255, 255, 255, 255);
  SDL_RenderDrawRect(c.renderer, &box);

  // Draw state of the game is left as it was: the entry sets its own.
  const int savedMode = c.blendMode;
  const int savedParam = c.blendParam;
  c.blendMode = kBlendNone;
  c.blendParam = 255;
  drawUtf8Text(x + 2, y + 2, shown, SDL_Color{255, 255, 255, 255});
  c.blendMode = savedMode;
  c.blendParam = savedParam;

  // The caret blinks twice a second after the text.
  if ((SDL_GetTicks() / 500) % 2 == 0) {
    const SDL_Rect caret{x + 2 + textWidth(shown), y + 2, 2, textLineHeight()};
    SDL_RenderFillRect(c.renderer, &caret);
  }
  showTargetInWindow();
}

}  // namespace

void startInput() {
  input() = InputState{};
  // SDL starts with text input on; outside the entry box an input method
  // would only get between the player and the game's keys.
  SDL_StopTextInput();
  openFirstPad();
}

void stopInput() {
  closePad();
  input() = InputState{};
}

}  // namespace sdlplatform

using sdlplatform::context;
using sdlplatform::input;

int pumpMessages() {
  if (!context().started) return context().closing ? 1 : 0;
  input().tapped.fill(false);
  sdlplatform::pollAll();
  // One look at the pad per frame: the game asks for each of its buttons in
  // turn, and all of them must come from the same moment.
  sdlplatform::takePadSnapshot();
  if (platformcommon::isRecordingInput()) sdlplatform::recordFrameInput();
  return context().closing ? 1 : 0;
}

int readPadBits() { return input().padBits; }

bool isKeyDown(int key) {
  if (!context().started) return false;
  return sdlplatform::keyDown(sdlplatform::scancodeOf(key));
}

int promptTextInput(int x, int y, int maxBytes, std::string& text, bool cancellable) {
  using namespace sdlplatform;
  Context& c = context();
  if (!c.started || c.closing) return -1;
  const std::size_t limit = maxBytes > 1 ? static_cast<std::size_t>(maxBytes - 1) : 0;
  std::vector<EnteredChar> entered;
  std::size_t bytes = 0;
  SDL_StartTextInput();
  int result = 0;
  while (result == 0) {
    SDL_Event e;
    while (result == 0 && SDL_PollEvent(&e)) {
      handleEvent(e);
      if (c.closing) {
        result = -1;
      } else if (e.type == SDL_TEXTINPUT) {
        for (EnteredChar& ch : toEnteredChars(e.text.text)) {
          if (bytes + ch.cp932.size() > limit) break;
          bytes += ch.cp932.size();
          entered.push_back(std::move(ch));
        }
      } else if (e.type == SDL_KEYDOWN) {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
          result = 1;
        } else if (key == SDLK_ESCAPE && cancellable) {
          result = 2;
        } else if (key == SDLK_BACKSPACE && !entered.empty()) {
          bytes -= entered.back().cp932.size();
          entered.pop_back();
        }
      }
    }
    if (result != 0) break;
    drawEntry(x, y, entered);
    SDL_Delay(10);
  }
  SDL_StopTextInput();
  if (result == 1) {
    text.clear();
    for (const EnteredChar& ch : entered) text += ch.cp932;
  }
  platformcommon::recordTextAnswer(result, text);
  return result;
}

void waitForKey() {
  using namespace sdlplatform;
  Context& c = context();
  if (!c.started) return;
  while (!c.closing) {
    pollAll();
    if (c.closing || !anythingHeld()) break;
    SDL_Delay(10);
  }
  input().pressSeen = false;
  while (!c.closing) {
    pollAll();
    if (c.closing || input().pressSeen) break;
    SDL_Delay(10);
  }
}
