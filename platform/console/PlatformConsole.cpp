// The back end of the tools that run without a window, such as the
// sample-data generator: they read the data through the library's readers,
// whose reports end in a message box. With no window to show, a box goes to
// stderr and is answered at once, as the game's own boxes do when no
// display is there.
#include "platform/Platform.h"

#include <cstdio>

void writeStandardError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

int MessageBoxA(const char* text, const char* caption, int /*type*/) {
  writeStandardError(cp932ToUtf8(caption != nullptr ? caption : "") + ": " + cp932ToUtf8(text != nullptr ? text : "") +
                     "\n");
  return kMessageBoxOk;
}

// No mouse cursor to show or hide.
bool GetCursorInfo(DXCursorInfo* /*info*/) { return false; }
void showMouseCursor(int /*show*/) {}
