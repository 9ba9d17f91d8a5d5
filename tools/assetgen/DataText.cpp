#include "DataText.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/Platform.h"

namespace assetgen {

namespace {

bool exists(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of dir whose name differs from name only in letter case, or
// name itself when there is none.
std::string foldedEntry(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (const dirent* e = ::readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Joins the components under root, taking for each one that does not exist
// as written an existing entry that differs only in case (as the game does).
std::string resolveUnder(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (const std::string& part : parts) {
    const std::string candidate = path + "/" + part;
    path = exists(candidate) ? candidate : path + "/" + foldedEntry(path, part);
  }
  return path;
}

// The components of a mapped path, without empty and "." ones.
std::vector<std::string> components(const std::string& mapped) {
  std::vector<std::string> parts;
  for (const std::string& piece : split(mapped, "/")) {
    if (piece != ".") parts.push_back(piece);
  }
  return parts;
}

// The same, host-encoded.
std::vector<std::string> hostComponents(const std::string& mapped) { return components(cp932ToUtf8(mapped)); }

bool startsWithDataFolder(const std::vector<std::string>& parts) {
  return parts.size() >= 2 && lowerAscii(parts[0]) == "data";
}

// The library's readers take a path as the data writes it (Shift-JIS,
// backslashes, any letter case) and find the host file themselves, as the
// game does from its working folder. So a file is read from inside the
// folder its path is relative to: the host's own names of the folders
// above never pass through that mapping.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : m_previous(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    m_entered = m_previous >= 0 && ::chdir(folder.c_str()) == 0;
  }
  ~WorkingFolder() {
    if (m_previous < 0) return;
    if (m_entered && ::fchdir(m_previous) != 0) warn("cannot return to the working folder");
    ::close(m_previous);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool entered() const { return m_entered; }

 private:
  int m_previous;
  bool m_entered = false;
};

// What read makes of the file, or nothing when it is not there; the
// library's reader would report a missing file in a message box, while
// the generator leaves the word to its caller.
template <typename Read>
auto readInside(const std::optional<std::pair<std::string, std::string>>& where, Read read)
    -> std::optional<decltype(read(std::string()))> {
  if (!where) return std::nullopt;
  const WorkingFolder folder(where->first);
  if (!folder.entered() || !isRegularFile(toHostPath(where->second.c_str()))) return std::nullopt;
  return read(where->second);
}

}  // namespace

void warn(const std::string& text) { std::fprintf(stderr, "sorven_assetgen: warning: %s\n", text.c_str()); }

std::optional<std::string> readFileBytes(const std::string& hostPath) {
  if (!isRegularFile(hostPath)) return std::nullopt;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<int, std::string> parseBlockKinds(const QZLLineList& lines) {
  std::map<int, std::string> kinds;
  std::string section;  // empty: general section, or the section's ID line was read
  for (const std::string& line : lines) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line == "[GENERAL]" ? std::string() : line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || section.empty() || line.substr(0, eq) != "ID") continue;
    for (const std::string& id : split(line.substr(eq + 1), ",")) kinds[std::atoi(id.c_str())] = section;
    section.clear();
  }
  return kinds;
}

std::string mapSeparators(const std::string& dataPath) {
  std::string mapped;
  mapped.reserve(dataPath.size());
  for (std::size_t i = 0; i < dataPath.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(dataPath[i]);
    if (isSjisLeadByte(c) && i + 1 < dataPath.size()) {
      mapped += dataPath[i];
      mapped += dataPath[++i];
    } else {
      mapped += c == '\\' ? '/' : dataPath[i];
    }
  }
  return mapped;
}

std::string unsafePathReason(const std::string& mappedPath) {
  if (mappedPath.empty()) return "empty path";
  if (mappedPath[0] == '/') return "absolute path";
  if (mappedPath.size() >= 2 && mappedPath[1] == ':') return "path with a drive letter";
  for (const std::string& part : split(mappedPath, "/")) {
    if (part == "..") return "path leaves the working folder";
  }
  return {};
}

std::string extensionOf(const std::string& dataPath) {
  const std::string mapped = mapSeparators(dataPath);
  const std::size_t slash = mapped.rfind('/');
  const std::size_t dot = mapped.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return mapped.substr(dot + 1);
}

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

PathMapper::PathMapper(std::string dataDir, std::string outDir)
    : m_dataDir(std::move(dataDir)), m_outDir(std::move(outDir)) {}

std::optional<std::pair<std::string, std::string>> PathMapper::readFolderOf(const std::string& dataPath) const {
  const std::string mapped = mapSeparators(dataPath);
  const std::string reason = unsafePathReason(mapped);
  if (!reason.empty()) {
    warn("refused to read [" + dataPath + "]: " + reason);
    return std::nullopt;
  }
  // The components stay as the data writes them: the reader maps them.
  std::vector<std::string> parts = components(mapped);
  if (parts.empty()) return std::nullopt;
  std::string folder = m_outDir;
  if (startsWithDataFolder(parts)) {
    if (m_dataDir.empty()) return std::nullopt;
    folder = m_dataDir;
    parts.erase(parts.begin());
  }
  std::string below;
  for (const std::string& part : parts) below += (below.empty() ? "" : "/") + part;
  return std::make_pair(folder, below);
}

std::optional<QZLLineList> PathMapper::readLines(const std::string& dataPath) const {
  return readInside(readFolderOf(dataPath), [](const std::string& path) { return ::readLines(path); });
}

std::optional<QZLSettingMap> PathMapper::readSettings(const std::string& dataPath) const {
  return readInside(readFolderOf(dataPath), [](const std::string& path) {
    QZLSettingMap settings;
    loadSettingFile(settings, path);
    return settings;
  });
}

std::optional<std::string> PathMapper::outputPath(const std::string& dataPath) const {
  const std::string mapped = mapSeparators(dataPath);
  const std::string reason = unsafePathReason(mapped);
  if (!reason.empty()) {
    warn("refused to write [" + dataPath + "]: " + reason);
    return std::nullopt;
  }
  const std::vector<std::string> parts = hostComponents(mapped);
  if (parts.empty()) return std::nullopt;
  return resolveUnder(m_outDir, parts);
}

bool PathMapper::sourceHas(const std::string& dataPath) const {
  const std::string mapped = mapSeparators(dataPath);
  if (!unsafePathReason(mapped).empty()) return false;
  std::vector<std::string> parts = hostComponents(mapped);
  if (m_dataDir.empty() || !startsWithDataFolder(parts)) return false;
  parts.erase(parts.begin());
  return isRegularFile(resolveUnder(m_dataDir, parts));
}

}  // namespace assetgen
