/*
 * Checks parseMemoryWrite, which turns the address and data texts into either a write or a
 * message. The checks run in a fixed order: empty fields, then non-hex characters, then layout,
 * then range. So the first failing check decides the message, as when an empty address comes with
 * non-hex data.
 */
#include <gtest/gtest.h>

#include "DebugFakes.h"
#include "debug/MemoryWrite.h"

namespace tarvex {
namespace {

using test::bytes;

// The address must be exactly four hex digits in either case. The data must be hex pairs separated
// by single spaces, and a short group after at least one complete pair is dropped, so 12 34 5
// gives two bytes. Writes must stay within 0x4000 to 0x406F: 0x406E takes two bytes and 0x406F
// only one. From 0x4060 the 50 blanks make 17 three-character groups, one byte past the end.
TEST(MemoryWrite, ChecksInTheirOrder) {
  struct Case {
    const char* address;
    std::string data;
    const char* message;  // empty: accepted
    int firstAddress;
    std::string written;
  };
  const Case cases[] = {
      {"4000", "0a 0B", "", 0x4000, bytes({0x0A, 0x0B})},
      {"406F", "ff", "", 0x406F, bytes({0xFF})},
      {"406e", "01 02", "", 0x406E, bytes({1, 2})},
      {"4000", "00 0", "", 0x4000, bytes({0})},
      {"4010", "12 34 5", "", 0x4010, bytes({0x12, 0x34})},
      {"4000", "  ", "", 0x4000, bytes({0})},
      {"", "00", "请填写完整!", 0, {}},
      {"4000", "", "请填写完整!", 0, {}},
      {"", "zz", "请填写完整!", 0, {}},
      {"4000", "00-01", "输入了非法数据,请输入正确的16进制格式的数据", 0, {}},
      {"40g0", "00", "输入了非法数据,请输入正确的16进制格式的数据", 0, {}},
      {"4000", "数据", "输入了非法数据,请输入正确的16进制格式的数据", 0, {}},
      {"40000", "0x", "输入了非法数据,请输入正确的16进制格式的数据", 0, {}},
      {"400", "00", "输入数据的格式不正确!", 0, {}},
      {"40000", "00", "输入数据的格式不正确!", 0, {}},
      {"4000", "000 1", "输入数据的格式不正确!", 0, {}},
      {"4000", "0 01", "输入数据的格式不正确!", 0, {}},
      {"4000", "0", "输入数据的格式不正确!", 0, {}},
      {"400", "000", "输入数据的格式不正确!", 0, {}},
      {"4070", "00", "内存映射地址超出指定范围!", 0, {}},
      {"3fff", "00", "内存映射地址超出指定范围!", 0, {}},
      {"0000", "00", "内存映射地址超出指定范围!", 0, {}},
      {"406f", "00 01", "内存映射地址超出指定范围!", 0, {}},
      {"4060", std::string(16 * 3 + 2, ' '), "内存映射地址超出指定范围!", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " / " + c.data);
    const MemoryWriteInput in = parseMemoryWrite(c.address, c.data);
    if (*c.message) {
      EXPECT_FALSE(in.write);
      EXPECT_EQ(in.message, c.message);
    } else {
      ASSERT_TRUE(in.write) << in.message;
      EXPECT_EQ(in.write->address, c.firstAddress);
      EXPECT_EQ(in.write->bytes, c.written);
    }
  }
}

}  // namespace
}  // namespace tarvex
