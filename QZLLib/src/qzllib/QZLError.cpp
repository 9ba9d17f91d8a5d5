/*
 * Formats report texts and sends them out: QZLError writes a failed check to stderr, converted
 * from CP932 to UTF-8, and to the log, then shows it through showTextBox, which also logs it and
 * opens the modal box.
 */
#include "qzllib/QZLError.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/Platform.h"
#include "qzllib/QZLLog.h"

namespace {

constexpr std::size_t kErrorBufferSize = 10240;

std::string formatInto(std::size_t size, const char* fmt, va_list args) {
  std::vector<char> buffer(size);
  // vsnprintf cuts a longer text off and ends it with a null, so at most 10239 characters come
  // back.
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  return buffer.data();
}

void logText(const std::string& text) {
  if (QZLLog* log = QZLLog::instance()) log->printText(text);
}

int showTextBox(const char* caption, int type, const std::string& text) {
  logText(text);
  DXCursorInfo cursor;
  // A hidden cursor is shown first, so the box can be reached with the mouse.
  if (GetCursorInfo(&cursor) && !cursor.showing) showMouseCursor(1);
  return MessageBoxA(text.c_str(), caption, type);
}

}  // namespace

void QZLError(bool condition, const char* fmt, ...) {
  if (condition) return;
  va_list args;
  va_start(args, fmt);
  const std::string text = formatInto(kErrorBufferSize, fmt, args);
  va_end(args);
  writeStandardError(cp932ToUtf8(text));
  logText(text);
  showTextBox("Error! : QZLLib QZLError", 0, text);
}

int showMessageBox(const char* caption, int type, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = formatInto(kErrorBufferSize, fmt, args);
  va_end(args);
  return showTextBox(caption, type, text);
}
