#include "qzllib/QZLLog.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "platform/Platform.h"
#include "qzllib/QZLError.h"

QZLLog* QZLLog::s_lpInstance = nullptr;

namespace {
constexpr char kLogFileName[] = "qzllib-log.txt";
constexpr std::size_t kLogBufferSize = 102400;

// The text a buffer of kLogBufferSize bytes would hold. A line is nearly
// always short and is formatted on the stack: clearing a buffer of the full
// size for each of the hundreds of lines that a start writes cost more than
// the rest of their writing.
std::string formatLine(const char* fmt, va_list args) {
  char small[1024];
  va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(small, sizeof small, fmt, args);
  std::string text;
  if (needed >= 0 && static_cast<std::size_t>(needed) < sizeof small) {
    text = small;
  } else if (needed >= 0) {
    std::vector<char> buffer(std::min(static_cast<std::size_t>(needed) + 1, kLogBufferSize));
    std::vsnprintf(buffer.data(), buffer.size(), fmt, again);
    text = buffer.data();
  }
  va_end(again);
  return text;
}
}  // namespace

QZLLog::QZLLog() {
  if (s_lpInstance == nullptr) s_lpInstance = this;
  open();
}

QZLLog::~QZLLog() {
  if (m_lpFile != nullptr) std::fclose(m_lpFile);
  if (s_lpInstance == this) s_lpInstance = nullptr;
}

void QZLLog::open() {
  if (m_lpFile != nullptr) {
    if (m_strFileName == kLogFileName) return;
    std::fclose(m_lpFile);
    m_lpFile = nullptr;
  }
  // Nothing may be logged while the log is being opened: the box that
  // reports a failed open would otherwise try to write to the log it reports.
  m_bOpening = true;
  m_strFileName = kLogFileName;
  // Binary, with CR LF written by hand: the log reads the same on every
  // system, like every other text file of the program.
  m_lpFile = std::fopen(toHostPath(kLogFileName).c_str(), "wb");
  if (m_lpFile == nullptr) showMessageBox("error", 0, "%s", "failed to open log file");
  m_bOpening = false;
}

void QZLLog::print(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = formatLine(fmt, args);
  va_end(args);
  printText(text);
}

void QZLLog::printText(const std::string& text) {
  if (m_bOpening) return;
  if (m_lpFile == nullptr) open();
  if (m_lpFile == nullptr) return;
  const std::string line = cp932ToUtf8(text.substr(0, kLogBufferSize - 1)) + "\r\n";
  std::fwrite(line.data(), 1, line.size(), m_lpFile);
  std::fflush(m_lpFile);
}

void QZLLogPrint(const char* fmt, ...) {
  QZLLog* log = QZLLog::instance();
  if (log == nullptr) return;
  va_list args;
  va_start(args, fmt);
  const std::string text = formatLine(fmt, args);
  va_end(args);
  log->printText(text);
}
