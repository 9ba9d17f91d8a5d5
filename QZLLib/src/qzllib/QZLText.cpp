/*
 * Reads data files line by line through the platform's stream calls and turns them into line lists
 * or integer tables. Every reader goes through forEachLine, which opens the file, reports format
 * trouble, hands each line on and closes the stream. readIntTable splits each kept line and stores
 * it through appendIntRow, makeIntRow and addIntRow, in that order. The remaining functions are
 * string helpers that keep no state.
 */
#include "qzllib/QZLText.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"
#include "qzllib/QZLError.h"
#include "qzllib/QZLLog.h"

namespace {

constexpr int kLineBufferSize = 10240;

bool isCommentLine(const std::string& line) {
  return line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';';
}

constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// Calls onLine for every line of the file. The lines are what the format
// makes of the bytes, whatever editor wrote them; a file that an editor of
// another system saved reads wrong without a word, so the log says why.
// True when the file was read as written: it opened and nothing was said.
template <typename OnLine>
bool forEachLine(const std::string& path, OnLine onLine) {
  const DXStreamHandle stream = openReadStream(path.c_str());
  // A failed open is reported once, and no line reaches onLine.
  if (stream == 0) {
    QZLError(false, "Cannot open file[%s]", path.c_str());
    return false;
  }
  bool asWritten = true;
  // The check is made once on the open stream, before any line is read.
  if (isStreamLfOnly(stream)) {
    QZLLogPrint("%s: its lines end with LF alone, but the lines of a data file must end with CR LF; "
                "the whole file reads as one line",
                path.c_str());
    asWritten = false;
  }
  char buffer[kLineBufferSize];
  bool first = true;
  while (isStreamAtEnd(stream) == 0) {
    const int length = readStreamLine(buffer, kLineBufferSize, stream);
    // A negative length ends the walk early; the stream is still closed below.
    if (length < 0) break;
    std::string line(buffer, static_cast<std::size_t>(length));
    // Only the first line is checked, and only its first three bytes; the mark is reported but not
    // removed, so it stays in the line handed on.
    if (first && line.compare(0, 3, kUtf8ByteOrderMark) == 0) {
      QZLLogPrint("%s: starts with a UTF-8 byte-order mark, but data files are Shift-JIS without one; "
                  "its three bytes read as the start of the first line",
                  path.c_str());
      asWritten = false;
    }
    first = false;
    onLine(std::move(line));
  }
  closeReadStream(stream);
  return asWritten;
}

}  // namespace

QZLLineList readLines(const std::string& path, bool skipComments) {
  QZLLineList lines;
  readLinesInto(lines, path, skipComments);
  return lines;
}

bool readLinesInto(QZLLineList& lines, const std::string& path, bool skipComments) {
  // Cleared first, so a file that cannot be opened leaves the list empty rather than holding
  // earlier lines.
  lines.clear();
  return forEachLine(path, [&](std::string line) {
    if (skipComments && isCommentLine(line)) return;
    lines.push_back(std::move(line));
  });
}

std::unique_ptr<QZLIntTable> readIntTable(const std::string& path) {
  auto table = std::make_unique<QZLIntTable>();
  // The result of forEachLine is not used: a file that cannot be opened gives an empty table,
  // never a null pointer.
  forEachLine(path, [&](const std::string& line) {
    // Only '/' marks a comment in a map layer; '#' and ';' lines read as zeros.
    if (line.empty() || line[0] == '/') return;
    appendIntRow(*table, line);
  });
  return table;
}

void appendIntRow(QZLIntTable& table, const std::string& line) {
  const std::vector<std::string> pieces = split(line, ",");
  std::vector<std::int32_t> values;
  values.reserve(pieces.size());
  // atoi gives 0 for a piece that is not a number, and split drops empty pieces, so "1,,2" gives
  // two values.
  for (const std::string& piece : pieces) values.push_back(std::atoi(piece.c_str()));
  addIntRow(makeIntRow(static_cast<int>(values.size()), values.data()), table);
}

QZLIntRow makeIntRow(int count, const std::int32_t* values) {
  if (count <= 0 || values == nullptr) return {};
  return QZLIntRow(values, values + count);
}

void addIntRow(QZLIntRow row, QZLIntTable& table) {
  // Rows are not padded, so after loading, width is the count of the last row added.
  table.width = static_cast<std::int32_t>(row.size());
  table.rows.push_back(std::move(row));
}

std::vector<std::string> split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> pieces;
  // An empty delimiter would never advance pos below, so the whole text becomes one piece.
  if (delimiter.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t found = text.find(delimiter, pos);
    if (found == std::string::npos) {
      pieces.push_back(text.substr(pos));
      break;
    }
    // Leading and back-to-back delimiters give no piece: ",a,,b" split on "," gives "a" and "b"; a
    // trailing one adds nothing because the loop ends at the text's end.
    if (found > pos) pieces.push_back(text.substr(pos, found - pos));
    pos = found + delimiter.size();
  }
  return pieces;
}

std::string trim(const std::string& text) {
  constexpr char kBlanks[] = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // A text that is empty or holds only blanks gives the empty string.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string format(const char* fmt, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, fmt);
  // vsnprintf writes at most sizeof buffer bytes, terminator included, so longer output is cut at
  // 1023 bytes.
  std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  return buffer;
}

void wrapLines(const QZLLineList& lines, QZLLineList& out, int width) {
  out.clear();
  // A width below 1 could never make progress; no caller passes one.
  const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
  for (const std::string& line : lines) {
    // A line of exactly width bytes goes through the loop and comes out as one unchanged piece; an
    // empty line is kept as one empty line.
    if (line.size() < w) {
      out.push_back(line);
      continue;
    }
    // Width 4 on "abcdefghij" gives "abcd", "efgh" and "ij".
    for (std::size_t pos = 0; pos < line.size(); pos += w) out.push_back(line.substr(pos, w));
  }
}

std::string nextScreenshotName() {
  // Names are tried from Screen00000.bmp upward; past 99999 the number grows to six digits,
  // because %05d only pads.
  for (int n = 0;; ++n) {
    std::string name = format("Screen%05d.bmp", n);
    if (!PathFileExistsA(name.c_str())) return name;
  }
}
