/*
 * Fixed strings of the debug monitor: the first four are error messages passed to the prompter,
 * and the rest are window captions and the save file's extension.
 */
#pragma once

// Texts and captions the debug monitor shows, byte for byte.
namespace tarvex::debug::texts {

inline constexpr const char* PortOpenFailed = "打开串口失败!";
inline constexpr const char* PortReadFailed = "读串口失败!";
inline constexpr const char* BadRecord = "收到的数据格式不正确!";
// Shown by parseMemoryWrite for a malformed address or data text.
inline constexpr const char* BadInput = "输入数据的格式不正确!";

inline constexpr const char* Title = "调试";
inline constexpr const char* AddressLabel = "内存映射地址:";
inline constexpr const char* DataLabel = "数据:";
inline constexpr const char* Send = "发送";
inline constexpr const char* Exit = "退出";
inline constexpr const char* SaveButton = "保存内容";
inline constexpr const char* PauseButton = "暂停显示";
inline constexpr const char* SaveExtension = "txt";

}  // namespace tarvex::debug::texts
