/*
 * Fixed UI strings for the main window: title parts, file-dialog filters, status-bar indicators,
 * the save-before-continuing prompt, and the help and about texts.
 */
#pragma once

// Texts of the main frame, byte for byte.
namespace tarvex::app::texts {

inline constexpr const char* StartTitle = "网关配置软件ZQ-406";
inline constexpr const char* AppName = "Tarvex";
inline constexpr const char* TitleSeparator = " - ";

inline constexpr const char* ChgFilter = "Config File(*.chg)";
inline constexpr const char* AllFilesFilter = "所有文件 (*.*)";
// The extension carries no leading dot.
inline constexpr const char* ChgExtension = "chg";

inline constexpr const char* Ready = "就绪";
inline constexpr const char* CapsLock = "大写";
inline constexpr const char* NumLock = "数字";
inline constexpr const char* ScrollLock = "滚动";
inline constexpr const char* DockTitle = "MY Control";

inline constexpr const char* SavePromptTitle = "保存配置";
inline constexpr const char* SavePromptText = "配置已改变，继续前是否保存到磁盘?";
// The ampersand marks the mnemonic letter of each button.
inline constexpr const char* SavePromptYes = "是(&Y)";
inline constexpr const char* SavePromptNo = "否(&N)";
inline constexpr const char* SavePromptCancel = "取消";

// Our own texts for what the original leaves to the platform.
inline constexpr const char* NotAvailableYet = "此功能尚未提供。";
inline constexpr const char* ManualFile = "软件说明书.html";
inline constexpr const char* ManualFilePreferred = "软件说明书.chm";
// %1 marks where the file name or the version number is put in.
inline constexpr const char* ManualNotOpened = "无法打开说明书 %1。";
inline constexpr const char* AboutTitle = "关于 网关配置软件ZQ-406";
inline constexpr const char* AboutProgram = "网关配置软件ZQ-406 (Tarvex)";
inline constexpr const char* AboutVersion = "版本 %1";
inline constexpr const char* AboutManualLink = "软件说明书";

}  // namespace tarvex::app::texts
