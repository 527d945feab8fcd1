#include "ChgDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ChgFormat.h"

namespace tarvex {
namespace {

std::string withPath(std::string pattern, const std::string& path) {
  size_t at = pattern.find("%1");
  if (at != std::string::npos) pattern.replace(at, 2, path);
  return pattern;
}

// Far beyond any configuration (a few kilobytes); a device or endless pipe
// named as the file stops here instead of filling the memory.
constexpr size_t kMaxChgBytes = 64u << 20;

// Reads a whole file, or kMaxChgBytes + 1 bytes of a longer one; returns errno
// on failure, 0 on success.
int slurp(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EACCES;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return e;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > kMaxChgBytes) break;
  }
  ::close(fd);
  return 0;
}

int writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes data to path through a temporary file beside it; returns errno or 0.
int replaceFile(const std::string& given, const std::string& data) {
  // Saving through a symbolic link updates the file it points to, as writing in place would.
  std::string path = given;
  if (char* real = ::realpath(given.c_str(), nullptr)) {
    path = real;
    ::free(real);
  }
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return EACCES;
  std::string tmp = directoryOf(path) + "/.tarvex-save-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return errno;
  // Keep the permissions of the file being replaced; new files get the usual 0666 & ~umask.
  mode_t mode = 0;
  if (::stat(path.c_str(), &target) == 0) {
    mode = target.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  int err = writeAll(fd, data);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err) ::unlink(tmp.c_str());
  return err;
}

}  // namespace

std::string fileErrorMessage(int errorNumber, const std::string& path) {
  const char* pattern = "在对 %1 进行访问时发生了一个不明错误。";
  switch (errorNumber) {
    case ENOENT: pattern = "没有找到 %1。"; break;
    case ENOTDIR: case ENAMETOOLONG: case EINVAL: case ELOOP: pattern = "%1 中包含无效的路径。"; break;
    case EMFILE: case ENFILE: pattern = "无法打开 %1 因为太多文件已被打开。"; break;
    case EACCES: case EPERM: case EROFS: case EISDIR: pattern = "对 %1 的存取被拒绝。"; break;
    case EBADF: pattern = "一个无效的文件柄与 %1 相关联。"; break;
    case ESPIPE: pattern = "对 %1 进行查找失败。"; break;
    case EIO: pattern = "在存取 %1 时一个硬件输入/输出错误被报告。"; break;
    case ETXTBSY: case EBUSY: pattern = "在存取 %1 时发生共享违例。"; break;
    case EDEADLK: case ENOLCK: pattern = "在存取 %1 时发生锁违例。"; break;
    case ENOSPC: case EDQUOT: case EFBIG: pattern = "在存取 %1 时磁盘已满。"; break;
    default: break;
  }
  return withPath(pattern, path);
}

bool openChgFile(const std::string& path, Configuration& cfg, SessionState& state, Prompter& prompter) {
  std::string bytes;
  if (int err = slurp(path, bytes)) {
    prompter.message(fileErrorMessage(err, path));
    return false;
  }
  std::optional<Configuration> read;
  if (bytes.size() <= kMaxChgBytes) read = readChg(bytes);
  if (!read) {
    prompter.message(kUnexpectedFormat);
    return false;
  }
  cfg = std::move(*read);
  state.ConfigLoaded = true;
  return true;
}

bool saveChgFile(const std::string& path, const Configuration& cfg, SessionState& state,
                 Prompter& prompter) {
  if (int err = replaceFile(path, writeChg(cfg))) {
    prompter.message(fileErrorMessage(err, path));
    return false;
  }
  state.ConfigChanged = false;
  return true;
}

std::string documentTitle(const std::string& path) {
  if (path.empty()) return "无标题";
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tarvex
