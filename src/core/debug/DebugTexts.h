#pragma once

// Captions of the "调试" dialog, byte for byte.
namespace tarvex::debug_texts {

inline constexpr const char* Title = "调试";
inline constexpr const char* AddressLabel = "内存映射地址:";
inline constexpr const char* DataLabel = "数据:";
inline constexpr const char* Send = "发送";
inline constexpr const char* Exit = "退出";
inline constexpr const char* SaveButton = "保存内容";
inline constexpr const char* PauseButton = "暂停显示";
inline constexpr const char* SaveExtension = "txt";

}  // namespace tarvex::debug_texts
