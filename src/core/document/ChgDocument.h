#pragma once

#include <string>

#include "config/Configuration.h"
#include "config/SessionState.h"
#include "prompt/Prompter.h"

namespace tarvex {

// Opening and saving a *.chg file as the File menu does, with the document
// messages ("非预期的文件格式。", "没有找到 %1。" ...) shown through the prompter.

// On success replaces cfg (records, DeviceType, FileVersion, flags) and sets
// ConfigLoaded; on failure shows the message and leaves cfg untouched.
bool openChgFile(const std::string& path, Configuration& cfg, SessionState& state, Prompter& prompter);

// Writes beside the target and renames over it only when everything was
// written, so a failed save never destroys the previous file. Clears
// ConfigChanged on success.
bool saveChgFile(const std::string& path, const Configuration& cfg, SessionState& state,
                 Prompter& prompter);

// The document framework's title: the file's name, "无标题" without a path.
std::string documentTitle(const std::string& path);

// The message for a file-system error number, with the path in place of %1.
std::string fileErrorMessage(int errorNumber, const std::string& path);

inline constexpr const char* kUnexpectedFormat = "非预期的文件格式。";

}  // namespace tarvex
