#include "MemoryWrite.h"

#include <algorithm>

#include "DebugTexts.h"

namespace tarvex {
namespace {

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool onlyHexAndSpace(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == ' '; });
}

// A space (the only other character left by the checks) counts as 0.
int digit(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

MemoryWriteInput refused(const char* message) { return {std::nullopt, message}; }

}  // namespace

MemoryWriteInput parseMemoryWrite(std::string addressText, std::string dataText) {
  addressText = lowerAscii(std::move(addressText));
  dataText = lowerAscii(std::move(dataText));
  if (addressText.empty() || dataText.empty()) return refused("请填写完整!");
  if (!onlyHexAndSpace(addressText) || !onlyHexAndSpace(dataText))
    return refused("输入了非法数据,请输入正确的16进制格式的数据");
  for (size_t i = 2; i < dataText.size(); i += 3)
    if (dataText[i] != ' ') return refused(debug::texts::BadInput);
  const size_t count = (dataText.size() + 1) / 3;
  // A lone digit is no byte: there would be nothing to write.
  if (addressText.size() != 4 || count == 0) return refused(debug::texts::BadInput);
  int address = 0;
  for (char c : addressText) address = address * 16 + digit(c);
  // The whole write must stay inside the output area, not only its first byte.
  if (address < kWritableFirst || address + static_cast<int>(count) - 1 > kWritableLast)
    return refused("内存映射地址超出指定范围!");
  MemoryWrite w{static_cast<uint16_t>(address), {}};
  for (size_t i = 0; i < count; ++i)
    w.bytes.push_back(static_cast<char>(digit(dataText[3 * i]) * 16 + digit(dataText[3 * i + 1])));
  return {w, {}};
}

}  // namespace tarvex
