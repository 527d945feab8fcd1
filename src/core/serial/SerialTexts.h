#pragma once

#include <string>

#include "transport/SerialPort.h"

// Texts the serial dialogs show, byte for byte.
namespace tarvex::serial::texts {

inline constexpr const char* PleaseWait = "请等待...";
inline constexpr const char* TypeMismatch = "设备类型不匹配!";
inline constexpr const char* TypeTimeout = "读网关设备类型超时，请检查串口设置等";
inline constexpr const char* SubnetParamsTimeout = "Modbus配置参数超时";
inline constexpr const char* AddCommandTimeout = "添加Modbus命令超时";
inline constexpr const char* InputClearTimeout = "下载配置参数超时";
inline constexpr const char* InputClearFailed = "下载配置参数出错";
inline constexpr const char* ProfibusRow = "Profibus参数配置";
inline constexpr const char* Download = "下载";
inline constexpr const char* Upload = "上载";
inline constexpr const char* DownloadDone = "下载完成!";
inline constexpr const char* UploadDone = "上载完成!";

inline constexpr const char* CannotReadPortSettings = "读取串口参数出错";
inline constexpr const char* CannotApplyPortSettings = "串口设置出错";

// Why a port did not open; cannotOpen is the caller's own text for a port
// that could not be opened at all.
inline std::string openFailureText(SerialOpenFailure failure, const std::string& cannotOpen) {
  switch (failure) {
    case SerialOpenFailure::CannotReadSettings: return CannotReadPortSettings;
    case SerialOpenFailure::CannotApplySettings: return CannotApplyPortSettings;
    case SerialOpenFailure::CannotOpen: break;
  }
  return cannotOpen;
}

}  // namespace tarvex::serial::texts
