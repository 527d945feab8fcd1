#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// A decimal number as typed: optional sign and digits only, nothing else.
std::optional<long long> plainDecimal(std::string_view text);

// A decimal number that reads back unchanged ("08", "+8", "8a" do not).
std::optional<long long> exactDecimal(std::string_view text);

// Four groups separated by ".", each 1 to 3 digits with a value of at most 255.
bool isDottedAddress(std::string_view text);

// A mapping address as typed: lower-cased, it must be the hexadecimal digits
// of its own value (no prefix, sign, blanks or leading zeros).
std::optional<long long> mapAddressTyped(std::string_view text);

// Lower-case form of an ASCII text.
std::string lowerAscii(std::string_view text);

}  // namespace tarvex
