/*
 * Loads, replaces and sets aside save files under the platform's host paths, and turns fields into
 * bytes and back in little-endian order. readSaveFile hands a file's bytes to a GSaveReader, which
 * walks them with a cursor; a GSaveWriter builds a byte string that replaceSaveFile writes through
 * a temporary file and a rename. The reader gets back the values the writer stored only when it
 * asks for the same fields, in the same order and with the same name sizes.
 */
#include "GSaveFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

fs::path hostPath(const std::string& name) { return fs::path(toHostPath(name.c_str())); }

}  // namespace

bool readSaveFile(const char* name, std::string& bytes) {
  bytes.clear();
  const fs::path path = hostPath(name);
  std::error_code ec;
  // A folder of that name opens as an empty stream on some systems; it is
  // no save file.
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  // The stream iterators copy every byte up to the end of the file, zeros included, and binary
  // mode keeps line endings as they are.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool replaceSaveFile(const char* name, const std::string& bytes) {
  // A ".tmp" file left by an earlier failed write is truncated and reused.
  const std::string tempName = std::string(name) + ".tmp";
  const fs::path target = hostPath(name);
  const fs::path temp = hostPath(tempName);
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so fail() checked after close also catches a write that failed
    // only at the flush.
    out.close();
    if (out.fail()) {
      fs::remove(temp, ec);
      return false;
    }
  }
  // The error-code overload reports a failed rename in ec rather than throwing; the target then
  // still holds its old bytes, and only the temporary file is removed.
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool copySaveFileAside(const char* name, const std::string& bytes) {
  // Goes through replaceSaveFile, so the copy is written as name + ".bad.tmp" and then renamed.
  return replaceSaveFile((std::string(name) + ".bad").c_str(), bytes);
}

const unsigned char* GSaveReader::take(std::size_t size) {
  // The cursor moves on even when the bytes run out, so every later field fails too; the check
  // compares the bytes left rather than adding to start. Example: with 6 bytes and the cursor at
  // 4, take(4) sees 2 bytes left and returns null with the cursor at 8, and the next take fails
  // because 8 is past the end.
  const std::size_t start = m_nPos;
  m_nPos += size;
  if (start > m_strBytes.size() || m_strBytes.size() - start < size) return nullptr;
  return reinterpret_cast<const unsigned char*>(m_strBytes.data()) + start;
}

std::int32_t GSaveReader::readInt32() {
  const unsigned char* p = take(4);
  if (p == nullptr) return 0;
  std::uint32_t value = 0;
  // Builds the value from the last byte down, so the bytes 01 02 03 04 read as 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | p[i];
  return static_cast<std::int32_t>(value);
}

std::int64_t GSaveReader::readInt64() {
  const unsigned char* p = take(8);
  if (p == nullptr) return 0;
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return static_cast<std::int64_t>(value);
}

std::string GSaveReader::readName(std::size_t fieldSize) {
  const unsigned char* p = take(fieldSize);
  if (p == nullptr || fieldSize == 0) return {};
  std::size_t length = 0;
  while (length < fieldSize - 1 && p[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(p), length);
}

// Appends the lowest byte first; bytes of value above size are dropped.
void GSaveWriter::writeLittleEndian(std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    m_strBytes.push_back(static_cast<char>(value & 0xFFu));
    value >>= 8;
  }
}

void GSaveWriter::writeInt32(std::int32_t value) { writeLittleEndian(static_cast<std::uint32_t>(value), 4); }

void GSaveWriter::writeInt64(std::int64_t value) { writeLittleEndian(static_cast<std::uint64_t>(value), 8); }

void GSaveWriter::writeName(const std::string& name, std::size_t fieldSize) {
  if (fieldSize == 0) return;
  // Keeping at most fieldSize - 1 bytes leaves room for at least one zero, and the padding brings
  // the total to exactly fieldSize: "ABC" in an 8-byte field becomes 3 bytes and 5 zeros.
  const std::size_t length = name.size() < fieldSize - 1 ? name.size() : fieldSize - 1;
  m_strBytes.append(name, 0, length);
  m_strBytes.append(fieldSize - length, '\0');
}
