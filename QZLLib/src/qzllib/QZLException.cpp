/*
 * Builds exceptions whose message is printf-formatted into a 1024-byte buffer, so longer text is
 * cut, and provides a bounds-checked read of an int list.
 */
#include "qzllib/QZLException.h"

#include <cstdarg>
#include <cstdio>

QZLException::QZLException(const char* fmt, ...) : std::runtime_error(fmt) {
  char buffer[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  m_strMessage = buffer;
}

std::int32_t getCheckedInt(const std::vector<std::int32_t>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    // The message carries the list's size.
    throw QZLException("Out of bounds %d", static_cast<int>(list.size()));
  }
  return list[static_cast<std::size_t>(index)];
}
