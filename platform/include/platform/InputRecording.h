#pragma once
// Recorded input, played back as a demo is: what the player held on every
// frame, the answers typed into the text entry, the seed of the run and the
// saved files the run started from. The program writes one when started
// with --record (a developer's switch, off by default); the tests play it
// back on the recorder and check where the run ends.
//
// The file is text, CR LF, one record a line; '#' starts a comment line:
//
//   SORVEN-INPUT 1
//   SEED <decimal>
//   SAVE <file name> <bytes in hex, EMPTY, or NONE for a file that did not exist>
//   <frames> <pad bits in hex> [<held key in hex> ...]
//   TEXT <result> <entered bytes in hex, or EMPTY>
//   MARK <frame> <scene> <map> <player's x> <player's depth>
//
// A frame line stands for that many frames of the same input; the frames
// follow one another in the order of their lines. The input of a frame is
// what the platform took at the end of the frame before it, as the program
// takes it. TEXT lines are the text entry's answers, in the order the entry
// was opened. A MARK line says where the run stood at the end of that
// frame (counted from 1), so that a playback that no longer follows its
// recording, after the maps changed, is caught where it parted.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace inputrecording {

struct FrameInput {
  int padBits = 0;
  std::vector<int> keys;  // DXKey codes held, ascending

  bool operator==(const FrameInput&) const = default;
};

struct TextAnswer {
  int result = 2;
  std::string text;  // Shift-JIS, as entered
};

struct SavedFile {
  std::string name;  // a plain file name of the working folder
  bool present = false;
  std::string bytes;
};

struct Mark {
  std::uint64_t frame = 0;
  std::string state;  // the words after the frame number, one blank apart
};

struct Recording {
  std::uint32_t seed = 0;
  std::vector<SavedFile> saves;
  std::vector<FrameInput> frames;  // one entry a frame
  std::vector<TextAnswer> answers;
  std::vector<Mark> marks;  // in the order of their frames
};

// At most this many frames in one file (a day of play): a broken count
// cannot make the reader take all memory.
constexpr std::size_t kMaxFrames = 3'000'000;

// Reads a recording. False with a reason (and the line number) when the
// file cannot be read or does not follow the format.
bool readRecording(const std::string& hostPath, Recording& out, std::string& error);
// The same, from the bytes of a file.
bool parseRecording(const std::string& bytes, Recording& out, std::string& error);

// Writes a recording as it goes: the header at once, then the frames as
// their input changes, so that a run cut short keeps what came before.
class Writer {
 public:
  Writer() = default;
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool open(const std::string& hostPath, std::uint32_t seed, const std::vector<SavedFile>& saves);
  bool isOpen() const { return m_file != nullptr; }
  void addFrame(const FrameInput& input);
  void addAnswer(const TextAnswer& answer);
  void addMark(const Mark& mark);
  // Writes what is still held and closes the file.
  void close();

 private:
  void flushRun();

  std::FILE* m_file = nullptr;
  FrameInput m_run;
  std::uint64_t m_nRunLength = 0;
};

}  // namespace inputrecording

// --- The platform's side ---------------------------------------------------------
// From the next frame on, the input each frame takes and the text entry's
// answers go to the file, after the seed and the saved files given. False
// when the file cannot be written. Off unless asked for.
bool startInputRecording(const char* hostPath, std::uint32_t seed,
                         const std::vector<inputrecording::SavedFile>& saves);
// Writes the rest and closes the file; the platform's shutdown does it too.
void stopInputRecording();
// True while a recording is being written.
bool isInputRecording();
// Where the run stands at the end of the frame given, in words of the
// program's choosing (no line breaks).
void markInputRecording(std::uint64_t frame, const std::string& state);
