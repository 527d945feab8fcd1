#pragma once

// Captions of the serial "下载配置" and "上载配置" dialogs.
namespace tarvex::serial::texts {

inline constexpr const char* DownloadTitle = "下载配置";
inline constexpr const char* UploadTitle = "上载配置";
inline constexpr const char* DownloadButton = "下载";
inline constexpr const char* UploadButton = "上载";
inline constexpr const char* LeaveButton = "退出";

}  // namespace tarvex::serial::texts
