// Message boxes. A report always reaches stderr; a window is shown only
// where one can be seen, and only once per caption and text, because some
// reports repeat every frame and a modal box each frame would freeze the
// game. Works before the platform starts: the game's first reports come
// while its data loads, before main runs.
#include "platform/Platform.h"

#include <cstdio>
#include <set>
#include <utility>

#include "SdlContext.h"

void writeStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

int MessageBoxA(const char* text, const char* caption, int /*type*/) {
  const std::string utf8Text = cp932ToUtf8(text != nullptr ? text : "");
  const std::string utf8Caption = cp932ToUtf8(caption != nullptr ? caption : "");
  writeStandardError(utf8Caption + ": " + utf8Text + "\n");

  static std::set<std::pair<std::string, std::string>> shown;
  if (sdlplatform::headlessVideo() || shown.count({utf8Caption, utf8Text}) != 0) return kMessageBoxOk;
  // Once tried counts as shown: a box that fails to open leaves the report
  // on stderr alone, without retrying each frame.
  shown.insert({utf8Caption, utf8Text});
  SDL_ShowSimpleMessageBox(0, utf8Caption.c_str(), utf8Text.c_str(), sdlplatform::context().window);
  return kMessageBoxOk;
}
