#pragma once
// The engine's log file, "qzllib-log.txt" in the working directory. One
// object exists per run; it empties the file when it is built, and every
// line is flushed as it is written, so the log survives a crash.

#include <cstdio>
#include <string>

class QZLLog {
 public:
  QZLLog();
  ~QZLLog();
  QZLLog(const QZLLog&) = delete;
  QZLLog& operator=(const QZLLog&) = delete;

  void open();
  void print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Writes a text as it stands: no '%' of it is ever taken as a format.
  void printText(const std::string& text);

  bool isOpen() const { return m_lpFile != nullptr; }

  // The run's log object, or none before it is built and after it is gone.
  static QZLLog* instance() { return s_lpInstance; }

 private:
  std::string m_strFileName;
  std::FILE* m_lpFile = nullptr;
  // While open() reports its own failure, the box must not try to log it.
  bool m_bOpening = false;

  static QZLLog* s_lpInstance;
};

// Shorthand for the run's log; does nothing while there is no log object.
void QZLLogPrint(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
