/*
 * Checks the fixed command frames and the big-endian field and address helpers that all Ethernet
 * messages are built from.
 */
#include <gtest/gtest.h>

#include "TestBytes.h"

#include "net/EthernetFrame.h"

using namespace tarvex::net;

namespace {

using tarvex::test::bytes;

TEST(EthernetFrame, FixedMessages) {
  EXPECT_EQ(searchRequest(), bytes({0, 0, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(uploadRequest(), bytes({0, 0, 0, 5, 0, 0, 0, 0}));
  // The restart frame is command 0x0A, length 8, then the 8 text bytes.
  EXPECT_EQ(restartCommand(), bytes({0, 0, 0, 0x0A, 0, 0, 0, 8}) + "Velmorak");
}

struct AddressCase {
  std::string text;
  std::array<uint8_t, 4> bytes;
};

TEST(EthernetFrame, DottedAddressToBytes) {
  // Anything other than exactly four dot-separated numbers from 0 to 255 turns into FF FF FF FF.
  const AddressCase cases[] = {
      {"192.168.0.110", {0xC0, 0xA8, 0x00, 0x6E}},
      {"255.255.255.0", {0xFF, 0xFF, 0xFF, 0x00}},
      {"0.0.0.0", {0, 0, 0, 0}},
      {"127.0.0.1", {127, 0, 0, 1}},
      {"", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"256.1.1.1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"1.2.3", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"1.2.3.4.5", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"1.2.3.x", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(ipv4Bytes(c.text), c.bytes) << c.text;
}

TEST(EthernetFrame, LoopbackAddresses) {
  EXPECT_TRUE(isLoopbackAddress("127.0.0.1"));
  EXPECT_TRUE(isLoopbackAddress("127.31.4.200"));
  EXPECT_FALSE(isLoopbackAddress("255.255.255.255"));
  EXPECT_FALSE(isLoopbackAddress("192.168.0.110"));
  // Only a complete four-part address starting with 127 counts as loopback.
  EXPECT_FALSE(isLoopbackAddress("127.0.0"));
}

TEST(EthernetFrame, BigEndianFields) {
  std::string b(8, '\0');
  // 0x000077FE is 30718; each writer stores the value most significant byte first.
  writeU32(b, 0, 0x000077FE);
  writeU16(b, 4, 0x01F0);
  EXPECT_EQ(b.substr(0, 6), bytes({0, 0, 0x77, 0xFE, 0x01, 0xF0}));
  EXPECT_EQ(readU32(b, 0), 30718u);
  EXPECT_EQ(readU16(b, 4), 0x01F0);
  EXPECT_TRUE(startsWithCommand(b, 30718));
  // A buffer shorter than the 4-byte command word never matches, even for command 0.
  EXPECT_FALSE(startsWithCommand(b.substr(0, 3), 0));
}

}  // namespace
