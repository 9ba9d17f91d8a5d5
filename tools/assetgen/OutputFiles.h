#pragma once
// Writing generated files: each goes to a temporary name beside its place
// and is renamed over the old file once complete, so an interrupted build
// never leaves half a picture that the next build would take as done.

#include <cstdio>
#include <functional>
#include <string>

#include "Canvas.h"

namespace assetgen {

// Creates the folders, runs the writer on a temporary file and renames it
// into place. False (with a warning) when anything fails.
bool writeFileAtomically(const std::string& hostPath, const std::function<bool(std::FILE*)>& writer);

// The picture in the format its extension names ("png", "jpg"/"jpeg",
// "bmp", compared without case). False with a warning for another format
// or a failed write.
bool writePicture(const std::string& hostPath, const std::string& extension, const Canvas& canvas);

bool isPictureExtension(const std::string& extension);

}  // namespace assetgen
