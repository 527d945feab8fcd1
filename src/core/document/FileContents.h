#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

// Far beyond any configuration, JSON form or template we read; a wrong pick
// (a disk image, a device) stops here instead of filling the memory.
inline constexpr size_t kMaxInputFileSize = 64u << 20;

// Writes the bytes to a temporary file beside the path and renames it over the
// path only when all of them are on disk, so a failure never leaves a partial
// file there. Returns 0 or the errno of the failing step.
int replaceFileContents(const std::string& path, std::string_view bytes);

// Reads a whole file of at most maxSize bytes; errno or 0 (EACCES for a
// folder, EFBIG when longer than maxSize, which also stops an endless device).
int readFileContents(const std::string& path, size_t maxSize, std::string& out);

}  // namespace tarvex
