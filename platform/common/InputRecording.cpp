// Reading and writing recorded input, and the recording that both back ends
// feed from their message pump and their text entry.
#include "platform/InputRecording.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "InputRecordingHooks.h"

namespace inputrecording {
namespace {

// The first line that is neither blank nor a comment must be this word followed by the version.
constexpr char kHeader[] = "SORVEN-INPUT";
constexpr int kVersion = 1;
// The upper bound of the pad field of a frame line, read in hex.
constexpr int kAllPadBits = 0x3FFF;
// Keys are read in hex and must lie from 1 to this value, so 0 is refused.
constexpr int kLargestKey = 0xFF;
constexpr std::size_t kLongestSaveName = 64;
// Stands for zero bytes in a hex field, because an empty word cannot survive the split into words.
constexpr char kEmpty[] = "EMPTY";  // no bytes
// Marks a SAVE whose file is absent, as opposed to a file that is present but has no bytes.
constexpr char kNone[] = "NONE";    // a saved file that did not exist

// Splits on any run of whitespace, so a blank line gives an empty vector and no word is ever
// empty.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) out.push_back(word);
  return out;
}

// Returns -1 for any other character. toNumber also uses it for decimal words, refusing digits at
// or above the base.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A whole word as a number in the base (10 or 16), within the bounds: digits
// only, and a minus sign only where the bounds allow a negative number.
bool toNumber(const std::string& word, int base, long long low, long long high, long long& value) {
  // A leading minus is skipped only when negatives are allowed. For example, "-1" passes for TEXT,
  // where low is -1, but fails for SEED, where the '-' is rejected as a digit.
  const std::size_t first = !word.empty() && word[0] == '-' && low < 0 ? 1 : 0;
  // An empty word or a lone "-" has no digits.
  if (word.size() == first) return false;
  for (std::size_t i = first; i < word.size(); ++i) {
    const int digit = hexDigit(word[i]);
    if (digit < 0 || digit >= base) return false;
  }
  // errno is cleared so that an out-of-range ERANGE from strtoll shows. Prefixes such as "+", "0x"
  // or spaces were already refused by the digit loop.
  errno = 0;
  const long long v = std::strtoll(word.c_str(), nullptr, base);
  if (errno != 0 || v < low || v > high) return false;
  value = v;
  return true;
}

// Takes two digits per byte, in either case. For example, "4A0f" gives the bytes 0x4A and 0x0F,
// while an odd length or a bad digit fails.
bool fromHex(const std::string& word, std::string& bytes) {
  bytes.clear();
  if (word == kEmpty) return true;
  if (word.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < word.size(); i += 2) {
    const int high = hexDigit(word[i]);
    const int low = hexDigit(word[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

// Writes uppercase, two digits per byte, and "EMPTY" for no bytes, so fromHex reads every output
// back unchanged.
std::string toHex(const std::string& bytes) {
  if (bytes.empty()) return kEmpty;
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    out.push_back(kDigits[u >> 4]);
    out.push_back(kDigits[u & 15]);
  }
  return out;
}

// The saved files are written into the working folder of the run that
// plays the recording: only a plain name of that folder is accepted.
bool isPlainFileName(const std::string& name) {
  // Refuses an empty name, one longer than the limit, "." and "..". Every character must be
  // printable ASCII other than space and the path separators.
  if (name.empty() || name.size() > kLongestSaveName || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return c > ' ' && c < 0x7F && c != '/' && c != '\\' && c != ':';
  });
}

}  // namespace

// Resets out, then reads the text line by line; every error names the line it was found on. On
// failure, out may keep what was parsed before the bad line.
bool parseRecording(const std::string& bytes, Recording& out, std::string& error) {
  out = Recording{};
  std::size_t at = 0;
  int lineNumber = 0;
  bool sawHeader = false;
  bool sawSeed = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Dropping the \r lets the CRLF lines that Writer produces read back.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = words(line);
    // Blank lines and lines whose first word starts with # are skipped anywhere, even before the
    // header.
    if (w.empty() || w[0][0] == '#') continue;
    if (!sawHeader) {
      long long version = 0;
      // The bounds low and high are both kVersion, so only that version is accepted.
      if (w.size() != 2 || w[0] != kHeader || !toNumber(w[1], 10, kVersion, kVersion, version)) {
        return fail("not a recording of this version (expected \"SORVEN-INPUT 1\")");
      }
      sawHeader = true;
      continue;
    }
    long long value = 0;
    if (w[0] == "SEED") {
      // SEED may repeat, and the last one wins. The range fits a uint32 exactly.
      if (w.size() != 2 || !toNumber(w[1], 10, 0, 0xFFFFFFFFLL, value)) return fail("bad SEED");
      out.seed = static_cast<std::uint32_t>(value);
      sawSeed = true;
    } else if (w[0] == "SAVE") {
      SavedFile save;
      // The short-circuit reads w[2] only when there are three words. When the word is NONE the
      // file counts as absent and no hex is parsed.
      save.present = w.size() == 3 && w[2] != kNone;
      if (w.size() != 3 || !isPlainFileName(w[1]) || (save.present && !fromHex(w[2], save.bytes))) {
        return fail("bad SAVE");
      }
      save.name = w[1];
      const bool twice = std::any_of(out.saves.begin(), out.saves.end(),
                                     [&](const SavedFile& s) { return s.name == save.name; });
      // A second SAVE with the same name fails instead of overwriting the first.
      if (twice) return fail("SAVE of " + save.name + " twice");
      out.saves.push_back(std::move(save));
    } else if (w[0] == "TEXT") {
      TextAnswer answer;
      if (w.size() != 3 || !toNumber(w[1], 10, -1, 2, value) || !fromHex(w[2], answer.text)) return fail("bad TEXT");
      answer.result = static_cast<int>(value);
      out.answers.push_back(std::move(answer));
    } else if (w[0] == "MARK") {
      Mark mark;
      // Mark frames run from 1 to kMaxFrames and must strictly increase from one MARK to the next.
      if (w.size() < 3 || !toNumber(w[1], 10, 1, static_cast<long long>(kMaxFrames), value)) return fail("bad MARK");
      mark.frame = static_cast<std::uint64_t>(value);
      if (!out.marks.empty() && mark.frame <= out.marks.back().frame) return fail("MARK out of order");
      // The state is rejoined from its words with single spaces, so runs of whitespace collapse.
      for (std::size_t i = 2; i < w.size(); ++i) mark.state += (i > 2 ? " " : "") + w[i];
      out.marks.push_back(std::move(mark));
    } else {
      // Any other first word starts a run of frames: a decimal count, hex pad bits, then hex keys.
      // For example, "3 0010 1B 1B" adds three frames with pad 0x10 and keys {0x1B}.
      long long count = 0;
      long long pad = 0;
      if (w.size() < 2 || !toNumber(w[0], 10, 1, static_cast<long long>(kMaxFrames), count) ||
          !toNumber(w[1], 16, 0, kAllPadBits, pad)) {
        return fail("bad frame line");
      }
      // The limit holds across all runs together, not per line.
      if (out.frames.size() + static_cast<std::size_t>(count) > kMaxFrames) return fail("too many frames");
      FrameInput input;
      input.padBits = static_cast<int>(pad);
      for (std::size_t i = 2; i < w.size(); ++i) {
        long long key = 0;
        if (!toNumber(w[i], 16, 1, kLargestKey, key)) return fail("bad key " + w[i]);
        input.keys.push_back(static_cast<int>(key));
      }
      // Sorting and dropping duplicates gives each frame one canonical key list, whatever order
      // the file used.
      std::sort(input.keys.begin(), input.keys.end());
      input.keys.erase(std::unique(input.keys.begin(), input.keys.end()), input.keys.end());
      out.frames.insert(out.frames.end(), static_cast<std::size_t>(count), input);
    }
  }
  // A file of only blank and comment lines ends here.
  if (!sawHeader) return fail("empty file");
  if (!sawSeed) return fail("no SEED");
  return true;
}

bool readRecording(const std::string& hostPath, Recording& out, std::string& error) {
  // Reads the whole file as binary so that parseRecording sees the \r bytes itself.
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    error = "cannot open " + hostPath;
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!parseRecording(bytes.str(), out, error)) {
    error = hostPath + ": " + error;
    return false;
  }
  return true;
}

Writer::~Writer() { close(); }

// Closing first writes out the pending run of any earlier file. Saves with names that
// isPlainFileName refuses are skipped, so everything written parses again.
bool Writer::open(const std::string& hostPath, std::uint32_t seed, const std::vector<SavedFile>& saves) {
  close();
  m_file = std::fopen(hostPath.c_str(), "wb");
  if (m_file == nullptr) return false;
  std::fprintf(m_file, "%s %d\r\n", kHeader, kVersion);
  std::fprintf(m_file, "# Recorded input: <frames> <pad bits> [<held keys>], in hex\r\n");
  std::fprintf(m_file, "SEED %u\r\n", static_cast<unsigned>(seed));
  for (const SavedFile& save : saves) {
    if (!isPlainFileName(save.name)) continue;
    std::fprintf(m_file, "SAVE %s %s\r\n", save.name.c_str(), save.present ? toHex(save.bytes).c_str() : kNone);
  }
  std::fflush(m_file);
  m_nRunLength = 0;
  return true;
}

void Writer::addFrame(const FrameInput& input) {
  if (m_file == nullptr) return;
  // Equal consecutive inputs are counted into one run, which is written only when a different
  // input arrives or flushRun is called. For example, A, A, A, B writes "3 ..." for A when B comes
  // and keeps B pending.
  if (m_nRunLength > 0 && !(input == m_run)) flushRun();
  if (m_nRunLength == 0) m_run = input;
  ++m_nRunLength;
}

void Writer::addAnswer(const TextAnswer& answer) {
  if (m_file == nullptr) return;
  // The pending run is written first so that the answer follows, in the file, the frames played
  // before it.
  flushRun();
  std::fprintf(m_file, "TEXT %d %s\r\n", answer.result, toHex(answer.text).c_str());
  std::fflush(m_file);
}

void Writer::addMark(const Mark& mark) {
  if (m_file == nullptr) return;
  flushRun();
  std::fprintf(m_file, "MARK %llu %s\r\n", static_cast<unsigned long long>(mark.frame), mark.state.c_str());
  std::fflush(m_file);
}

void Writer::flushRun() {
  if (m_file == nullptr || m_nRunLength == 0) return;
  // Writes the count in decimal, the pad as at least four uppercase hex digits and each key as
  // two, matching the bases that the parser reads.
  std::fprintf(m_file, "%llu %04X", static_cast<unsigned long long>(m_nRunLength), static_cast<unsigned>(m_run.padBits));
  for (const int key : m_run.keys) std::fprintf(m_file, " %02X", static_cast<unsigned>(key));
  std::fprintf(m_file, "\r\n");
  // Flushing every line keeps what has been written on disk even if the process ends without
  // close.
  std::fflush(m_file);
  m_nRunLength = 0;
}

void Writer::close() {
  if (m_file == nullptr) return;
  flushRun();
  std::fclose(m_file);
  m_file = nullptr;
}

}  // namespace inputrecording

namespace platformcommon {
namespace {
// One writer shared by the back ends' hooks and the free functions below, made on first use.
inputrecording::Writer& writer() {
  static inputrecording::Writer w;
  return w;
}
}  // namespace

bool isRecordingInput() { return writer().isOpen(); }
void recordFrameInput(const inputrecording::FrameInput& input) { writer().addFrame(input); }
void recordTextAnswer(int result, const std::string& text) {
  // The text is kept only for result 1; any other result records no bytes, written as EMPTY.
  writer().addAnswer(inputrecording::TextAnswer{result, result == 1 ? text : std::string()});
}

}  // namespace platformcommon

bool startInputRecording(const char* hostPath, std::uint32_t seed,
                         const std::vector<inputrecording::SavedFile>& saves) {
  // A null path is refused without touching any open recording.
  if (hostPath == nullptr) return false;
  return platformcommon::writer().open(hostPath, seed, saves);
}

void stopInputRecording() { platformcommon::writer().close(); }

bool isInputRecording() { return platformcommon::isRecordingInput(); }

void markInputRecording(std::uint64_t frame, const std::string& state) {
  platformcommon::writer().addMark(inputrecording::Mark{frame, state});
}
