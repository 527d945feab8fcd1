/*
 * Builds editor texts: undo step names, the recent-file list and its menu labels, and problem
 * locations. It also maps a field or difference to the page that shows it. Each function works
 * only on its arguments and keeps no state.
 */
#include "EditorTexts.h"

#include <algorithm>
#include <cerrno>
#include <regex>

#include "document/ChgDocument.h"

namespace tarvex::editor {

std::string commandStepName(const std::string& caption) {
  // Strips "(&X)" mnemonic groups, bare ampersands, "..." and "…"; for example, "比较配置…" becomes
  // "比较配置".
  static const std::regex decoration(R"(\(&.\)|&|\.\.\.|…)");
  return std::regex_replace(caption, decoration, "");
}

std::string gridStepName(const std::string& rowCaption) { return "修改 " + rowCaption; }

std::vector<std::string> pushRecentFile(std::vector<std::string> list, const std::string& path) {
  // Removing the path first keeps it listed once: saving b with [a, b, c] gives [b, a, c].
  list.erase(std::remove(list.begin(), list.end(), path), list.end());
  list.insert(list.begin(), path);
  // The list is cut back to kRecentFileCount, dropping the oldest entry.
  if (list.size() > static_cast<size_t>(kRecentFileCount)) list.resize(kRecentFileCount);
  return list;
}

std::string recentFileMenuText(int index, const std::string& path) {
  // index is 0-based, so entry 0 is shown as "&1 …".
  return "&" + std::to_string(index + 1) + " " + path;
}

std::string recentFileMissing(const std::string& path) {
  return fileErrorMessage(ENOENT, path) + "\n已从最近打开的文件列表中移除。";
}

std::string problemPlace(const ProblemLocation& where, const std::string& rowCaption) {
  const PageTarget& t = where.target;
  std::string place;
  switch (t.kind) {
    case PageKind::Fieldbus: place = "现场总线"; break;
    case PageKind::Subnet: place = "子网" + std::to_string(t.subnet); break;
    case PageKind::Node: place = "子网" + std::to_string(t.subnet) + " 节点" + std::to_string(t.node); break;
    case PageKind::Command: place = "子网" + std::to_string(t.subnet) + " 命令" + std::to_string(t.command); break;
    case PageKind::None: break;
  }
  // The space is added only after a place, so a kind of None yields the row caption alone.
  if (!rowCaption.empty()) place += (place.empty() ? "" : " ") + rowCaption;
  return place;
}

PageTarget pageOf(const Configuration& cfg, const FieldRef& f) {
  switch (f.record) {
    case RecordKind::Fieldbus: return {PageKind::Fieldbus, 0, 0, 0};
    case RecordKind::Subnet: return {PageKind::Subnet, f.subnet, 0, 0};
    case RecordKind::Node:
      // A node past NodeCount has no page of its own (as for an entry only the other configuration
      // has), so its subnet page is used instead.
      if (f.node > cfg.subnet(f.subnet).NodeCount) return {PageKind::Subnet, f.subnet, 0, 0};
      return {PageKind::Node, f.subnet, f.node, 0};
    case RecordKind::Command: {
      const CONFIG& s = cfg.subnet(f.subnet);
      if (f.command > s.CommandCount) return {PageKind::Subnet, f.subnet, 0, 0};
      // A command's page also carries its node number, read from the command.
      return {PageKind::Command, f.subnet, s.Commands[static_cast<size_t>(f.command - 1)].NodeNumber, f.command};
    }
    case RecordKind::None: break;
  }
  // RecordKind::None, used for the top-level values, maps to a default PageTarget.
  return {};
}

}  // namespace tarvex::editor
