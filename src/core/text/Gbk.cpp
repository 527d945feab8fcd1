#include "Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tarvex {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` into `out` up to the first unit the target cannot take (or
  // the source does not contain validly); returns how many bytes were used.
  size_t convertSome(std::string_view in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    for (;;) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, static_cast<size_t>(dst - buf));
      if (r == static_cast<size_t>(-1) && errno == E2BIG) continue;
      if (r != static_cast<size_t>(-1)) {
        dst = buf;
        dstLeft = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
      }
      return in.size() - srcLeft;
    }
  }

  // Converts all of `in`; false, with `out` untouched, when any of it does not convert.
  bool convertWhole(std::string_view in, std::string& out) {
    std::string tmp;
    if (convertSome(in, tmp) != in.size()) return false;
    out = std::move(tmp);
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& gbkDecoder() { thread_local Converter c("UTF-8", "GBK"); return c; }
Converter& gbkEncoder() { thread_local Converter c("GBK", "UTF-8"); return c; }
// Code page 936 also maps its user-defined and private-use double-byte codes,
// which glibc's GBK refuses; GB18030 gives the same two-byte codes.
Converter& gb18030Decoder() { thread_local Converter c("UTF-8", "GB18030"); return c; }
Converter& gb18030Encoder() { thread_local Converter c("GB18030", "UTF-8"); return c; }

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// One character (valid UTF-8) to its code page 936 bytes; false when it has none.
bool encodeChar(std::string_view utf8, std::string& gbk) {
  if (gbkEncoder().convertWhole(utf8, gbk)) return true;
  std::string wide;
  if (!gb18030Encoder().convertWhole(utf8, wide) || wide.size() != 2) return false;
  if (!isLead(static_cast<unsigned char>(wide[0])) || !isTrail(static_cast<unsigned char>(wide[1])))
    return false;
  gbk = std::move(wide);
  return true;
}

// Length of the well-formed UTF-8 sequence at the start of s, 0 if there is none.
size_t utf8SequenceLength(std::string_view s) {
  auto b = static_cast<unsigned char>(s[0]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
  bool ascii = true;
  for (unsigned char ch : gbk) ascii = ascii && ch < 0x80;
  if (ascii) return std::string(gbk);
  std::string out;
  out.reserve(gbk.size() * 2);
  while (!gbk.empty()) {
    gbk.remove_prefix(gbkDecoder().convertSome(gbk, out));
    if (gbk.empty()) break;
    // A lead byte with a trail byte is one character, defined or not.
    if (gbk.size() >= 2 && isLead(static_cast<unsigned char>(gbk[0])) &&
        isTrail(static_cast<unsigned char>(gbk[1]))) {
      std::string utf8, back;
      const std::string_view code = gbk.substr(0, 2);
      // Taken only when it comes back as the same two bytes.
      if (gb18030Decoder().convertWhole(code, utf8) && encodeChar(utf8, back) && back == code)
        out += utf8;
      else
        out += kReplacementUtf8;
      gbk.remove_prefix(2);
    } else {
      out += kReplacementUtf8;
      gbk.remove_prefix(1);
    }
  }
  return out;
}

std::string utf8ToGbk(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char ch : utf8) ascii = ascii && ch < 0x80;
  if (ascii) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    utf8.remove_prefix(gbkEncoder().convertSome(utf8, out));
    if (utf8.empty()) break;
    // One '?' per character that code page 936 lacks, one per damaged byte.
    size_t n = utf8SequenceLength(utf8);
    std::string gbk;
    if (n > 0 && encodeChar(utf8.substr(0, n), gbk))
      out += gbk;
    else
      out += '?';
    utf8.remove_prefix(n > 0 ? n : 1);
  }
  return out;
}

std::string utf16leToUtf8(std::string_view bytes) {
  thread_local Converter conv("UTF-8", "UTF-16LE");
  std::string out;
  out.reserve(bytes.size() * 2);
  while (!bytes.empty()) {
    bytes.remove_prefix(conv.convertSome(bytes, out));
    if (bytes.empty()) break;
    out += kReplacementUtf8;
    bytes.remove_prefix(bytes.size() < 2 ? bytes.size() : 2);
  }
  return out;
}

}  // namespace tarvex
