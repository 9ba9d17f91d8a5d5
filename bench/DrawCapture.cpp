/*
 * Keeps a copy of the platform's drawing calls while a capture runs and plays them back later.
 * Each wrapper forwards its call unchanged, and while g_bCapturing is set it also packs the
 * arguments into a Captured record at the end of g_vecCalls. start empties the list and turns
 * capturing on, and stop turns it off but keeps the records. spriteCount and replay read those
 * records afterwards, and replay may run any number of times until the next start.
 */
#include "DrawCapture.h"

#include <string>
#include <vector>

namespace {

// The kind decides which real function replay calls and which slots of the arrays it reads.
enum class Kind { Rotated, At, Region, Gauge, Rect, Blend, Brightness, Text };

// One layout serves every kind: a wrapper fills the leading slots of i, d and b in argument order
// and leaves the rest zero. Region uses the most, 7 of the 8 ints. Text is copied into a string,
// so the caller's pointer need not outlive the call.
struct Captured {
  Kind kind;
  int i[8] = {};
  double d[2] = {};
  bool b[2] = {};
  std::string text;
};

bool g_bCapturing = false;
// Grows during a capture and is emptied only by start, so replay can issue the same frame again
// and again.
std::vector<Captured> g_vecCalls;

}  // namespace

// The platform's drawing operations under the linker's wrapping, by their
// mangled names: every call of the game reaches the wrapper first, which
// keeps it while a capture runs and passes it on unchanged.
extern "C" {
int __real__Z16drawImageRotatediiddibb(int, int, double, double, int, bool, bool);
int __real__Z11drawImageAtiiib(int, int, int, bool);
int __real__Z15drawImageRegioniiiiiiib(int, int, int, int, int, int, int, bool);
int __real__Z14drawImageGaugeiidi(int, int, double, int);
int __real__Z8drawRectiiiijb(int, int, int, int, unsigned, bool);
void __real__Z12setBlendModeii(int, int);
void __real__Z13setBrightnessiii(int, int, int);
int __real__Z8drawTextiiPKcj(int, int, const char*, unsigned);

// The layout is i = {x, y, h}, d = {s, a}, b = {t, m}, and replay reads back exactly these
// positions.
int __wrap__Z16drawImageRotatediiddibb(int x, int y, double s, double a, int h, bool t, bool m) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::Rotated, {x, y, h}, {s, a}, {t, m}, {}});
  return __real__Z16drawImageRotatediiddibb(x, y, s, a, h, t, m);
}
int __wrap__Z11drawImageAtiiib(int x, int y, int h, bool t) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::At, {x, y, h}, {}, {t}, {}});
  return __real__Z11drawImageAtiiib(x, y, h, t);
}
int __wrap__Z15drawImageRegioniiiiiiib(int x, int y, int sx, int sy, int w, int h, int i, bool t) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::Region, {x, y, sx, sy, w, h, i}, {}, {t}, {}});
  return __real__Z15drawImageRegioniiiiiiib(x, y, sx, sy, w, h, i, t);
}
int __wrap__Z14drawImageGaugeiidi(int x, int y, double p, int h) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::Gauge, {x, y, h}, {p}, {}, {}});
  return __real__Z14drawImageGaugeiidi(x, y, p, h);
}
// The colour is kept in the int array and cast back to unsigned in replay.
int __wrap__Z8drawRectiiiijb(int x1, int y1, int x2, int y2, unsigned c, bool f) {
  if (g_bCapturing) {
    g_vecCalls.push_back(Captured{Kind::Rect, {x1, y1, x2, y2, static_cast<int>(c)}, {}, {f}, {}});
  }
  return __real__Z8drawRectiiiijb(x1, y1, x2, y2, c, f);
}
void __wrap__Z12setBlendModeii(int m, int p) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::Blend, {m, p}, {}, {}, {}});
  __real__Z12setBlendModeii(m, p);
}
void __wrap__Z13setBrightnessiii(int r, int g, int b) {
  if (g_bCapturing) g_vecCalls.push_back(Captured{Kind::Brightness, {r, g, b}, {}, {}, {}});
  __real__Z13setBrightnessiii(r, g, b);
}
// A null text is stored as an empty string, so the live call gets the null pointer while a replay
// passes "".
int __wrap__Z8drawTextiiPKcj(int x, int y, const char* text, unsigned c) {
  if (g_bCapturing) {
    g_vecCalls.push_back(Captured{Kind::Text, {x, y, static_cast<int>(c)}, {}, {}, text != nullptr ? text : ""});
  }
  return __real__Z8drawTextiiPKcj(x, y, text, c);
}
}

namespace drawcapture {

// Clearing before setting the flag keeps records of an earlier capture out of the new one.
void start() {
  g_vecCalls.clear();
  g_bCapturing = true;
}

void stop() { g_bCapturing = false; }

// Only the three image calls count. For example, a capture of three drawImageAt, one drawRect and
// one setBlendMode gives 3, because gauges, boxes, blends and texts are left out.
int spriteCount() {
  int count = 0;
  for (const Captured& call : g_vecCalls) {
    if (call.kind == Kind::Rotated || call.kind == Kind::At || call.kind == Kind::Region) ++count;
  }
  return count;
}

// Calls the real functions directly instead of the wrappers. A replay during a capture therefore
// never appends to g_vecCalls while this loop walks it, which would invalidate the iteration. The
// return values are dropped.
void replay() {
  for (const Captured& c : g_vecCalls) {
    switch (c.kind) {
      case Kind::Rotated:
        __real__Z16drawImageRotatediiddibb(c.i[0], c.i[1], c.d[0], c.d[1], c.i[2], c.b[0], c.b[1]);
        break;
      case Kind::At:
        __real__Z11drawImageAtiiib(c.i[0], c.i[1], c.i[2], c.b[0]);
        break;
      case Kind::Region:
        __real__Z15drawImageRegioniiiiiiib(c.i[0], c.i[1], c.i[2], c.i[3], c.i[4], c.i[5], c.i[6], c.b[0]);
        break;
      case Kind::Gauge:
        __real__Z14drawImageGaugeiidi(c.i[0], c.i[1], c.d[0], c.i[2]);
        break;
      case Kind::Rect:
        __real__Z8drawRectiiiijb(c.i[0], c.i[1], c.i[2], c.i[3], static_cast<unsigned>(c.i[4]), c.b[0]);
        break;
      case Kind::Blend:
        __real__Z12setBlendModeii(c.i[0], c.i[1]);
        break;
      case Kind::Brightness:
        __real__Z13setBrightnessiii(c.i[0], c.i[1], c.i[2]);
        break;
      case Kind::Text:
        __real__Z8drawTextiiPKcj(c.i[0], c.i[1], c.text.c_str(), static_cast<unsigned>(c.i[2]));
        break;
    }
  }
}

}  // namespace drawcapture
