/*
 * Reads and replaces whole files with POSIX calls and reports failures as errno values instead of
 * throwing. replaceFileContents resolves the real target, writes a temporary file in the same
 * directory, gives it the target's permission bits, syncs it and renames it over the target.
 * readFileContents reads in 64 KiB blocks and enforces a size cap.
 */
#include "FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tarvex {
namespace {

std::string directoryOf(const std::string& path) {
  // "a.chg" gives ".", "/a.chg" gives "/", and "/x/y.chg" gives "/x".
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take fewer bytes than asked, so the written prefix is dropped and the loop goes
    // on. EINTR is retried, and any other error returns its errno.
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

int replaceFileContents(const std::string& given, std::string_view bytes) {
  // Saving through a symbolic link updates the file it points to, as writing in place would.
  std::string path = given;
  // realpath fails for a file that does not exist yet; the given path is then used as it is.
  if (char* real = ::realpath(given.c_str(), nullptr)) {
    path = real;
    ::free(real);
  }
  struct stat target {};
  const bool exists = ::stat(path.c_str(), &target) == 0;
  // Anything other than a regular file, such as a directory or a device, is refused with EISDIR.
  if (exists && !S_ISREG(target.st_mode)) return EISDIR;
  // The temporary file sits in the same directory, so rename stays on one filesystem and swaps the
  // name in one step.
  std::string tmp = directoryOf(path) + "/.tarvex-save-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return errno;
  // mkstemp creates the file as 0600. It gets the old file's bits or, for a new file, 0666 minus
  // the umask: 0644 under umask 022.
  mode_t mode = 0;
  if (exists) {
    mode = target.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (!err) err = writeAll(fd, bytes);
  // fsync comes before rename so the bytes are on disk before the name points at them.
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  // On any failure the temporary file is removed and the target is left as it was.
  if (err) ::unlink(tmp.c_str());
  return err;
}

int readFileContents(const std::string& path, size_t maxSize, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  // Devices and pipes are read like files, up to maxSize.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
      (S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) > maxSize)) {
    const int err = S_ISDIR(st.st_mode) ? EACCES : EFBIG;
    ::close(fd);
    return err;
  }
  std::string data;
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
    // The cap also holds while reading, for pipes and devices whose size fstat cannot report.
    if (data.size() + static_cast<size_t>(n) > maxSize) {
      ::close(fd);
      return EFBIG;
    }
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  out = std::move(data);
  return 0;
}

}  // namespace tarvex
