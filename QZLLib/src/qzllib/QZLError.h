#pragma once
// Reporting. A failed check is reported and the caller goes on: nothing here
// ends the program. Texts that come from data or paths are always passed as
// arguments, never as the format.

#include <string>

// The file name part of a path, for the "file:function(line)" check texts.
constexpr const char* qzlBaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') base = p + 1;
  }
  return base;
}
#define QZL_FILE qzlBaseName(__FILE__)

// When the condition is false: the text goes to stderr, to the log and into
// a message box captioned "Error! : QZLLib QZLError"; then it returns.
void QZLError(bool condition, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Logs the text, makes a hidden mouse cursor visible and shows a modal box.
int showMessageBox(const char* caption, int type, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
