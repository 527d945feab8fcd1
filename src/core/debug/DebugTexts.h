#pragma once

// Texts the debug monitor shows, byte for byte.
namespace tarvex::debug::texts {

inline constexpr const char* PortOpenFailed = "打开串口失败!";
inline constexpr const char* PortReadFailed = "读串口失败!";
inline constexpr const char* BadRecord = "收到的数据格式不正确!";
inline constexpr const char* BadInput = "输入数据的格式不正确!";

}  // namespace tarvex::debug::texts
