/*
 * Converts between byte strings and integer lists or spaced hex text, so tests can write expected
 * frames and print what was sent.
 */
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

// Bytes from a hex text such as "03 00 03".
inline std::string bytesOf(const std::string& hex) {
  std::string out;
  // Reads two hex digits at a time and skips spaces; a lone final digit is dropped, e.g. "03 0E 1"
  // gives 0x03, 0x0E.
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Spaced upper-case hex, the form bytesOf reads: 0x03, 0x3E gives "03 3E".
inline std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace tarvex::test
