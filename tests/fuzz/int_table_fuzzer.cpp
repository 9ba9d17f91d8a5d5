// Map layers and other text files of any bytes: the table reader, the line
// reader with both comment rules, and the string helpers on every line.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "qzllib/QZLText.h"

namespace {

bool hasBlankEdge(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("data/maps/layer.csv", data, size);
  const char* path = "data\\maps\\layer.csv";

  const std::unique_ptr<QZLIntTable> table = readIntTable(path);
  require(table != nullptr);
  const std::int32_t lastWidth = table->rows.empty() ? 0 : static_cast<std::int32_t>(table->rows.back().size());
  require(table->width == lastWidth);

  const QZLLineList every = readLines(path, false);
  const QZLLineList kept = readLines(path, true);
  require(kept.size() <= every.size());
  require(table->rows.size() <= every.size());
  std::size_t bytes = 0;
  for (const std::string& line : every) {
    require(line.size() <= 10239);
    bytes += line.size();
  }
  require(bytes <= size);

  // The width comes from the input, so every width a caller could pass is met.
  const int width = size > 0 ? 2 + data[0] % 80 : 2;
  QZLLineList wrapped;
  wrapLines(every, wrapped, width);
  std::string joinedIn;
  std::string joinedOut;
  for (const std::string& line : every) joinedIn += line;
  for (const std::string& piece : wrapped) {
    require(piece.size() <= static_cast<std::size_t>(width));
    joinedOut += piece;
  }
  require(joinedIn == joinedOut);
  require(wrapped.size() >= every.size());

  for (const std::string& line : kept) {
    for (const char* delimiter : {",", "=", "=="}) {
      for (const std::string& piece : split(line, delimiter)) {
        require(!piece.empty() && piece.find(delimiter) == std::string::npos);
      }
    }
    const std::string trimmed = trim(line);
    require(trimmed.size() <= line.size() && !hasBlankEdge(trimmed));
  }
  return 0;
}
