/*
 * Carries out the File menu's open and save of a *.chg file. Opening reads the bytes through
 * readFileContents and readChg into the configuration, and saving passes writeChg's output to
 * replaceFileContents. Any error number becomes a message with the path from fileErrorMessage,
 * shown by the prompter, and session flags change only on success.
 */
#include "ChgDocument.h"

#include <cerrno>

#include "ChgFormat.h"
#include "FileContents.h"

namespace tarvex {
namespace {

std::string withPath(std::string pattern, const std::string& path) {
  // Only the first %1 is replaced; a pattern without one comes back unchanged.
  size_t at = pattern.find("%1");
  if (at != std::string::npos) pattern.replace(at, 2, path);
  return pattern;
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
  if (int err = readFileContents(path, kMaxInputFileSize, bytes)) {
    // EFBIG from the read, which is given kMaxInputFileSize as its limit, is shown as the format
    // message instead of the disk-full text fileErrorMessage maps it to.
    prompter.message(err == EFBIG ? kUnexpectedFormat : fileErrorMessage(err, path));
    return false;
  }
  std::optional<Configuration> read = readChg(bytes);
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
  if (int err = replaceFileContents(path, writeChg(cfg))) {
    prompter.message(fileErrorMessage(err, path));
    return false;
  }
  state.ConfigChanged = false;
  return true;
}

std::string documentTitle(const std::string& path) {
  if (path.empty()) return "无标题";
  // Only '/' separates directories: "dir/a.chg" gives "a.chg", and a path with no slash is
  // returned whole.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tarvex
