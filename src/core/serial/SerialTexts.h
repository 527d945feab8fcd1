#pragma once

#include <string>

#include "config/GatewayKind.h"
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

// The kind behind a type code, for the line under TypeMismatch; a gateway may
// report any byte, so codes outside 1..8 are named as unknown.
inline std::string gatewayKindText(int typeCode) {
  const GatewayKind kind = GatewayKind::fromTypeCode(typeCode);
  std::string name = "未知类型";
  if (GatewayKind::isValidDeviceType(kind.deviceType())) {
    if (kind.isDeviceNet()) name = "DeviceNet网关";
    else if (kind.isFourSubnet()) name = "四子网网关";
    else if (kind.isEthernet()) name = "以太网网关";
    else name = "Profibus网关";
    name += " (DeviceType " + std::to_string(kind.deviceType()) + ")";
  }
  return "类型码" + std::to_string(typeCode) + " " + name;
}

// Shown under TypeMismatch, which itself stays as the dialog always showed it.
inline std::string typeMismatchDetail(int fileTypeCode, int reportedTypeCode) {
  return "配置文件: " + gatewayKindText(fileTypeCode) + "; 网关: " + gatewayKindText(reportedTypeCode);
}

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
