#pragma once

#include <cstdio>
#include <string>

namespace tarvex {

// The monitor's text file: one block per record, UTF-8, flushed after each
// block so that a stopped program loses nothing.
class DebugSaveFile {
 public:
  DebugSaveFile() = default;
  DebugSaveFile(const DebugSaveFile&) = delete;
  DebugSaveFile& operator=(const DebugSaveFile&) = delete;
  ~DebugSaveFile() { close(); }

  // Creates or truncates the file; on failure the errno of the attempt.
  bool open(const std::string& path, int* error = nullptr);
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  bool write(const std::string& block);
  void close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace tarvex
