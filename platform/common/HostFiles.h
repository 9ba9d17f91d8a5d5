#pragma once
// A data path's host path together with what the file system says of the
// file. Finding the host path already looks the path up, to see whether it
// stands as written; a caller that needs the file's stat as well (to open
// it, or to tell two pictures apart) takes it from that same look instead of
// asking the disk a second time for every file the game names.

#include <sys/stat.h>

#include <string>

namespace platformcommon {

// host becomes toHostPath(path); true when it names something, whose stat
// is then in st.
bool statHostPath(const char* path, std::string& host, struct stat& st);

}  // namespace platformcommon
