// The image-set list of any bytes, with the sprite and sequence files it can
// name: the input is cut at its first two zero bytes into the list, a sprite
// file and a sequence file (parts left out get a sprite file naming the
// sequence file, and a sequence file of two frames over real pictures).
// Every set loads, every frame refers to a picture place that exists, and
// every sequence draws, clones and steps without a throw.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "qzllib/QZLDXImageSetContainer.h"
#include "qzllib/QZLException.h"
#include "qzllib/QZLText.h"

namespace {

constexpr char kSpriteFile[] = "data/image/f/Sprite.txt";
constexpr char kSequenceFile[] = "data/image/f/seq.txt";
constexpr char kDefaultSprite[] = "data\\image\\f\\seq.txt\r\n";
constexpr char kDefaultSequence[] =
    "BASE=data\\image\\f\\pic\r\nEXT=png\r\nFRAME_LIST=1,2\r\nLOOP_NUM_MAX=-1\r\nSRC_RECT=0,0,8,8\r\n";

// An 8 x 8 PNG, so that some frames load for real.
constexpr std::uint8_t kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x02, 0x00, 0x00, 0x00, 0x4b, 0x6d, 0x29, 0xdc, 0x00, 0x00, 0x00,
    0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xd0, 0x58, 0xa0, 0xf1, 0x9f, 0xe1, 0x3f, 0x26, 0xc9, 0x80,
    0x55, 0x14, 0x48, 0x32, 0x0c, 0x4a, 0x1d, 0x00, 0xa1, 0xe4, 0x5d, 0xc1, 0x16, 0x13, 0x9b, 0x7d, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Paths are not confined (the data is the program's own), so a device such
// as a never-ending stream would hang the reader: such inputs are skipped.
bool namesASystemFolder(const std::string& bytes) {
  std::string lower = bytes;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const char* word : {"dev", "proc", "sys", "run"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// An upper bound of the pictures the input can ask for: each list line can
// name a file of as many lines, each naming a file of as many frames.
bool tooMuchWork(const std::string& bytes) {
  std::size_t lines = 1 + bytes.size() / 10239;
  std::size_t values = 1;
  for (const char c : bytes) {
    if (c == '\n') ++lines;
    if (c == ',') ++values;
  }
  return lines * lines * values > 50000;
}

void checkSequence(const QZLDXImageSetContainer& container, const QZLSequence* sequence) {
  using fuzz_support::require;
  require(sequence != nullptr);
  require(!sequence->getFrames().empty());
  for (const QZLImageFrame& frame : sequence->getFrames()) {
    require(frame.m_nImageIndex >= 0 &&
            static_cast<std::size_t>(frame.m_nImageIndex) < container.m_vecImageHandles.size());
  }
  if (sequence->m_nLoopMax < 0) require(sequence->m_nTotalLength == std::numeric_limits<std::int32_t>::max());
  try {
    container.drawSequence(sequence, 10, 20, 1, 1, 128, 45.0, 0.0);
    container.drawSequencePlain(sequence, 0, 0);
  } catch (const QZLException&) {
    require(false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (namesASystemFolder(input) || tooMuchWork(input)) return 0;

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() < 2) {
    const std::size_t cut = input.find('\0', start);
    if (cut == std::string::npos) break;
    parts.push_back(input.substr(start, cut - start));
    start = cut + 1;
  }
  parts.push_back(input.substr(start));
  const std::string sprite = parts.size() > 1 ? parts[1] : std::string(kDefaultSprite);
  const std::string sequence = parts.size() > 2 ? parts[2] : std::string(kDefaultSequence);

  fuzz_support::InputRun run;
  const auto bytes = [](const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); };
  run.write("data/image/ImageSetFileList.dat", bytes(parts[0]), parts[0].size());
  run.write(kSpriteFile, bytes(sprite), sprite.size());
  run.write(kSequenceFile, bytes(sequence), sequence.size());
  run.write("data/image/f/pic1.png", kPicture, sizeof kPicture);
  run.write("data/image/f/pic2.png", kPicture, sizeof kPicture);

  QZLDXImageSetContainer container;
  container.load();

  // One set per line that is not a comment, each with its own colour key.
  const std::size_t lines = readLines(QZLDXImageSetContainer::kListPath).size();
  require(static_cast<std::size_t>(container.getSpriteCount()) == lines);
  require(static_cast<std::size_t>(recorder::countCalls("setColorKey")) == lines);

  for (int set = 0; set < container.getSpriteCount(); ++set) {
    const QZLSprite* loaded = container.getSprite(set);
    require(loaded != nullptr);
    int expectedKey = 0;
    for (const auto& [key, entry] : loaded->getEntries()) {
      // Keys are the line numbers of the sprite file, without gaps.
      require(key == expectedKey++);
      checkSequence(container, loaded->getSequence(key, -1));
      require(loaded->getSequence(key, 1) == loaded->getSequence(key, -1));
    }
    const auto copy = loaded->clone();
    for (const auto& [key, entry] : copy->getEntries()) {
      QZLSequence* cloned = copy->getSequence(key, 0);
      for (int step = 0; step < 3; ++step) cloned->update(step);
      checkSequence(container, cloned);
    }
  }
  return 0;
}
