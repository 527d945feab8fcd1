#include "Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tarvex {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; an invalid or truncated input unit of `unitSize` bytes is
  // skipped and `replacement` emitted instead.
  std::string run(std::string_view in, std::string_view replacement, size_t unitSize) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip one unit of the input.
        size_t skip = srcLeft < unitSize ? srcLeft : unitSize;
        src += skip;
        srcLeft -= skip;
        out.append(replacement);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  for (unsigned char ch : gbk)
    if (ch >= 0x80) {
      thread_local Converter conv("UTF-8", "CP936");
      return conv.run(gbk, "\xEF\xBF\xBD", 1);
    }
  return std::string(gbk);
}

std::string utf8ToGbk(std::string_view utf8) {
  for (unsigned char ch : utf8)
    if (ch >= 0x80) {
      thread_local Converter conv("CP936", "UTF-8");
      return conv.run(utf8, "?", 1);
    }
  return std::string(utf8);
}

std::string utf16leToUtf8(std::string_view bytes) {
  thread_local Converter conv("UTF-8", "UTF-16LE");
  return conv.run(bytes, "\xEF\xBF\xBD", 2);
}

}  // namespace tarvex
