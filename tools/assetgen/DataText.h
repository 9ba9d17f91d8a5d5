#pragma once
// Reading the game's text data the way the game reads it: lines end only at
// CR LF, comment lines are dropped where the game drops them, "key=value"
// files are split at "=" without trimming. Paths inside the data are written
// the Windows way and relative to the working folder.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Printed on stderr; a generator warning never stops the run.
void warn(const std::string& text);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& hostPath);

// Lines split at CR LF only (a lone CR or LF stays inside its line). With
// skipComments, empty lines and lines starting with '#', '/' or ';' go.
std::vector<std::string> splitDataLines(const std::string& bytes, bool skipComments);

// The pieces of text between delimiters; empty pieces are dropped.
std::vector<std::string> splitPieces(const std::string& text, const std::string& delimiter);

// A setting file's keys: a later line with the same key wins.
std::map<std::string, std::string> parseSettings(const std::string& bytes);

// The chip ids of a block file and the section name (block kind) each is
// defined under, read as the game reads the file: the first ID line of a
// section counts, a later definition of an id replaces an earlier one.
std::map<int, std::string> parseBlockKinds(const std::string& bytes);

// Separators mapped to '/', leaving a 0x5C that is the second byte of a
// double-byte character alone.
std::string mapSeparators(const std::string& dataPath);

// Why a data path may not be used for reading or writing, or empty when it
// is fine: absolute paths and ".." would reach outside the working folder.
std::string unsafePathReason(const std::string& mappedPath);

// The text after the last '.' of the last path component, or empty.
std::string extensionOf(const std::string& dataPath);

// Paths are compared without letter case, because the game finds its files
// regardless of it.
std::string lowerAscii(std::string text);

// Where a data path (relative to the game's working folder) is read from and
// written to on this machine.
class PathMapper {
 public:
  PathMapper(std::string dataDir, std::string outDir);

  // The host file to read, or nothing (with a warning) for a refused path.
  // "data\..." is read from the source data folder; anything else from the
  // output folder, where the game runs.
  std::optional<std::string> inputPath(const std::string& dataPath) const;

  // The host file to write, or nothing (with a warning) for a refused path.
  std::optional<std::string> outputPath(const std::string& dataPath) const;

  // True when the source data folder holds this file already: a picture or
  // sound that someone drew by hand is kept, not painted over.
  bool sourceHas(const std::string& dataPath) const;

 private:
  std::string m_dataDir;
  std::string m_outDir;
};

}  // namespace assetgen
