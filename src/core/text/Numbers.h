#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvex {

// C atoi on a user-typed text: optional leading blanks and sign, digits up to
// the first non-digit, 0 when there are none. Values beyond the int range are
// clamped instead of overflowing.
int atoiText(std::string_view text);

// Hexadecimal reading of a user-typed text (strtol base 16): optional leading
// blanks, sign and "0x", hex digits up to the first non-hex character, 0 when
// there are none; clamped like atoiText.
long hexText(std::string_view text);

// True when the text is "-1" or empty: the field is not filled.
bool notFilled(std::string_view text);

std::string decimalText(long long value);
// Lower-case hexadecimal text without prefix ("4a").
std::string hexTextOf(unsigned long value);

// Byte values written as "%02x " each ("d1 e1 "), as the tool shows raw bytes.
std::string hexBytesText(std::string_view bytes);

// Bytes from hex pairs three characters apart ("D1 E1"), at most maxBytes.
// A character that is no hex digit counts as 0.
std::string hexPairBytes(std::string_view text, size_t maxBytes);

}  // namespace tarvex
