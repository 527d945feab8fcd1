#pragma once

#include <string>
#include <string_view>

namespace tarvex {

// Code page 936 <-> UTF-8 at the file and wire boundaries. Bytes that are not
// valid in the source encoding become U+FFFD (decoding) or '?' (encoding), so a
// damaged text never aborts a read.
std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);
// UTF-16LE code units (the wide text form of old files) to UTF-8.
std::string utf16leToUtf8(std::string_view bytes);

}  // namespace tarvex
