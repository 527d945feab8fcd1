#pragma once

#include <string>

namespace tarvex {

// A gateway kind without a template for subnet 1's protocol: nothing is written.
inline constexpr const char* kNothingToExport = "子网1为自定义协议，没有可输出的文档";

// The workbook was written but this desktop has no program that opens it.
inline std::string exportNotOpened(const std::string& path) {
  return "文档已保存到 " + path + "，但本机没有可以打开它的电子表格程序。";
}

}  // namespace tarvex
