/*
 * Reads, writes and appends unsigned 16- and 32-bit values, most significant byte first, at a byte
 * offset in a string. Callers keep offset plus width inside the string. The append forms grow the
 * string first and then write into the new tail.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Big-endian numbers in byte strings, as every gateway message carries them.
namespace tarvex {

// Each char is cast to uint8_t before widening, so bytes at 0x80 and above do not sign-extend into
// the upper bits.
inline uint32_t readU32(std::string_view b, size_t o) {
  return uint32_t(uint8_t(b[o])) << 24 | uint32_t(uint8_t(b[o + 1])) << 16 | uint32_t(uint8_t(b[o + 2])) << 8 |
         uint32_t(uint8_t(b[o + 3]));
}

inline uint16_t readU16(std::string_view b, size_t o) {
  return uint16_t(uint16_t(uint8_t(b[o])) << 8 | uint8_t(b[o + 1]));
}

inline void writeU32(std::string& b, size_t o, uint32_t v) {
  b[o] = char(v >> 24);
  b[o + 1] = char(v >> 16);
  b[o + 2] = char(v >> 8);
  b[o + 3] = char(v);
}

inline void writeU16(std::string& b, size_t o, uint16_t v) {
  b[o] = char(v >> 8);
  b[o + 1] = char(v);
}

inline void appendU32(std::string& out, uint32_t v) {
  out.resize(out.size() + 4);
  writeU32(out, out.size() - 4, v);
}

inline void appendU16(std::string& out, uint16_t v) {
  out.resize(out.size() + 2);
  writeU16(out, out.size() - 2, v);
}

}  // namespace tarvex
