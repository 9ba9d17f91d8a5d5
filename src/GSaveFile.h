#pragma once
// The files of the saved state in the working directory, and their
// little-endian fields. Every field is read and written byte by byte, so the
// layout on disk never depends on how the compiler lays out a struct.

#include <cstddef>
#include <cstdint>
#include <string>

// The whole file; false when it cannot be opened (missing, or not a plain
// file).
bool readSaveFile(const char* name, std::string& bytes);

// Replaces the file with the bytes. They are written beside it under
// name + ".tmp" first and then renamed over it, so a write that fails or is
// cut short leaves the last good file in place. False when the file cannot
// be written.
bool replaceSaveFile(const char* name, const std::string& bytes);

// Writes a copy of the file's bytes beside it as name + ".bad", replacing an
// older copy; the file itself stays where it is.
bool copySaveFileAside(const char* name, const std::string& bytes);

// Fields read in order from the bytes of a file. A field that the bytes do
// not hold in full reads as 0 (a name as empty), and so does every field
// after it.
class GSaveReader {
 public:
  // The bytes are read where they are: they must outlive the reader.
  explicit GSaveReader(const std::string& bytes) : m_strBytes(bytes) {}
  explicit GSaveReader(std::string&&) = delete;

  std::int32_t readInt32();
  std::int64_t readInt64();
  // A zero-ended name in a field of fieldSize bytes; at most fieldSize - 1
  // bytes of it count, whether or not the zero is there.
  std::string readName(std::size_t fieldSize);

 private:
  // The next size bytes, or none when the file ends before them.
  const unsigned char* take(std::size_t size);

  const std::string& m_strBytes;
  std::size_t m_nPos = 0;
};

// Fields appended in order.
class GSaveWriter {
 public:
  void writeInt32(std::int32_t value);
  void writeInt64(std::int64_t value);
  // The name's bytes (at most fieldSize - 1 of them) and zeros to the end of
  // the field.
  void writeName(const std::string& name, std::size_t fieldSize);

  const std::string& bytes() const { return m_strBytes; }

 private:
  void writeLittleEndian(std::uint64_t value, int size);

  std::string m_strBytes;
};
