#pragma once
// Reading the game's text data the way the game reads it: the library's own
// readers (lines end only at CR LF, comment lines dropped where the game
// drops them, "key=value" files split at "=" without trimming), run on paths
// written the Windows way and relative to the working folder.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qzllib/QZLSettingFile.h"
#include "qzllib/QZLText.h"

namespace assetgen {

// Printed on stderr; a generator warning never stops the run.
void warn(const std::string& text);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFileBytes(const std::string& hostPath);

// The chip ids of a block file (its lines without comments) and the section
// name (block kind) each is defined under, read as the game reads the file:
// the first ID line of a section counts, a later definition of an id
// replaces an earlier one.
std::map<int, std::string> parseBlockKinds(const QZLLineList& lines);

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

  // The lines of a data file without its comment lines, or nothing when
  // the file is not there (a refused path with a warning). "data\..." is
  // read from the source data folder; anything else from the output
  // folder, where the game runs.
  std::optional<QZLLineList> readLines(const std::string& dataPath) const;
  // The keys of a setting file, read from where readLines reads.
  std::optional<QZLSettingMap> readSettings(const std::string& dataPath) const;

  // The host file to write, or nothing (with a warning) for a refused path.
  std::optional<std::string> outputPath(const std::string& dataPath) const;

  // True when the source data folder holds this file already: a picture or
  // sound that someone drew by hand is kept, not painted over.
  bool sourceHas(const std::string& dataPath) const;

 private:
  // The folder that a data path is relative to, and the path below it as
  // the data writes it; nothing for a refused path.
  std::optional<std::pair<std::string, std::string>> readFolderOf(const std::string& dataPath) const;

  std::string m_dataDir;
  std::string m_outDir;
};

}  // namespace assetgen
