#pragma once
// The readers every data file goes through, and the string helpers of the
// readers and the display code. Strings are Shift-JIS byte strings.

#include <memory>
#include <string>
#include <vector>

#include "qzllib/QZLIntTable.h"

using QZLLineList = std::vector<std::string>;

// The lines of a file without their CR LF. With skipComments, empty lines
// and lines beginning with '#', '/' or ';' are dropped. A file that cannot be
// opened is reported ("Cannot open file[...]") and gives no lines.
QZLLineList readLines(const std::string& path, bool skipComments = true);
// The same into a list; true when the file was read as written, that is it
// opened and nothing was reported of it (no LF-only lines, no byte-order
// mark).
bool readLinesInto(QZLLineList& lines, const std::string& path, bool skipComments = true);

// A map layer: every line that is not empty and does not begin with '/'
// becomes a row of the comma-separated numbers.
std::unique_ptr<QZLIntTable> readIntTable(const std::string& path);
void appendIntRow(QZLIntTable& table, const std::string& line);
QZLIntRow makeIntRow(int count, const std::int32_t* values);
void addIntRow(QZLIntRow row, QZLIntTable& table);

// Pieces between whole matches of the delimiter; no piece is ever empty.
std::vector<std::string> split(const std::string& text, const std::string& delimiter);
// Without leading and trailing ' ', '\t', '\r' and '\n'.
std::string trim(const std::string& text);
// printf into at most 1023 bytes.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Cuts every line into pieces of at most width bytes. It counts bytes, so a
// double-byte character can be split across two pieces.
void wrapLines(const QZLLineList& lines, QZLLineList& out, int width);
// The first "ScreenNNNNN.bmp" that does not exist in the working directory.
std::string nextScreenshotName();
