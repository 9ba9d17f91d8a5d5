// The recorder back end: the platform as the tests see it.
#include "platform/Platform.h"
#include "platform/Recorder.h"

#include <SDL_image.h>

#include "InputRecordingHooks.h"
#include "PictureIdentity.h"
#include "platform/InputRecording.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <sstream>

namespace {

// A loaded or derived image as the tests see it: the path as the program gave it, not the host
// path, and its size in pixels, which is all that deriveSubImage and getImageSize read.
struct Image {
  std::string path;
  int w = 0;
  int h = 0;
};

// plays counts each successful playSoundHandle; playing is set by a play and cleared by
// stopSoundHandle or setSoundPlaying; volume keeps the last value given to setSoundHandleVolume,
// unclamped.
struct Sound {
  std::string path;
  int plays = 0;
  bool playing = false;
  int volume = 255;
};

// One scripted answer of promptTextInput: result is returned as is, and text is cut to the size
// the caller asked for.
struct TextAnswer {
  int result;
  std::string text;
};

// All recorder state sits in one value, so reset can bring every queue, counter, clock and window
// setting back to its default by assigning a fresh State. Handle counters start at 1 and only grow
// until the next reset. The colour key starts at 255,0,255, and the clock is unsigned so that
// adding to it wraps.
struct State {
  std::vector<recorder::Call> calls;
  std::vector<recorder::Box> boxes;
  std::string standardError;
  std::map<int, Image> images;
  int nextImage = 1;
  // As the SDL back end shares one loaded picture among the loads of one
  // file with one colour key, the recorder reads each such file once.
  std::map<platformcommon::PictureIdentity, Image> pictures;
  int picturesRead = 0;
  std::map<int, Sound> sounds;
  int nextSound = 1;
  int colorKey[3] = {255, 0, 255};
  int padBits = 0;
  std::set<int> keys;
  std::deque<TextAnswer> answers;
  std::deque<inputrecording::FrameInput> queuedInput;
  unsigned int now = 0;
  int frameCost = 0;
  int sleeps = 0;
  bool closing = false;
  int initResult = 0;
  bool initialised = false;
  bool cursorShowing = true;
  int width = 640;
  int height = 480;
  double scale = 1.0;
  bool windowed = true;
  std::string title;
};

// A function-local static, built on first use; every recorder accessor and platform function
// reaches the state through here.
State& state() {
  static State s;
  return s;
}

// Appends one Call in call order; an empty text is left out by Call::toString.
void record(const char* name, std::vector<double> args, std::string text = {}) {
  state().calls.push_back(recorder::Call{name, std::move(args), std::move(text)});
}

// The drawing calls record first and use this only to choose their answer: 0 for a handle in
// images, -1 otherwise.
bool validImage(int handle) { return state().images.count(handle) != 0; }

// The size of a picture file. A PNG's size is read from its header, since
// the tests load thousands of pictures and never look at their pixels; other
// formats, and PNGs with a header that does not add up, are decoded whole,
// so a broken file fails here as it would on screen.
bool readImageSize(const std::string& hostPath, int& w, int& h) {
  // A file that cannot be opened fails at once through the else branch, without trying the
  // decoder.
  if (std::FILE* f = std::fopen(hostPath.c_str(), "rb")) {
    unsigned char header[24];
    const std::size_t n = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Only a full 24-byte read is trusted: the 8-byte signature, a 4-byte chunk length, "IHDR" at
    // bytes 12 to 15, then the width at 16 and the height at 20, both big-endian.
    if (n == sizeof header && std::equal(std::begin(kSignature), std::end(kSignature), header) &&
        std::equal(header + 12, header + 16, "IHDR")) {
      auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
      };
      // For example, bytes 00 00 02 80 at offset 16 give a width of 640.
      w = be32(16);
      h = be32(20);
      // A zero or negative size falls through to the full decode below.
      if (w > 0 && h > 0) return true;
    }
  } else {
    return false;
  }
  // Decoded with SDL_image; a file it cannot read makes loadImageFile answer -1.
  SDL_Surface* surface = IMG_Load(hostPath.c_str());
  if (surface == nullptr) return false;
  w = surface->w;
  h = surface->h;
  SDL_FreeSurface(surface);
  return true;
}

// A black picture of the asked size, so that a screenshot name is taken.
void writeBlankBmp(const std::string& path, int w, int h) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  // Each BMP row is 3 bytes per pixel, rounded up to a multiple of 4: a width of 5 gives 15 bytes,
  // padded to 16.
  const int row = (w * 3 + 3) & ~3;
  // The 54-byte header plus the rows: 5 by 2 pixels gives 54 + 16 * 2 = 86 bytes.
  const unsigned size = 54u + static_cast<unsigned>(row * h);
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, unsigned v) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  // The header fields in order: file size, pixel data offset 54, info header size 40, width,
  // height, one plane and 24 bits per pixel; the zeroed rest means no compression.
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<unsigned>(w));
  put32(22, static_cast<unsigned>(h));
  header[26] = 1;
  header[28] = 24;
  std::fwrite(header, 1, sizeof header, f);
  std::vector<unsigned char> zeros(static_cast<std::size_t>(row), 0);
  // Every row is zeros, so the picture is black whatever was drawn.
  for (int y = 0; y < h; ++y) std::fwrite(zeros.data(), 1, zeros.size(), f);
  std::fclose(f);
}

}  // namespace

namespace recorder {

// For example, Call{"drawText", {10, 20, 0}, "hi"} gives drawText(10,20,0,"hi"); numbers use the
// stream's default precision of six significant digits.
std::string Call::toString() const {
  std::ostringstream out;
  out << name << '(';
  for (std::size_t i = 0; i < args.size(); ++i) out << (i ? "," : "") << args[i];
  if (!text.empty()) out << (args.empty() ? "" : ",") << '"' << text << '"';
  out << ')';
  return out.str();
}

void reset() {
  // Input recording is stopped before the state is replaced.
  stopInputRecording();
  state() = State{};
}
const std::vector<Call>& calls() { return state().calls; }
// Copies of the matching calls, in the order they were recorded.
std::vector<Call> callsNamed(const std::string& name) {
  std::vector<Call> out;
  for (const Call& c : state().calls) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}
int countCalls(const std::string& name) {
  return static_cast<int>(std::count_if(state().calls.begin(), state().calls.end(),
                                        [&](const Call& c) { return c.name == name; }));
}
void clearCalls() { state().calls.clear(); }
const std::vector<Box>& boxes() { return state().boxes; }
void clearBoxes() { state().boxes.clear(); }
int sleepCalls() { return state().sleeps; }
const std::string& standardError() { return state().standardError; }
void clearStandardError() { state().standardError.clear(); }

// Empty for an unknown handle; a sub-image answers its parent's path.
std::string imagePath(int handle) {
  auto it = state().images.find(handle);
  return it == state().images.end() ? std::string() : it->second.path;
}
std::string soundPath(int handle) {
  auto it = state().sounds.find(handle);
  return it == state().sounds.end() ? std::string() : it->second.path;
}
// 0 for an unknown handle, which includes one that was released, since release erases it.
int soundPlayCount(int handle) {
  auto it = state().sounds.find(handle);
  return it == state().sounds.end() ? 0 : it->second.plays;
}
// An unknown handle is ignored.
void setSoundPlaying(int handle, bool playing) {
  auto it = state().sounds.find(handle);
  if (it != state().sounds.end()) it->second.playing = playing;
}
// Falls with each releaseSoundHandle and drops to 0 on shutdownPlatform.
int loadedSoundCount() { return static_cast<int>(state().sounds.size()); }
int picturesRead() { return state().picturesRead; }

void setPadBits(int bits) { state().padBits = bits; }
// keys is a set: pressing a key twice holds it once, and releasing a key that is not held does
// nothing.
void setKeyDown(int key, bool down) {
  if (down) {
    state().keys.insert(key);
  } else {
    state().keys.erase(key);
  }
}
void releaseAllKeys() { state().keys.clear(); }
void pushTextInput(int result, const std::string& text) {
  state().answers.push_back(TextAnswer{result, text});
}
// The frames are appended after any still queued, so two calls play one after the other.
void queueFrameInput(const std::vector<inputrecording::FrameInput>& frames) {
  state().queuedInput.insert(state().queuedInput.end(), frames.begin(), frames.end());
}
std::size_t queuedFrameInput() { return state().queuedInput.size(); }

// Stored as unsigned; getMilliseconds drops the top bit, so -1 reads back as 2147483647.
void setMilliseconds(int now) { state().now = static_cast<unsigned int>(now); }
void setFrameCost(int ms) { state().frameCost = ms; }
void setClosing(bool closing) { state().closing = closing; }
void setInitResult(int result) { state().initResult = result; }
bool isInitialised() { return state().initialised; }
int windowWidth() { return state().width; }
int windowHeight() { return state().height; }
double windowScale() { return state().scale; }
bool windowed() { return state().windowed; }
std::string windowTitle() { return state().title; }

}  // namespace recorder

// --- Window and start-up ---
void setWindowIcon(int resourceId) { record("setWindowIcon", {double(resourceId)}); }
int setScreenMode(int width, int height, int bitsPerPixel, int refreshRate) {
  // Any size is taken and 0 returned; windowWidth and windowHeight answer these values.
  record("setScreenMode", {double(width), double(height), double(bitsPerPixel), double(refreshRate)});
  state().width = width;
  state().height = height;
  return 0;
}
void setWindowScale(double x, double y) {
  record("setWindowScale", {x, y});
  // windowScale reports x alone; y appears only in the recorded call.
  state().scale = x;
}
void ChangeWindowMode(bool windowed) {
  record("ChangeWindowMode", {double(windowed)});
  state().windowed = windowed;
}
void setClearColor(int r, int g, int b) { record("setClearColor", {double(r), double(g), double(b)}); }
int initPlatform() {
  record("initPlatform", {});
  // Each call records again and sets initialised from the scripted result, true only when it is 0.
  state().initialised = state().initResult == 0;
  return state().initResult;
}
void setWindowTitle(const char* title) {
  record("setWindowTitle", {}, title);
  state().title = title;
}
void shutdownPlatform() {
  record("shutdownPlatform", {});
  // Sounds are cleared, so loadedSoundCount becomes 0; images, the clock and the calls stay.
  stopInputRecording();
  state().initialised = false;
  state().sounds.clear();
}

// --- Frame ---
int getMilliseconds() { return static_cast<int>(state().now & 0x7FFFFFFFu); }
void clearScreen() { record("clearScreen", {}); }
void presentFrame() {
  record("presentFrame", {});
  // The clock moves only by frames and Sleep: with a frame cost of 16, three frames take
  // getMilliseconds from 0 to 48.
  state().now += static_cast<unsigned int>(state().frameCost);
}
int pumpMessages() {
  // Order matters: the next queued frame replaces the pad bits and the whole key set, releasing
  // keys held by setKeyDown that the frame does not list, and only then is the input recorded, so
  // the recording holds what this frame will read. The answer is 1 while setClosing(true) holds.
  State& s = state();
  if (!s.queuedInput.empty()) {
    s.padBits = s.queuedInput.front().padBits;
    s.keys = std::set<int>(s.queuedInput.front().keys.begin(), s.queuedInput.front().keys.end());
    s.queuedInput.pop_front();
  }
  if (platformcommon::isRecordingInput()) {
    platformcommon::recordFrameInput(inputrecording::FrameInput{s.padBits, std::vector<int>(s.keys.begin(), s.keys.end())});
  }
  return s.closing ? 1 : 0;
}

// --- Images ---
void setColorKey(int r, int g, int b) {
  // The raw arguments are recorded before clamping.
  record("setColorKey", {double(r), double(g), double(b)});
  // Clamped as the SDL back end clamps it, so that both share alike.
  state().colorKey[0] = std::clamp(r, 0, 255);
  state().colorKey[1] = std::clamp(g, 0, 255);
  state().colorKey[2] = std::clamp(b, 0, 255);
}
DXImageHandle loadImageFile(const char* path) {
  record("loadImageFile", {}, path);
  State& s = state();
  const std::string hostPath = toHostPath(path);
  // The clamped key packed as 0xRRGGBB: 255,0,255 gives 0xFF00FF.
  const std::uint32_t key = (static_cast<std::uint32_t>(s.colorKey[0]) << 16) |
                            (static_cast<std::uint32_t>(s.colorKey[1]) << 8) | static_cast<std::uint32_t>(s.colorKey[2]);
  platformcommon::PictureIdentity identity;
  // When the picture cannot be identified there is no sharing: the file is read on every load and
  // nothing is kept in pictures.
  const bool known = platformcommon::identifyPicture(hostPath, key, identity);
  auto shared = known ? s.pictures.find(identity) : s.pictures.end();
  int w = 0;
  int h = 0;
  // A shared picture reads no file and does not count in picturesRead, yet each load still gets a
  // new handle.
  if (shared != s.pictures.end()) {
    w = shared->second.w;
    h = shared->second.h;
  } else {
    // A failed read answers -1 without using a handle number, though the call stays recorded.
    if (!readImageSize(hostPath, w, h)) return -1;
    ++s.picturesRead;
    // The shared entry keeps the first load's path; each handle in images keeps its own.
    if (known) s.pictures[identity] = Image{path, w, h};
  }
  const int handle = s.nextImage++;
  s.images[handle] = Image{path, w, h};
  return handle;
}
DXImageHandle deriveSubImage(int x, int y, int w, int h, DXImageHandle src) {
  auto it = state().images.find(src);
  if (it == state().images.end()) return -1;
  const Image& parent = it->second;
  // The region must lie wholly inside its source: in a 64 by 32 source, x 32 with w 32 fits, x 33
  // does not. A sub-image of a sub-image is checked against that sub-image's size.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > parent.w || y + h > parent.h) return -1;
  const int handle = state().nextImage++;
  state().images[handle] = Image{parent.path, w, h};
  return handle;
}
int getImageSize(DXImageHandle handle, int* w, int* h) {
  auto it = state().images.find(handle);
  if (it == state().images.end()) return -1;
  // Either pointer may be null when only one side is wanted.
  if (w != nullptr) *w = it->second.w;
  if (h != nullptr) *h = it->second.h;
  return 0;
}

// --- Drawing ---
int drawImageAt(int x, int y, DXImageHandle handle, bool transparent) {
  record("drawImageAt", {double(x), double(y), double(handle), double(transparent)});
  return validImage(handle) ? 0 : -1;
}
int drawImageRegion(int x, int y, int srcX, int srcY, int w, int h, DXImageHandle handle,
                    bool transparent) {
  record("drawImageRegion", {double(x), double(y), double(srcX), double(srcY), double(w), double(h),
                             double(handle), double(transparent)});
  return validImage(handle) ? 0 : -1;
}
int drawImageRotated(int x, int y, double scale, double angle, DXImageHandle handle, bool transparent,
                     bool mirror) {
  record("drawImageRotated",
         {double(x), double(y), scale, angle, double(handle), double(transparent), double(mirror)});
  return validImage(handle) ? 0 : -1;
}
int drawImageGauge(int x, int y, double percent, DXImageHandle handle) {
  record("drawImageGauge", {double(x), double(y), percent, double(handle)});
  return validImage(handle) ? 0 : -1;
}
int drawRect(int x1, int y1, int x2, int y2, DXColor color, bool filled) {
  record("drawRect", {double(x1), double(y1), double(x2), double(y2), double(color), double(filled)});
  return 0;
}
int drawText(int x, int y, const char* text, DXColor color) {
  // A null text is recorded as an empty string.
  record("drawText", {double(x), double(y), double(color)}, text != nullptr ? text : "");
  return 0;
}
DXColor packColor(int r, int g, int b) {
  // Each channel is clamped before packing: (300, -5, 16) gives 0xFF0010.
  auto clamp = [](int v) { return static_cast<DXColor>(std::clamp(v, 0, 255)); };
  return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// --- Draw state ---
void setBlendMode(int mode, int param) { record("setBlendMode", {double(mode), double(param)}); }
void setBrightness(int r, int g, int b) { record("setBrightness", {double(r), double(g), double(b)}); }
void setFilterMode(int mode) { record("setFilterMode", {double(mode)}); }
int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path) {
  record("SaveDrawScreen", {double(x1), double(y1), double(x2), double(y2)}, path);
  // An empty or inverted rectangle answers -1 and writes nothing; otherwise (10,10,110,60) writes
  // a 100 by 50 black BMP.
  if (x2 <= x1 || y2 <= y1) return -1;
  writeBlankBmp(toHostPath(path), x2 - x1, y2 - y1);
  return 0;
}

// --- Input ---
int readPadBits() { return state().padBits; }
bool isKeyDown(int key) { return state().keys.count(key) != 0; }
int promptTextInput(int x, int y, int maxBytes, std::string& text, bool cancellable) {
  record("promptTextInput", {double(x), double(y), double(maxBytes), double(cancellable)});
  // With no answer queued, text is left untouched and 2 is answered; in both branches the answer
  // goes to the input recording.
  if (state().answers.empty()) {
    platformcommon::recordTextAnswer(2, {});
    return 2;
  }
  const TextAnswer answer = state().answers.front();
  state().answers.pop_front();
  // At most maxBytes - 1 bytes are kept: a maxBytes of 8 keeps 7, and 0 or less keeps none.
  text = answer.text.substr(0, maxBytes > 0 ? static_cast<std::size_t>(maxBytes - 1) : 0);
  platformcommon::recordTextAnswer(answer.result, text);
  return answer.result;
}
void waitForKey() { record("waitForKey", {}); }

// --- Sound ---
DXSoundHandle loadSoundFile(const char* path, int buffers) {
  record("loadSoundFile", {double(buffers)}, path);
  // A path that does not exist answers -1 without using a handle number.
  if (!PathFileExistsA(path)) return -1;
  const int handle = state().nextSound++;
  // The other fields start at their defaults: no plays, not playing, volume 255.
  state().sounds[handle] = Sound{path};
  return handle;
}
int playSoundHandle(DXSoundHandle handle, int mode, bool fromStart) {
  // mode and fromStart are only recorded; every play of a known handle counts and marks it
  // playing.
  record("playSoundHandle", {double(handle), double(mode), double(fromStart)});
  auto it = state().sounds.find(handle);
  if (it == state().sounds.end()) return -1;
  ++it->second.plays;
  it->second.playing = true;
  return 0;
}
// Not recorded as a call; -1 for an unknown handle, otherwise 1 or 0.
int isSoundHandlePlaying(DXSoundHandle handle) {
  auto it = state().sounds.find(handle);
  if (it == state().sounds.end()) return -1;
  return it->second.playing ? 1 : 0;
}
int stopSoundHandle(DXSoundHandle handle) {
  record("stopSoundHandle", {double(handle)});
  auto it = state().sounds.find(handle);
  if (it == state().sounds.end()) return -1;
  it->second.playing = false;
  return 0;
}
int releaseSoundHandle(DXSoundHandle handle, int flags) {
  record("releaseSoundHandle", {double(handle), double(flags)});
  // erase removes at most one entry, so releasing the same handle twice answers -1 the second
  // time.
  return state().sounds.erase(handle) == 1 ? 0 : -1;
}
int setSoundHandleVolume(int volume, DXSoundHandle handle) {
  record("setSoundHandleVolume", {double(volume), double(handle)});
  auto it = state().sounds.find(handle);
  if (it == state().sounds.end()) return -1;
  // Stored as given, without clamping.
  it->second.volume = volume;
  return 0;
}

// --- Host services ---
void Sleep(unsigned int milliseconds) {
  // Counted and added to the clock instead of waiting, so code that sleeps runs at once while
  // getMilliseconds still moves on.
  ++state().sleeps;
  state().now += milliseconds;
}
bool GetCursorInfo(DXCursorInfo* info) {
  if (info == nullptr) return false;
  // cursorShowing starts true and follows showMouseCursor.
  info->showing = state().cursorShowing;
  return true;
}
void showMouseCursor(int show) {
  record("showMouseCursor", {double(show)});
  state().cursorShowing = show != 0;
}
// Appended for standardError to read, not printed.
void writeStandardError(const std::string& text) { state().standardError += text; }
// The type and text are recorded as a call and the caption and text are kept in boxes; the answer
// is always kMessageBoxOk.
int MessageBoxA(const char* text, const char* caption, int type) {
  record("MessageBoxA", {double(type)}, text != nullptr ? text : "");
  state().boxes.push_back(recorder::Box{caption != nullptr ? caption : "", text != nullptr ? text : ""});
  return kMessageBoxOk;
}
