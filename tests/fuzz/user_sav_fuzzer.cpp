// user.sav of any bytes: the load never fails on a file that exists, a
// short file is copied aside whole and left in place, and what was loaded
// is written as the full layout and reads back as the same records.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "GUserData.h"

namespace {

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  std::error_code ec;
  std::filesystem::remove("user.sav.bad", ec);
  run.write("user.sav", data, size);

  GUserData records;
  require(records.load());
  require(recorder::boxes().empty());
  const bool shorter = size < GUserData::kFileSize;
  require(std::filesystem::exists("user.sav.bad") == shorter);
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (shorter) require(readFile("user.sav.bad") == input);
  require(readFile("user.sav") == input);

  const std::string bytes = records.toBytes();
  require(bytes.size() == GUserData::kFileSize);
  GUserData again;
  again.fromBytes(bytes);
  require(again.toBytes() == bytes);

  // Whatever was loaded, the table and the counts stay usable.
  records.insertHighScore(static_cast<std::int64_t>(size), "FUZZ");
  records.addKillCount(static_cast<int>(size % 130) - 5, static_cast<int>(size % 5) - 1);
  require(records.save());
  require(readFile("user.sav").size() == GUserData::kFileSize);
  return 0;
}
