/*
 * Decodes serial and Ethernet debug records from their wire bytes and checks the rows and save
 * blocks that serialRow and ethernetRow build from them. It also covers every way decoding refuses
 * a record. Records from both encoders must decode back to the same record, and each variant's
 * column headings are fixed.
 */
#include <gtest/gtest.h>

#include "DebugFakes.h"
#include "debug/DebugRecord.h"
#include "debug/DebugRow.h"

namespace tarvex {
namespace {

using test::bytes;
using Columns = std::vector<std::string>;

// Empty columns mean decoding must fail; an empty saved text skips the save-block check.
struct RecordCase {
  const char* name;
  std::string wire;
  Columns columns;  // empty: the record is ignored
  std::string saved;
};

// A datagram with the given length byte and the bytes from offset 8 on.
std::string datagram(int lengthByte, int index, int status, int slave, int startHi, int startLo, std::string data) {
  // After the 8-byte header come a 4-byte index, a 4-byte status, a 2-byte slave and the start
  // address high and low, twelve bytes in all. So the length byte is 12 plus the data length, for
  // example 14 for two data bytes.
  return bytes({0, 0, 0, 0x0E, 0, 0, 0, lengthByte, 0, 0, 0, index, 0, 0, 0, status, 0, slave, startHi, startLo}) + data;
}

// The serial start address is the two header bytes read high first, so 0x01, 0x02 gives 258. Data
// bytes show as lowercase hex, each followed by a space. An exception shows one code with its
// name, and a time-out shows a fixed text in place of data but saves an empty data line.
TEST(DebugRecord, SerialRowsAndSaveBlocks) {
  // Bytes past n are ignored. n of 195 plus the 5 header bytes fills 200 bytes and is accepted,
  // while n of 200 is refused even with 250 bytes present. An exception needs its code byte, and
  // code 0x0B, which has no name of its own, is shown as 01.
  const RecordCase cases[] = {
      {"correct", bytes({0, 5, 0x01, 0x02, 3, 0x0A, 0x0B, 0xFF}), {"响应正确", "5", "258", "0a 0b ff "},
       "状态\t\t响应正确\n从站地址\t5\n起始地址\t258\n数据 / 异常代码\t0a 0b ff \n\n"},
      {"exception 2", bytes({1, 17, 0, 10, 1, 2}), {"响应异常", "17", "10", "02 (不合法数据地址)"},
       "状态\t\t响应异常\n从站地址\t17\n起始地址\t10\n数据 / 异常代码\t02 (不合法数据地址)\n\n"},
      {"exception 8", bytes({1, 1, 0, 0, 1, 8}), {"响应异常", "1", "0", "08 (内存奇偶校验错误)"},
       "状态\t\t响应异常\n从站地址\t1\n起始地址\t0\n数据 / 异常代码\t08 (内存奇偶校验错误)\n\n"},
      {"exception other", bytes({1, 1, 0, 0, 1, 0x0B}), {"响应异常", "1", "0", "01 (不合法功能代码)"},
       "状态\t\t响应异常\n从站地址\t1\n起始地址\t0\n数据 / 异常代码\t01 (不合法功能代码)\n\n"},
      {"error", bytes({2, 255, 0xFF, 0xFF, 2, 0x12, 0x34}), {"响应错误", "255", "65535", "12 34 "},
       "状态\t\t响应错误\n从站地址\t255\n起始地址\t65535\n数据 / 异常代码\t12 34 \n\n"},
      {"time-out", bytes({3, 9, 0, 100, 0}), {"响应超时", "9", "100", "该节点无响应"},
       "状态\t\t响应超时\n从站地址\t9\n起始地址\t100\n数据 / 异常代码\t\n\n"},
      {"correct without data", bytes({0, 2, 0, 1, 0}), {"响应正确", "2", "1", ""},
       "状态\t\t响应正确\n从站地址\t2\n起始地址\t1\n数据 / 异常代码\t\n\n"},
      {"trailing bytes beyond n", bytes({0, 2, 0, 1, 1, 0xAB, 0xCD}), {"响应正确", "2", "1", "ab "},
       "状态\t\t响应正确\n从站地址\t2\n起始地址\t1\n数据 / 异常代码\tab \n\n"},
      {"n fills the buffer", bytes({0, 1, 0, 0, 195}) + std::string(195, '\x11'),
       {"响应正确", "1", "0", [] { std::string s; for (int i = 0; i < 195; ++i) s += "11 "; return s; }()}, {}},
      {"unknown status", bytes({4, 1, 0, 0, 0}), {}, {}},
      {"n runs past the bytes read", bytes({0, 1, 0, 0, 5, 1, 2}), {}, {}},
      {"n runs past the buffer", bytes({0, 1, 0, 0, 200}) + std::string(250, '\x11'), {}, {}},
      {"exception without its code", bytes({1, 1, 0, 0, 0}), {}, {}},
      {"short header", bytes({0, 1, 0}), {}, {}},
      {"nothing", "", {}, {}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = decodeSerialRecord(c.wire);
    if (c.columns.empty()) {
      EXPECT_FALSE(record);
      continue;
    }
    ASSERT_TRUE(record);
    const DebugRow row = serialRow(*record);
    EXPECT_EQ(row.columns(), c.columns);
    if (!c.saved.empty()) {
      EXPECT_EQ(row.saveBlock(), c.saved);
    }
  }
}

// A leading 0xFF decodes as the nothing-to-show status whatever follows it.
TEST(DebugRecord, SerialNothingToShowIsRecognised) {
  for (const std::string& wire : {bytes({0xFF}), bytes({0xFF, 1, 2, 3, 4, 5})}) {
    const auto record = decodeSerialRecord(wire);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, kStatusNothing);
  }
}

// Ethernet rows add the port index, shown one higher. The exception code arrives as four data
// bytes and is shown as a plain number, and a time-out shows only the index and the status.
TEST(DebugRecord, EthernetRowsAndSaveBlocks) {
  // Length byte 255 minus the 12 fixed bytes leaves 243 data bytes, the most a datagram can
  // describe; the 100 bytes after them are not read.
  std::string full(243, '\x22');
  std::string fullText;
  for (int i = 0; i < 243; ++i) fullText += "22 ";
  // A length below 12, data or an exception code past the datagram's end, an unknown status and
  // status 0xFF are all refused. The short datagram stops inside the start address.
  const RecordCase cases[] = {
      {"correct", datagram(14, 0, 0, 7, 0x40, 0x00, bytes({1, 2})), {"1", "响应正确", "7", "16384", "01 02 "},
       "串口索引\t1\n状态\t\t响应正确\n从站地址\t7\n起始地址\t16384\n数据 / 异常代码\t01 02 \n\n"},
      {"exception as a number", datagram(16, 3, 1, 2, 0, 5, bytes({0, 0, 0, 4})), {"4", "响应异常", "2", "5", "4"},
       "串口索引\t4\n状态\t\t响应异常\n从站地址\t2\n起始地址\t5\n数据 / 异常代码\t4\n\n"},
      {"error", datagram(13, 1, 2, 3, 0, 0, bytes({0xEE})), {"2", "响应错误", "3", "0", "ee "},
       "串口索引\t2\n状态\t\t响应错误\n从站地址\t3\n起始地址\t0\n数据 / 异常代码\tee \n\n"},
      {"time-out shows index and status", datagram(12, 1, 3, 3, 0, 9, ""), {"2", "响应超时", "", "", ""},
       "串口索引\t\n状态\t\t响应超时\n从站地址\t\n起始地址\t\n数据 / 异常代码\t\n\n"},
      {"longest data, rest of a big datagram unread", datagram(255, 0, 0, 1, 0, 1, full + std::string(100, 'x')),
       {"1", "响应正确", "1", "1", fullText}, {}},
      {"length byte below 12", datagram(11, 0, 0, 1, 0, 0, ""), {}, {}},
      {"data past the datagram", datagram(17, 0, 0, 1, 0, 0, bytes({1, 2, 3})), {}, {}},
      {"exception code past the datagram", datagram(12, 0, 1, 1, 0, 0, ""), {}, {}},
      {"unknown status", datagram(12, 0, 4, 1, 0, 0, ""), {}, {}},
      {"status FF", datagram(12, 0, 0xFF, 1, 0, 0, ""), {}, {}},
      {"short datagram", bytes({0, 0, 0, 0x0E, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}), {}, {}},
      {"nothing", "", {}, {}},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = decodeEthernetRecord(c.wire);
    if (c.columns.empty()) {
      EXPECT_FALSE(record);
      continue;
    }
    ASSERT_TRUE(record);
    const DebugRow row = ethernetRow(*record);
    EXPECT_EQ(row.columns(), c.columns);
    if (!c.saved.empty()) {
      EXPECT_EQ(row.saveBlock(), c.saved);
    }
  }
}

// Each record goes through both encoders and back. Serial decoding loses the port index, so 0 is
// expected there. An exception's code comes back as the single data byte on serial, and as four
// bytes ending in the code over Ethernet.
TEST(DebugRecord, GatewayEncodingDecodesToTheSameRecord) {
  // Fields are port index, status, slave, start address, exception code and data; status 1 is an
  // exception.
  const DebugRecord records[] = {
      {0, 0, 1, 0, 0, bytes({0x0A, 0x0B})},
      {2, 1, 17, 40000, 6, {}},
      {3, 2, 247, 65535, 0, bytes({0xFF, 0x00, 0x7F})},
      {1, 3, 9, 100, 0, {}},
  };
  for (const DebugRecord& r : records) {
    DebugRecord expected = r;
    if (r.status == kStatusException) expected.data = bytes({r.exceptionCode});
    auto serial = decodeSerialRecord(encodeSerialRecord(r));
    ASSERT_TRUE(serial);
    expected.portIndex = 0;
    EXPECT_EQ(*serial, expected);

    expected.portIndex = r.portIndex;
    if (r.status == kStatusException) expected.data = bytes({0, 0, 0, r.exceptionCode});
    auto ethernet = decodeEthernetRecord(encodeEthernetRecord(r));
    ASSERT_TRUE(ethernet);
    EXPECT_EQ(*ethernet, expected);
  }
}

// Headings follow each variant's row order. Ethernet adds the port index column first and gives
// its data column a width of 300.
TEST(DebugRecord, ColumnsOfEachVariant) {
  std::vector<std::string> serial, ethernet;
  for (const DebugColumn& c : debugColumns(DebugVariant::Serial)) serial.push_back(c.heading);
  for (const DebugColumn& c : debugColumns(DebugVariant::Ethernet)) ethernet.push_back(c.heading);
  EXPECT_EQ(serial, (Columns{"状态", "从站地址", "起始地址", "数据 / 异常代码"}));
  EXPECT_EQ(ethernet, (Columns{"串口索引", "状态", "从站地址", "起始地址", "数据 / 异常代码"}));
  EXPECT_EQ(debugColumns(DebugVariant::Ethernet).back().width, 300);
}

}  // namespace
}  // namespace tarvex
