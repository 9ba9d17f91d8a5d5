#pragma once
// The one door between the game and the machine. Everything the game needs
// of a window, pictures, sound, input and files is a plain function here;
// handles are integers, and every operation answers -1 for a bad handle, so
// a picture or sound that failed to load simply draws or plays nothing.
//
// Two back ends implement this header: SDL2 (the program) and the recorder
// (the tests, see Recorder.h). The file functions are shared by both.

#include <cstdint>
#include <string>

using DXImageHandle = int;   // -1: failed load or nothing loaded
using DXSoundHandle = int;   // -1: failed load or nothing loaded
using DXStreamHandle = int;  // 0: the open failed
using DXColor = std::uint32_t;

// Blend modes of setBlendMode. The values are the ones the data and the
// game code pass around as plain integers.
enum DXBlendMode : int {
  kBlendNone = 0,
  kBlendAlpha = 1,
  kBlendAdd = 2,
  kBlendInvert = 10,  // source colours inverted (255 - c) at the given opacity
};

enum DXPlayMode : int {
  kPlayOnce = 1,  // in the background, once
  kPlayLoop = 3,  // in the background, looped
};

// Keyboard keys of isKeyDown, by DirectInput scan code: the numbers the game
// code was written against.
enum DXKey : int {
  kKeyEscape = 0x01,
  kKey1 = 0x02, kKey2 = 0x03, kKey3 = 0x04, kKey4 = 0x05, kKey5 = 0x06,
  kKey6 = 0x07, kKey7 = 0x08, kKey8 = 0x09, kKey9 = 0x0A, kKey0 = 0x0B,
  kKeyBack = 0x0E,
  kKeyTab = 0x0F,
  kKeyQ = 0x10, kKeyW = 0x11, kKeyE = 0x12, kKeyR = 0x13, kKeyT = 0x14,
  kKeyY = 0x15, kKeyU = 0x16, kKeyI = 0x17, kKeyO = 0x18, kKeyP = 0x19,
  kKeyReturn = 0x1C,
  kKeyLControl = 0x1D,
  kKeyA = 0x1E, kKeyS = 0x1F, kKeyD = 0x20, kKeyF = 0x21, kKeyG = 0x22,
  kKeyH = 0x23, kKeyJ = 0x24, kKeyK = 0x25, kKeyL = 0x26,
  kKeyLShift = 0x2A,
  kKeyZ = 0x2C, kKeyX = 0x2D, kKeyC = 0x2E, kKeyV = 0x2F, kKeyB = 0x30,
  kKeyN = 0x31, kKeyM = 0x32,
  kKeyRShift = 0x36,
  kKeyLAlt = 0x38,
  kKeySpace = 0x39,
  kKeyF1 = 0x3B, kKeyF2 = 0x3C, kKeyF3 = 0x3D, kKeyF4 = 0x3E, kKeyF5 = 0x3F,
  kKeyF6 = 0x40, kKeyF7 = 0x41, kKeyF8 = 0x42, kKeyF9 = 0x43, kKeyF10 = 0x44,
  kKeyNumpad7 = 0x47, kKeyNumpad8 = 0x48, kKeyNumpad9 = 0x49,
  kKeyNumpad4 = 0x4B, kKeyNumpad5 = 0x4C, kKeyNumpad6 = 0x4D,
  kKeyNumpad1 = 0x4F, kKeyNumpad2 = 0x50, kKeyNumpad3 = 0x51, kKeyNumpad0 = 0x52,
  kKeyF11 = 0x57, kKeyF12 = 0x58,
  kKeyRControl = 0x9D,
  kKeyRAlt = 0xB8,
  kKeyUp = 0xC8, kKeyLeft = 0xCB, kKeyRight = 0xCD, kKeyDown = 0xD0,
};

// Bits of readPadBits: the first joypad merged with the keyboard.
enum DXPadBit : int {
  kPadDown = 0x1,     // Numpad 2 or Down
  kPadLeft = 0x2,     // Numpad 4 or Left
  kPadRight = 0x4,    // Numpad 6 or Right
  kPadUp = 0x8,       // Numpad 8 or Up
  kPadButton1 = 0x10,    // Z
  kPadButton2 = 0x20,    // X
  kPadButton3 = 0x40,    // C
  kPadButton4 = 0x80,    // A
  kPadButton5 = 0x100,   // S
  kPadButton6 = 0x200,   // D
  kPadButton7 = 0x400,   // Q
  kPadButton8 = 0x800,   // W
  kPadButton9 = 0x1000,  // Esc
  kPadButton10 = 0x2000, // Space
};

// --- Window and start-up, called in this order -----------------------------
void setWindowIcon(int resourceId);
int setScreenMode(int width, int height, int bitsPerPixel, int refreshRate);
// A negative y means the x scale applies to both axes.
void setWindowScale(double x, double y);
void ChangeWindowMode(bool windowed);
void setClearColor(int r, int g, int b);
int initPlatform();  // 0, or -1 when the platform cannot start
void setWindowTitle(const char* title);
void shutdownPlatform();

// --- Frame --------------------------------------------------------------------
int getMilliseconds();  // 31 bits wide: only differences mean anything
void clearScreen();
void presentFrame();
int pumpMessages();     // nonzero once the window is closing

// --- Images -------------------------------------------------------------------
// Pixels of this colour in images loaded afterwards become transparent.
void setColorKey(int r, int g, int b);
DXImageHandle loadImageFile(const char* path);
// A rectangle of an image as a new handle; -1 when it does not lie inside.
DXImageHandle deriveSubImage(int x, int y, int w, int h, DXImageHandle src);
int getImageSize(DXImageHandle handle, int* w, int* h);

// --- Drawing, in integer pixels ----------------------------------------------
int drawImageAt(int x, int y, DXImageHandle handle, bool transparent);
int drawImageRegion(int x, int y, int srcX, int srcY, int w, int h,
                    DXImageHandle handle, bool transparent);
// Centred on (x, y); angle in radians; mirror flips left and right.
int drawImageRotated(int x, int y, double scale, double angle, DXImageHandle handle,
                     bool transparent, bool mirror);
// The part of the image, centred on (x, y), inside a pie that starts at
// 12 o'clock and runs clockwise for percent of a full turn.
int drawImageGauge(int x, int y, double percent, DXImageHandle handle);
// The box covers x1..x2-1 and y1..y2-1; an empty or inverted box draws nothing.
int drawRect(int x1, int y1, int x2, int y2, DXColor color, bool filled);
// Shift-JIS text in the default font, 16 pixels high.
int drawText(int x, int y, const char* text, DXColor color);
DXColor packColor(int r, int g, int b);

// --- Draw state ----------------------------------------------------------------
void setBlendMode(int mode, int param);
void setBrightness(int r, int g, int b);
void setFilterMode(int mode);  // 0 nearest, 1 bilinear
// The rectangle of the frame as it was last presented, as a BMP file.
int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path);

// --- Input ---------------------------------------------------------------------
int readPadBits();
bool isKeyDown(int key);
// A modal one-line text entry at (x, y): 1 entered, 2 cancelled, -1 the
// window closed. At most maxBytes - 1 bytes of Shift-JIS text come back.
int promptTextInput(int x, int y, int maxBytes, std::string& text, bool cancellable);
// Waits until no key, pad button or mouse button is down, then until one is
// pressed; both waits end when the window closes.
void waitForKey();

// --- Sound ---------------------------------------------------------------------
DXSoundHandle loadSoundFile(const char* path, int buffers);
// Always from the start; each play takes the next of the sound's buffers.
int playSoundHandle(DXSoundHandle handle, int mode, bool fromStart = true);
int isSoundHandlePlaying(DXSoundHandle handle);  // 1 playing, 0 not, -1 bad
int stopSoundHandle(DXSoundHandle handle);
int releaseSoundHandle(DXSoundHandle handle, int flags = 0);
// 0..255, heard as an attenuation of 1000 x log10(volume / 255) hundredths
// of a decibel; 0 is silent.
int setSoundHandleVolume(int volume, DXSoundHandle handle);

// --- Files ---------------------------------------------------------------------
// Relative paths with backslashes, as the data writes them.
DXStreamHandle openReadStream(const char* path);
int isStreamAtEnd(DXStreamHandle handle);  // 1 at the end (or bad), 0 not
// One line up to a CR LF, which is dropped; a lone CR or LF stays in the
// line; a line longer than the buffer comes back in pieces, and a Shift-JIS
// lead byte never ends a piece without its trail byte. Returns the number
// of bytes stored (without the terminating zero), -1 for a bad handle.
int readStreamLine(char* buffer, int bufferSize, DXStreamHandle handle);
int closeReadStream(DXStreamHandle handle);
// True when the stream holds a LF without a CR before it and no CR LF at
// all: a file saved with another system's line ends, which the line reader
// takes as one long line. False for a bad handle.
bool isStreamLfOnly(DXStreamHandle handle);
// The host path of a data path: backslashes become '/', Shift-JIS becomes
// UTF-8, and a name that differs only in letter case is found as Windows
// would find it. The save files are opened through this too.
std::string toHostPath(const char* path);

// --- Host services -------------------------------------------------------------
void Sleep(unsigned int milliseconds);
bool PathFileExistsA(const char* path);
struct DXCursorInfo {
  bool showing = true;
};
bool GetCursorInfo(DXCursorInfo* info);
void showMouseCursor(int show);
// caption and text in Shift-JIS; type 0 is one OK button and no icon.
int MessageBoxA(const char* text, const char* caption, int type);
enum : int { kMessageBoxOk = 1 };
// UTF-8 text to the standard error stream, as it stands (no line end added).
// The recorder keeps it for the tests instead of printing it.
void writeStandardError(const std::string& text);

// --- Text encoding at the output boundaries ------------------------------------
// Shift-JIS (CP932) to UTF-8; undecodable bytes become U+FFFD.
std::string cp932ToUtf8(const std::string& text);
// True for a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC).
constexpr bool isSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// True for a byte that can follow a lead byte (0x40-0x7E, 0x80-0xFC).
constexpr bool isSjisTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
