#include "qzllib/QZLSettingFile.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "qzllib/QZLError.h"
#include "qzllib/QZLLog.h"
#include "qzllib/QZLText.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where the number that strtol or strtod read ends; only blanks may follow.
bool onlyBlanksFrom(const std::string& text, const char* end) {
  for (std::size_t i = static_cast<std::size_t>(end - text.c_str()); i < text.size(); ++i) {
    if (!isBlank(text[i])) return false;
  }
  return true;
}

// Why atoi does not read the text as it stands, or null when it does.
const char* whyNotAnInt(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || !onlyBlanksFrom(text, end)) return "is not a whole number";
  if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return "is beyond the range of the numbers the game holds";
  }
  return nullptr;
}

// Why atof does not read the text as it stands, or null when it does.
const char* whyNotAFloat(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !onlyBlanksFrom(text, end)) return "is not a number";
  return nullptr;
}

// The text as one line of the log: a control byte (the LF of a file saved
// with LF alone) would break the line.
std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      out += format("\\x%02X", u);
    } else {
      out += c;
    }
  }
  return out;
}

// The getters keep the number atoi or atof gives; the log tells the modder
// that it is not the number the file seems to say.
void reportUnreadable(const QZLSettingMap& map, const std::string& key, const std::string& value,
                      const std::string& piece, const char* why, const std::string& readsAs) {
  const std::string file = map.m_strPath.empty() ? std::string("a setting") : map.m_strPath;
  const std::string what = piece == value ? std::string("the value") : "the piece \"" + printable(piece) + "\"";
  QZLLogPrint("%s: %s=%s: %s %s; it reads as %s", file.c_str(), key.c_str(), printable(value).c_str(), what.c_str(),
              why, readsAs.c_str());
}

}  // namespace

bool loadSettingFile(QZLSettingMap& map, const std::string& path) {
  map.clear();
  map.m_strPath = path;
  QZLLineList lines;
  const bool asWritten = readLinesInto(lines, path, false);
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#' || line[0] == '/' || line[0] == ';') continue;
    const std::vector<std::string> pieces = split(line, "=");
    if (pieces.size() < 2) continue;
    setSettingString(pieces[0], map, pieces[1]);
  }
  return asWritten;
}

void setSettingString(const std::string& key, QZLSettingMap& map, const std::string& value) {
  map[key] = value;
}

std::string getSettingString(const std::string& key, const QZLSettingMap& map) {
  const auto it = map.find(key);
  return it == map.end() ? std::string(kMissingSettingText) : it->second;
}

std::int32_t getSettingInt(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  if (text == kMissingSettingText) return 999;
  const std::int32_t value = std::atoi(text.c_str());
  if (const char* why = whyNotAnInt(text)) reportUnreadable(map, key, text, text, why, format("%d", value));
  return value;
}

double getSettingFloat(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  if (text == kMissingSettingText) return 999.0;
  const double value = std::atof(text.c_str());
  if (const char* why = whyNotAFloat(text)) reportUnreadable(map, key, text, text, why, format("%g", value));
  return value;
}

bool getSettingBool(const std::string& key, const QZLSettingMap& map) {
  const std::string text = getSettingString(key, map);
  return text == "true" || text == "TRUE" || text == "True";
}

QZLRect getSettingRect(const std::string& key, const QZLSettingMap& map, const QZLRect& fallback) {
  const std::string text = getSettingString(key, map);
  const std::vector<std::string> pieces = split(text, ",");
  if (pieces.size() < 4) {
    // A program cannot lay out its screen from half a rectangle: say which
    // key is short (the height, piece 3, is past the pieces there are) and
    // keep the built-in one.
    QZLError(false, "%s:%s(%d):index out of bounds:%d {%d,%d}", QZL_FILE,
             ("getSettingRect[" + key + "]").c_str(), __LINE__, 3, 0, static_cast<int>(pieces.size()));
    return fallback;
  }
  float values[4];
  bool reported = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const double value = std::atof(pieces[i].c_str());
    values[i] = static_cast<float>(value);
    const char* why = whyNotAFloat(pieces[i]);
    if (why != nullptr && !reported) {
      reportUnreadable(map, key, text, pieces[i], why, format("%g", value));
      reported = true;
    }
  }
  return QZLRect{values[0], values[1], values[2], values[3]};
}

void getSettingIntList(const std::string& key, const QZLSettingMap& map, std::vector<std::int32_t>& list) {
  const std::string text = getSettingString(key, map);
  // A missing key appends its text read as a number, as it always has.
  bool reported = text == kMissingSettingText;
  for (const std::string& piece : split(text, ",")) {
    const std::int32_t value = std::atoi(piece.c_str());
    list.push_back(value);
    const char* why = reported ? nullptr : whyNotAnInt(piece);
    if (why != nullptr) {
      reportUnreadable(map, key, text, piece, why, format("%d", value));
      reported = true;
    }
  }
}
