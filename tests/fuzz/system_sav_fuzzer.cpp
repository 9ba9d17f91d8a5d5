// system.sav of any bytes: the load never fails on a file that exists,
// reads the two ints that are there, never writes the file, and settings
// written back read as themselves.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "GSystemSetting.h"

namespace {

std::string readFile(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int32_t le32At(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  if (size < offset + 4) return 0;
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | data[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::require;
  fuzz_support::InputRun run;
  run.write("system.sav", data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);

  GSystemSetting setting;
  require(setting.load());
  require(recorder::boxes().empty());
  require(setting.m_nWindowSizeIndex == le32At(data, size, 0));
  require(setting.m_nWindowed == le32At(data, size, 4));
  require(readFile("system.sav") == input);

  require(setting.save());
  require(readFile("system.sav").size() == 8);
  GSystemSetting again;
  require(again.load());
  require(again.m_nWindowSizeIndex == setting.m_nWindowSizeIndex);
  require(again.m_nWindowed == setting.m_nWindowed);
  return 0;
}
