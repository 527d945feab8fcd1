#pragma once

#include <string>
#include <vector>

#include "mapping/ProblemList.h"
#include "pages/FieldRef.h"

namespace tarvex::editor {

// Undo history.
inline constexpr const char* kUndo = "撤销";
inline constexpr const char* kRedo = "重做";
// The name of an edit step from a command's caption or tool tip: "增加节点(&N)" -> "增加节点".
std::string commandStepName(const std::string& caption);
// A change made elsewhere (a dialog) that no command named.
inline constexpr const char* kOtherChange = "修改配置";
// A grid commit: "修改 响应等待时间".
std::string gridStepName(const std::string& rowCaption);

// Recent files of the File menu.
inline constexpr int kRecentFileCount = 4;
// The list after opening or saving `path`: it moves to the front, at most four kept.
std::vector<std::string> pushRecentFile(std::vector<std::string> list, const std::string& path);
// "&1 D:/配置/泵房.chg": numbered from 1, the number is the Alt key.
std::string recentFileMenuText(int index, const std::string& path);
// The file is gone: the open message, then that it left the list.
std::string recentFileMissing(const std::string& path);

// Comparing the configuration with a file.
inline constexpr const char* kCompareCommand = "比较配置…";
inline constexpr const char* kCompareTitle = "比较配置";
inline constexpr const char* kCompareSame = "两个配置相同。";
inline constexpr const char* kCompareColumns[] = {"位置", "当前配置", "文件"};

// The problem dock.
inline constexpr const char* kProblemsTitle = "问题";
inline constexpr const char* kProblemColumns[] = {"问题", "位置"};
// "FIELDBUS", "子网2", "子网2 节点1", "子网2 命令3", with the field's row caption when known.
std::string problemPlace(const ProblemLocation& where, const std::string& rowCaption);

// The page a difference or field belongs to (commands: their node's page number too).
PageTarget pageOf(const Configuration& cfg, const FieldRef& field);

}  // namespace tarvex::editor
