/*
 * Gives the command line its stderr versions of the prompter and the progress sink, and three
 * small helpers shared by the subcommands. Each question prints its text and returns the one
 * answer fixed when the prompter was made. Progress keeps a label per step row and prints it only
 * when that row is reported done. The helpers wrap opening a *.chg, checking an output folder, and
 * running conflict detection for its effect on the session state.
 */
#include "CliSupport.h"

#include <filesystem>
#include <iostream>

#include "document/ChgDocument.h"
#include "mapping/ConflictMap.h"

namespace tarvex::cli {

void StderrPrompter::message(const std::string& text) { std::cerr << text << std::endl; }

bool StderrPrompter::askYesNo(const std::string& text) {
  std::cerr << text << std::endl;
  return yes_;
}

bool StderrPrompter::askOkCancel(const std::string& text) {
  std::cerr << text << std::endl;
  return yes_;
}

void StderrProgress::statusLine(int, const std::string& text) {
  if (!text.empty()) std::cerr << text << std::endl;
}

void StderrProgress::rowLabel(int row, const std::string& text) {
  // Rows outside 0..7 are ignored, which keeps every index inside the eight entries of labels_.
  if (row >= 0 && row < 8) labels_[row] = text;
}

void StderrProgress::rowDone(int row) {
  // A done row that never got a label prints nothing, so steps without a caption leave no empty
  // line.
  if (row >= 0 && row < 8 && !labels_[row].empty()) std::cerr << labels_[row] << std::endl;
}

bool loadChg(const std::string& path, Configuration& cfg, SessionState& state, Prompter& prompter) {
  return openChgFile(path, cfg, state, prompter);
}

bool outputFolderExists(const std::string& path, Prompter& prompter) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent and means the current folder, so it passes; the
  // error_code overload makes an unreadable path count as missing instead of throwing.
  if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
  prompter.message("文件夹不存在: " + folder.string());
  return false;
}

// Building the ConflictMap is the whole job: the object is dropped at once, and only what it wrote
// into state is kept.
void detectConflicts(const Configuration& cfg, SessionState& state) { ConflictMap opened(cfg, state); }

}  // namespace tarvex::cli
