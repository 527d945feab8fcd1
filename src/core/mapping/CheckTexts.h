#pragma once

// Texts of the download checks, shared by the checks themselves, the problem
// list and the check report.
namespace tarvex {

inline constexpr const char* kDownloadIncomplete = "信息配置未完成，请继续完成配置后再下载!";
inline constexpr const char* kDeviceNetBytesTooMany =
    "TX-14、TX-140 输入字节+输出字节不能大于240字节，请选择合适的输入/输出组合";
inline constexpr const char* kProfibusBytesDiffer = "Profibus输入输出字节数必须一致!";
inline constexpr const char* kMapConflict = "内存映射有冲突!";
inline constexpr const char* kNodeAddressEmpty = "节点地址不能为空!";
inline constexpr const char* kInputMapOutOfRange = " 中输入命令的映射地址超出范围!";
inline constexpr const char* kOutputMapOutOfRange = " 中输出命令的映射地址超出范围!";

}  // namespace tarvex
