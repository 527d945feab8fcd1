#include <gtest/gtest.h>

#include <string>

#include "text/Gbk.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
  const std::string gbk = utf8ToGbk("关闭");
  EXPECT_EQ(gbk, "\xB9\xD8\xB1\xD5");
  EXPECT_EQ(gbkToUtf8(gbk), "关闭");
  EXPECT_EQ(utf8ToGbk("节点-5"), "\xBD\xDA\xB5\xE3-5");  // lead byte of 节 is 0xBD
  EXPECT_EQ(gbkToUtf8("RTU"), "RTU");
  EXPECT_EQ(gbkToUtf8("\x80"), "€");
  EXPECT_EQ(utf8ToGbk("€"), "\x80");
  // Every double-byte code, user-defined and private-use ones included, comes
  // back unchanged between ASCII letters; only A2E3 has no character of its own.
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F || (lead == 0xA2 && trail == 0xE3)) continue;
      const std::string in{'a', static_cast<char>(lead), static_cast<char>(trail), 'b'};
      const std::string utf8 = gbkToUtf8(in);
      ASSERT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << std::hex << lead << " " << trail;
      ASSERT_EQ(utf8ToGbk(utf8), in) << std::hex << lead << " " << trail;
    }
}

TEST(Gbk, DamagedBytesDoNotStopTheConversion) {
  EXPECT_EQ(gbkToUtf8("A\xFF" "B"), "A\xEF\xBF\xBD" "B");
  EXPECT_EQ(gbkToUtf8("A\xB9"), "A\xEF\xBF\xBD");  // truncated pair
  EXPECT_EQ(utf8ToGbk("A\xC0" "B"), "A?B");
  // An undefined code swallows its trail byte, never the letter after it.
  EXPECT_EQ(gbkToUtf8("\xA2\xE3" "A"), "\xEF\xBF\xBD" "A");
  // A character without a code is one '?', whatever its UTF-8 length.
  EXPECT_EQ(utf8ToGbk("A😀中"), "A?\xD6\xD0");
  EXPECT_EQ(utf16leToUtf8(std::string("\x3B\x60\xBF\x7E", 4)), "总线");
}

TEST(Numbers, ReadUserTypedTexts) {
  struct Case { const char* text; int dec; long hex; };
  const Case cases[] = {
      {"", 0, 0}, {"-1", -1, -1}, {"  42abc", 42, 0x42abc}, {"+7", 7, 7}, {"abc", 0, 0xabc},
      {"4000", 4000, 0x4000}, {"0x10", 0, 0x10}, {"99999999999999999999", 2147483647, 0x7fffffffffffffff},
      {"-99999999999999999999", -2147483647 - 1, -0x7fffffffffffffff - 1}, {"1F", 1, 0x1f}, {"中", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(atoiText(c.text), c.dec) << c.text;
    EXPECT_EQ(hexText(c.text), c.hex) << c.text;
  }
  EXPECT_TRUE(notFilled("-1"));
  EXPECT_TRUE(notFilled(""));
  EXPECT_FALSE(notFilled("0"));
  EXPECT_EQ(hexTextOf(0x4a), "4a");
}

TEST(Numbers, HexPairsBothWays) {
  struct Case { const char* text; size_t most; std::string bytes; };
  const Case cases[] = {
      {"D1 e1 0A", 8, std::string("\xd1\xe1\x0a", 3)},
      {"g1 1", 8, std::string("\x01", 1)},  // a non-digit counts as 0; a lone digit is no pair
      {"01 02 03", 2, std::string("\x01\x02", 2)},
      {"", 8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(hexPairBytes(c.text, c.most), c.bytes) << c.text;
  EXPECT_EQ(hexBytesText(std::string("\xd1\x00\x0b", 3)), "d1 00 0b ");
  EXPECT_EQ(hexBytesText(""), "");
}

}  // namespace
}  // namespace tarvex
