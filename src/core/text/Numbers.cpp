/*
 * Parses and formats numbers in user-typed and displayed texts. atoiText and hexText share one
 * parser. It skips blanks and takes a sign, plus an optional 0x in base 16, then reads digits up
 * to the first unusable character and clamps the result to the caller's range. The formatters give
 * decimal, lower-case hex and spaced hex-byte texts, and hexPairBytes reads the spaced form back.
 */
#include "Numbers.h"

#include <climits>
#include <cstdio>

namespace tarvex {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int hexDigitOrZero(char c) {
  const int d = hexDigit(c);
  return d < 0 ? 0 : d;
}

long long parse(std::string_view t, int base, long long lo, long long hi) {
  size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // The prefix is skipped only when a hex digit follows it, so "0x" alone reads the 0 and stops at
  // the x.
  if (base == 16 && i + 2 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X') &&
      hexDigit(t[i + 2]) >= 0)
    i += 2;
  long long v = 0;
  bool overflow = false;
  for (; i < t.size(); ++i) {
    int d = base == 16 ? hexDigit(t[i]) : (t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1);
    if (d < 0 || d >= base) break;
    // On overflow the remaining digits are still consumed, and the result saturates to hi, or to
    // lo when a minus sign was read.
    if (v <= (LLONG_MAX - d) / base) v = v * base + d;
    else overflow = true;
  }
  if (overflow) return negative ? lo : hi;
  if (negative) v = -v;
  // Range clamping: "3000000000" through atoiText gives INT_MAX.
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

int atoiText(std::string_view text) { return static_cast<int>(parse(text, 10, INT_MIN, INT_MAX)); }

long hexText(std::string_view text) { return static_cast<long>(parse(text, 16, LONG_MIN, LONG_MAX)); }

bool notFilled(std::string_view text) { return text.empty() || text == "-1"; }

std::string decimalText(long long value) { return std::to_string(value); }

std::string hexTextOf(unsigned long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lx", value);
  return buf;
}

std::string hexBytesText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  for (unsigned char b : bytes) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02x ", b);
    out += cell;
  }
  return out;
}

std::string hexPairBytes(std::string_view text, size_t maxBytes) {
  std::string bytes;
  // Steps three characters per byte, so "d1 e1 " gives two bytes; a lone trailing character is
  // ignored.
  for (size_t pos = 0; pos + 1 < text.size() && bytes.size() < maxBytes; pos += 3)
    bytes.push_back(static_cast<char>(hexDigitOrZero(text[pos]) * 16 + hexDigitOrZero(text[pos + 1])));
  return bytes;
}

}  // namespace tarvex
