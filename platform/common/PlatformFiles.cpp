// The file layer shared by both back ends: data paths written the Windows
// way, and the line reader that every data file goes through.
#include "platform/Platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <mutex>
#include <strings.h>
#include <vector>

#include "HostFiles.h"

namespace {

bool hostPathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Backslashes become '/', but a 0x5C that is the trail byte of a
// double-byte character belongs to that character.
std::string mapSeparators(const char* path) {
  std::string sjis;
  for (const char* p = path; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (isSjisLeadByte(c) && p[1] != '\0') {
      sjis += *p;
      sjis += *++p;
    } else if (c == '\\') {
      sjis += '/';
    } else {
      sjis += *p;
    }
  }
  return sjis;
}

class DirectoryCache {
 public:
  // The entry of dir whose name equals name when letter case is ignored.
  std::string findFolded(const std::string& dir, const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Keyed by the absolute folder: the working directory can change.
    std::string key = dir;
    if (key.empty() || key[0] != '/') {
      char cwd[4096];
      key = std::string(::getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".") + "/" + dir;
    }
    auto it = m_listings.find(key);
    if (it == m_listings.end()) {
      it = m_listings.emplace(key, list(dir)).first;
    }
    for (const std::string& entry : it->second) {
      if (strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    }
    // The folder may have gained files since it was listed.
    it->second = list(dir);
    for (const std::string& entry : it->second) {
      if (strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    }
    return {};
  }

 private:
  static std::vector<std::string> list(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
  }

  std::mutex m_mutex;
  std::map<std::string, std::vector<std::string>> m_listings;
};

DirectoryCache& directoryCache() {
  static DirectoryCache cache;
  return cache;
}

// Walks a path that does not exist as written a component at a time and,
// where a component does not exist as written, takes the entry that differs
// only in letter case.
std::string resolveCaseOfMissing(const std::string& path) {
  if (path.empty()) return path;
  std::string resolved;
  std::size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(pos, slash - pos);
    if (!part.empty() && part != "." && part != "..") {
      const std::string dir = resolved.empty() ? "." : resolved;
      std::string candidate = resolved + part;
      if (!hostPathExists(candidate)) {
        const std::string folded = directoryCache().findFolded(dir, part);
        if (!folded.empty()) candidate = resolved + folded;
      }
      resolved = candidate;
    } else {
      resolved += part;
    }
    if (slash < path.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

// Data files are small: a stream holds the whole file and a read position.
struct ReadStream {
  std::vector<unsigned char> bytes;
  std::size_t pos = 0;
};

// The open streams. Built on first use: the game's hub reads data files
// from its constructor, before ordinary globals of this file may exist.
struct StreamTable {
  std::mutex mutex;
  std::map<int, ReadStream> streams;
  int next = 1;
};

StreamTable& streamTable() {
  static StreamTable table;
  return table;
}


}  // namespace

bool platformcommon::statHostPath(const char* path, std::string& host, struct stat& st) {
  host.clear();
  if (path == nullptr) return false;
  host = cp932ToUtf8(mapSeparators(path));
  if (host.empty()) return false;
  if (::stat(host.c_str(), &st) == 0) return true;
  host = resolveCaseOfMissing(host);
  return ::stat(host.c_str(), &st) == 0;
}

std::string toHostPath(const char* path) {
  std::string host;
  struct stat st;
  platformcommon::statHostPath(path, host, st);
  return host;
}

DXStreamHandle openReadStream(const char* path) {
  std::string host;
  struct stat st;
  // A folder opens on Linux but holds no lines; Windows refuses it, and the
  // readers then report the path instead of reading nothing in silence.
  if (!platformcommon::statHostPath(path, host, st) || !S_ISREG(st.st_mode)) return 0;
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // The whole file at once, in as few reads as its size allows.
  ReadStream stream;
  stream.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == stream.bytes.size()) stream.bytes.resize(stream.bytes.size() * 2);
    const ssize_t n = ::read(fd, stream.bytes.data() + filled, stream.bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  stream.bytes.resize(filled);
  StreamTable& t = streamTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Handles are never 0 (the failed open) and never one still in use, even
  // after the counter has gone round in a very long run.
  const auto following = [](int h) { return h == INT_MAX ? 1 : h + 1; };
  while (t.streams.count(t.next) != 0) t.next = following(t.next);
  const int handle = t.next;
  t.next = following(handle);
  t.streams.emplace(handle, std::move(stream));
  return handle;
}

int isStreamAtEnd(DXStreamHandle handle) {
  StreamTable& t = streamTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.streams.find(handle);
  if (it == t.streams.end()) return 1;
  return it->second.pos >= it->second.bytes.size() ? 1 : 0;
}

int readStreamLine(char* buffer, int bufferSize, DXStreamHandle handle) {
  StreamTable& t = streamTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.streams.find(handle);
  // One byte holds only the terminating zero: no line could ever advance.
  if (it == t.streams.end() || buffer == nullptr || bufferSize < 2) return -1;
  const std::vector<unsigned char>& bytes = it->second.bytes;
  std::size_t& pos = it->second.pos;
  const int capacity = bufferSize - 1;
  int stored = 0;
  while (pos < bytes.size()) {
    const unsigned char c = bytes[pos];
    if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
      pos += 2;  // the line end, dropped
      break;
    }
    const bool pair = isSjisLeadByte(c) && pos + 1 < bytes.size() && isSjisTrailByte(bytes[pos + 1]);
    const int width = pair ? 2 : 1;
    // A full piece ends here; a character that would not fit whole starts
    // the next piece instead, so the buffer never tears a character.
    if (stored + width > capacity) {
      if (stored == 0 && capacity >= 1) {  // too small for a whole character
        buffer[stored++] = static_cast<char>(c);
        ++pos;
      }
      break;
    }
    buffer[stored++] = static_cast<char>(c);
    if (pair) buffer[stored++] = static_cast<char>(bytes[pos + 1]);
    pos += width;
  }
  buffer[stored] = '\0';
  return stored;
}

int closeReadStream(DXStreamHandle handle) {
  StreamTable& t = streamTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.streams.erase(handle) == 1 ? 0 : -1;
}

bool isStreamLfOnly(DXStreamHandle handle) {
  StreamTable& t = streamTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.streams.find(handle);
  if (it == t.streams.end()) return false;
  const std::vector<unsigned char>& bytes = it->second.bytes;
  bool bareLf = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i > 0 && bytes[i - 1] == '\r') return false;
    bareLf = true;
  }
  return bareLf;
}

bool PathFileExistsA(const char* path) {
  std::string host;
  struct stat st;
  return platformcommon::statHostPath(path, host, st);
}
