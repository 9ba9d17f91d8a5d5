#include "qzllib/QZLLog.h"

#include <cstdarg>
#include <vector>

#include "platform/Platform.h"
#include "qzllib/QZLError.h"

QZLLog* QZLLog::s_lpInstance = nullptr;

namespace {
constexpr char kLogFileName[] = "qzllib-log.txt";
constexpr std::size_t kLogBufferSize = 102400;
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
  std::vector<char> buffer(kLogBufferSize);
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  va_end(args);
  printText(buffer.data());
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
  std::vector<char> buffer(kLogBufferSize);
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
  va_end(args);
  log->printText(buffer.data());
}
