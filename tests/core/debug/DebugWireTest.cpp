/*
 * Checks the datagrams the Ethernet monitor sends and that parseDebugDatagram reads them back and
 * refuses malformed ones. It also checks the serial write command and the reader that splits a
 * serial byte stream into requests.
 */
#include <gtest/gtest.h>

#include "DebugFakes.h"
#include "debug/DebugWire.h"

namespace tarvex {
namespace {

using test::bytes;

// Every datagram starts with an 8-byte header whose last byte counts the bytes after it. The
// acknowledgement carries 4 bytes and start and stop carry 8 with their repeated marker bytes. A
// write carries 8: four bytes ending in 1, the address high byte first, then the data.
TEST(DebugWire, MonitorDatagramsAndTheirReading) {
  struct Case {
    const char* name;
    std::string wire;
    std::string expected;
    DebugRequest::Kind kind;
    int address;
    std::string written;
  };
  const Case cases[] = {
      {"start", debugStartDatagram(), bytes({0, 0, 0, 0x0E, 0, 0, 0, 8, 0xEA, 0xEA, 0xEA, 0xEA, 0, 0, 0, 0}),
       DebugRequest::Start, 0, {}},
      {"stop", debugStopDatagram(), bytes({0, 0, 0, 0x0E, 0, 0, 0, 8, 0xF0, 0xF0, 0xF0, 0xF0, 0, 0, 0, 0}),
       DebugRequest::Stop, 0, {}},
      {"acknowledge", debugAckDatagram(), bytes({0, 0, 0, 0x10, 0, 0, 0, 4, 0, 0, 0, 0}), DebugRequest::Ack, 0, {}},
      {"write", debugWriteDatagram(0x4000, bytes({0x0A, 0x0B})),
       bytes({0, 0, 0, 0x10, 0, 0, 0, 8, 0, 0, 0, 1, 0x40, 0x00, 0x0A, 0x0B}), DebugRequest::Write, 0x4000,
       bytes({0x0A, 0x0B})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.wire, c.expected);
    const auto request = parseDebugDatagram(c.wire);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, c.kind);
    EXPECT_EQ(request->address, c.address);
    EXPECT_EQ(request->bytes, c.written);
  }
}

// Refused are datagrams whose length byte disagrees with their size, those without the start or
// stop marker, a write that stops before its address, and another command value.
TEST(DebugWire, GatewayIgnoresMalformedDatagrams) {
  const std::string malformed[] = {
      "",
      bytes({0, 0, 0, 0x10, 0, 0, 0, 4, 0, 0}),                           // body shorter than its length
      bytes({0, 0, 0, 0x10, 0, 0, 0, 0xFF, 0, 0, 0, 0}),                  // length past the datagram
      bytes({0, 0, 0, 0x0E, 0, 0, 0, 8, 1, 2, 3, 4, 0, 0, 0, 0}),         // no marker
      bytes({0, 0, 0, 0x10, 0, 0, 0, 5, 0, 0, 0, 1, 0x40}),               // write without its address
      bytes({0, 0, 0, 0x03, 0, 0, 0, 4, 0, 0, 0, 0}),                     // another command
  };
  for (const std::string& d : malformed) EXPECT_FALSE(parseDebugDatagram(d)) << d.size();
}

TEST(DebugWire, SerialWriteCommandAndGatewayReader) {
  // The serial write command is 1, address high, address low, count, then the data: 0x406F with
  // 0x55 becomes 1, 0x40, 0x6F, 1, 0x55.
  EXPECT_EQ(serialDebugWriteCommand(0x406F, bytes({0x55})), bytes({1, 0x40, 0x6F, 1, 0x55}));
  SerialDebugRequestReader reader;
  // An ack, a stray byte, and a write split across reads.
  reader.feed(bytes({0, 7, 1, 0x40}));
  // The 0 is an ack. The 7 after it is skipped, and the 1 starts a write that still lacks its
  // address low byte.
  auto first = reader.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->kind, DebugRequest::Ack);
  EXPECT_FALSE(reader.next());
  // The address low byte 0x02 and count 2 arrive, but only one of the two data bytes.
  reader.feed(bytes({0x02, 2, 0xAA}));
  EXPECT_FALSE(reader.next());
  // 0xBB completes the write at 0x4002, and the 0 after it is one more ack, kept for the next
  // call.
  reader.feed(bytes({0xBB, 0}));
  auto write = reader.next();
  ASSERT_TRUE(write);
  EXPECT_EQ(write->kind, DebugRequest::Write);
  EXPECT_EQ(write->address, 0x4002);
  EXPECT_EQ(write->bytes, bytes({0xAA, 0xBB}));
  auto ack = reader.next();
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->kind, DebugRequest::Ack);
  EXPECT_FALSE(reader.next());
}

}  // namespace
}  // namespace tarvex
