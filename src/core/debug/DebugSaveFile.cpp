/*
 * Owns the monitor's save file: open truncates it, write adds and flushes one block, close
 * releases it and forgets the path.
 */
#include "DebugSaveFile.h"

#include <cerrno>

namespace tarvex {

bool DebugSaveFile::open(const std::string& path, int* error) {
  close();
  // Cleared so that a failed fopen reports its own errno and not an older one.
  errno = 0;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = errno;
    return false;
  }
  path_ = path;
  return true;
}

bool DebugSaveFile::write(const std::string& block) {
  if (!file_) return false;
  return std::fwrite(block.data(), 1, block.size(), file_) == block.size() && std::fflush(file_) == 0;
}

void DebugSaveFile::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
}

}  // namespace tarvex
