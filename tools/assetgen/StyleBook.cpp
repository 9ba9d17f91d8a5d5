/*
 * Reads style text files into three lists (extra pictures, style rules keyed by a BASE prefix, and
 * sound overrides) and answers lookups against them. loadFolder finds a folder's .txt files, sorts
 * them and parses each in turn, so later files and later lines come last in every list. ruleFor
 * and soundFor rely on that order when equal matches compete. parse checks each line by its first
 * word and skips a bad one with a warning naming the file and line. comparablePath folds the paths
 * on both sides of a lookup.
 */
#include "StyleBook.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "DataText.h"
#include "OutputFiles.h"
#include "Painters.h"

namespace assetgen {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string current;
  for (char ch : line) {
    // '\r' counts as a separator so that lines of CRLF files lose their carriage return; no word
    // is ever empty.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

bool positiveInt(const std::string& text, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole word must be consumed by strtol and lie in 1..high: "12a", an empty word and 0 all
  // fail.
  if (end == text.c_str() || *end != '\0' || v < 1 || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

std::string comparablePath(const std::string& dataPath) { return lowerAscii(mapSeparators(dataPath)); }

void StyleBook::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overloads turn a missing or unreadable folder into an empty book rather than an
  // exception.
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // Sorting gives a fixed load order, which decides which of two equal rules or sounds wins.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    if (const std::optional<std::string> text = readFileBytes(file.string())) parse(*text, file.filename().string());
  }
}

void StyleBook::parse(const std::string& text, const std::string& where) {
  std::size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    // Past the last newline pos becomes text.size() + 1 and the loop ends; a final line without a
    // newline is still read.
    pos = end + 1;
    // Blank and comment lines are counted too, so warnings match the line numbers an editor shows.
    ++lineNumber;
    const std::vector<std::string> w = words(line);
    // words never yields an empty word, so w[0][0] exists.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string at = where + ":" + std::to_string(lineNumber) + ": ";
    if (w[0] == "picture") {
      ExtraPicture p;
      if (w.size() < 5 || !positiveInt(w[2], 4096, p.width) || !positiveInt(w[3], 4096, p.height)) {
        warn(at + "expected: picture <path> <width> <height> <style> [params...] (sides 1 to 4096)");
        continue;
      }
      if (!isKnownStyle(w[4])) {
        warn(at + "unknown style [" + w[4] + "]");
        continue;
      }
      if (!isPictureExtension(extensionOf(w[1]))) {
        warn(at + "the picture must end in .png, .jpg, .jpeg or .bmp: [" + w[1] + "]");
        continue;
      }
      p.path = w[1];
      p.style = w[4];
      p.params.assign(w.begin() + 5, w.end());
      m_pictures.push_back(std::move(p));
    } else if (w[0] == "style") {
      if (w.size() < 3) {
        warn(at + "expected: style <BASE prefix> <style> [params...]");
        continue;
      }
      if (!isKnownStyle(w[2])) {
        warn(at + "unknown style [" + w[2] + "]");
        continue;
      }
      // The prefix is folded once here, so ruleFor only has to fold the base it is asked about.
      m_rules.push_back({comparablePath(w[1]), w[2], std::vector<std::string>(w.begin() + 3, w.end())});
    } else if (w[0] == "sound") {
      SoundOverride s;
      if (w.size() < 3 || w.size() > 4 || !parseSoundKind(w[2], s.kind)) {
        warn(at + "expected: sound <path> <beep|noise|music> [seconds]");
        continue;
      }
      if (w.size() == 4) {
        char* endPtr = nullptr;
        s.seconds = std::strtof(w[3].c_str(), &endPtr);
        // The negated comparison also rejects NaN.
        if (endPtr == w[3].c_str() || *endPtr != '\0' || !(s.seconds > 0.0f) || s.seconds > 120.0f) {
          warn(at + "seconds must be a number above 0 and at most 120: [" + w[3] + "]");
          continue;
        }
      }
      s.path = w[1];
      m_sounds.push_back(std::move(s));
    } else {
      warn(at + "unknown line kind [" + w[0] + "] (picture, style or sound)");
    }
  }
}

const StyleRule* StyleBook::ruleFor(const std::string& base) const {
  const std::string folded = comparablePath(base);
  const StyleRule* best = nullptr;
  for (const StyleRule& rule : m_rules) {
    // A base shorter than the prefix compares unequal, so it does not match.
    if (folded.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
    // Using >= lets a later rule of the same length replace an earlier one; with rules sprites/
    // and sprites/enemy, the base sprites/enemy01 takes the second.
    if (best == nullptr || rule.prefix.size() >= best->prefix.size()) best = &rule;
  }
  return best;
}

const SoundOverride* StyleBook::soundFor(const std::string& dataPath) const {
  const std::string folded = comparablePath(dataPath);
  const SoundOverride* found = nullptr;
  for (const SoundOverride& s : m_sounds) {
    // Every override is checked, so the last line for a path wins; each override's stored path is
    // folded again on every lookup.
    if (comparablePath(s.path) == folded) found = &s;  // the later line wins
  }
  return found;
}

}  // namespace assetgen
