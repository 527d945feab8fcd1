/*
 * Parses the text forms the property pages accept: signed decimals, exact decimals that read back
 * unchanged, four-group dotted addresses and lower-case hexadecimal map addresses. Each parser
 * walks the characters itself with ASCII tests. The exact forms compare the value, formatted
 * again, with the text the user typed.
 */
#include "TextRules.h"

#include "text/Numbers.h"

namespace tarvex {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }
// More digits than any field needs cannot be a valid value and could overflow.
constexpr size_t kMaxDigits = 12;
}  // namespace

std::optional<long long> plainDecimal(std::string_view t) {
  size_t i = 0;
  bool negative = false;
  // A lone sign leaves no digits and is refused by the next check; "+5" parses here but fails
  // exactDecimal's read-back.
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) negative = t[i++] == '-';
  // At most twelve digits keeps v below 10^12, far from long long overflow.
  if (i == t.size() || t.size() - i > kMaxDigits) return std::nullopt;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (!isDigit(t[i])) return std::nullopt;
    v = v * 10 + (t[i] - '0');
  }
  return negative ? -v : v;
}

std::optional<long long> exactDecimal(std::string_view t) {
  std::optional<long long> v = plainDecimal(t);
  if (!v || decimalText(*v) != t) return std::nullopt;
  return v;
}

bool isDottedAddress(std::string_view t) {
  int groups = 0;
  size_t start = 0;
  while (true) {
    size_t end = t.find('.', start);
    std::string_view g = t.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // An empty group refuses "1..2.3.4" and a trailing dot; more than three digits refuses "0001".
    if (g.empty() || g.size() > 3) return false;
    int v = 0;
    for (char c : g) {
      if (!isDigit(c)) return false;
      v = v * 10 + (c - '0');
    }
    if (v > 255) return false;
    ++groups;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return groups == 4;
}

std::string lowerAscii(std::string_view t) {
  std::string out(t);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<long long> mapAddressTyped(std::string_view text) {
  const std::string t = lowerAscii(text);
  // An empty text and anything over eight hex digits are refused before conversion.
  if (t.empty() || t.size() > 8) return std::nullopt;
  for (char c : t)
    if (!isHex(c)) return std::nullopt;
  const long v = hexText(t);
  // Reading the value back refuses leading zeros; for example, "0400" reads as 0x400, formats as
  // "400", and is refused.
  if (hexTextOf(static_cast<unsigned long>(v)) != t) return std::nullopt;
  return v;
}

}  // namespace tarvex
