#pragma once

#include <initializer_list>
#include <string>

namespace tarvex::test {

// Bytes written as numbers: bytes({0x03, 0x0E, 0x00}).
inline std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace tarvex::test
