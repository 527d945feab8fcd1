#pragma once

#include <cstddef>
#include <string>

// Texts the Ethernet dialogs show, byte for byte.
namespace tarvex::net::texts {

inline constexpr const char* SupportedModel = "RVK-718";
inline constexpr const char* UnsupportedModel = "不支持设备";
inline constexpr const char* RemoteAllowed = "允许远程配置";
inline constexpr const char* RemoteForbidden = "禁止远程配置";
inline constexpr const char* Searching = "正在搜索";
inline constexpr const char* SearchDone = "搜索完成";

inline constexpr const char* RemoteConfigForbidden = "远程配置被禁止，请检查本地拨码开关的状态!";
inline constexpr const char* UnsupportedChosen = "您选择的是不支持设备，请重新搜索选择RVK-718设备！";
inline constexpr const char* ConnectFailed = "连接失败,请确认IP地址和端口号是否正确!";

inline constexpr const char* DownloadPrompt = "请点击按钮下载配置";
inline constexpr const char* WriteConfigFailed = "写入配置失败,请确认IP地址和端口号是否正确!";
inline constexpr const char* WriteFailed = "写入失败!";
inline constexpr const char* DownloadDone = "下载完成!";
inline constexpr const char* RestartQuestion =
    "下载的配置参数须在重新启动网关后生效!\n是否要远程执行重新启动网关操作?";

inline constexpr const char* UploadPrompt = "请点击按钮上载配置";
inline constexpr const char* ReadConfigFailed = "读取配置失败,请确认IP地址和端口号是否正确!";
inline constexpr const char* ReadFailed = "读取配置失败!";
inline constexpr const char* UploadDone = "上载完成!";

// An upload reply shorter than the whole message is still decoded, with the
// missing bytes as zero; the user is told, as those values are not the gateway's.
inline std::string shortUploadNote(size_t received, size_t whole) {
  return "网关只回复了" + std::to_string(received) + "字节(完整应为" + std::to_string(whole) +
         "字节)，其余字节按0读取";
}

// Captions of the Ethernet dialogs.
inline constexpr const char* SearchTitle = "搜索设备";
inline constexpr const char* Login = "登陆";
inline constexpr const char* Refresh = "刷新";
inline constexpr const char* Cancel = "取消";
inline constexpr const char* DownloadTitle = "下载配置";
inline constexpr const char* DownloadButton = "下载";
inline constexpr const char* UploadTitle = "上载配置";
inline constexpr const char* UploadButton = "上载";
inline constexpr const char* Exit = "退出";
inline constexpr const char* EthernetTitle = "以太网配置";
inline constexpr const char* UseSearch = "使用搜索功能";
inline constexpr const char* AddressLabel = "要连接的IP地址:";
inline constexpr const char* Ok = "确定";

}  // namespace tarvex::net::texts
