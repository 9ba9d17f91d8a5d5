#pragma once
// What makes two picture loads the same picture: the same file on disk,
// unchanged, read with the same colour key. The game keeps a handle of its
// own for every frame of every image-set line, and many lines name the same
// files; the back ends let such handles share one loaded picture, so memory
// follows the distinct files and not the lines.

#include <sys/stat.h>

#include <compare>
#include <cstdint>
#include <string>

namespace platformcommon {

struct PictureIdentity {
  // The file itself, whichever path or working folder names it: a data
  // folder of links and a relative path that means another file after a
  // change of folder both come out right.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  // A file written anew between two loads is a new picture.
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint32_t colorKey = 0;  // 0xRRGGBB

  auto operator<=>(const PictureIdentity&) const = default;
};

// The identity of the file of that stat.
inline PictureIdentity identifyPicture(const struct stat& st, std::uint32_t colorKey) {
  PictureIdentity out;
  out.device = static_cast<std::uint64_t>(st.st_dev);
  out.inode = static_cast<std::uint64_t>(st.st_ino);
  out.size = static_cast<std::int64_t>(st.st_size);
  out.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  out.colorKey = colorKey & 0xFFFFFFu;
  return out;
}

// False when the file cannot be looked at; such a load is never shared.
inline bool identifyPicture(const std::string& hostPath, std::uint32_t colorKey, PictureIdentity& out) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  out = identifyPicture(st, colorKey);
  return true;
}

}  // namespace platformcommon
