/*
 * Checks decodeSearchReply, which turns a search reply datagram into a DiscoveredDevice list row
 * or nothing, and encodeSearchReply, which builds such a datagram from fields. The reply helper
 * places each field at a fixed offset in a 68-byte buffer, so each case varies one input. The
 * cases cover serial formatting, broadcast versus direct mode, the model code, the
 * remote-configuration word, and short, long and empty datagrams.
 */
#include <gtest/gtest.h>

#include "TestBytes.h"

#include "net/EthernetFrame.h"
#include "net/SearchReply.h"

using namespace tarvex::net;

namespace {

using tarvex::test::bytes;

// A 68-byte reply with the given fields at their offsets.
std::string reply(uint32_t typeCode, std::string firmware, std::string mac, std::string ip,
                  std::string remote) {
  // Starts from zeros, so any byte not written here decodes as zero. Header word 3 at offset 0 is
  // the only header the decoder accepts.
  std::string r(68, '\0');
  writeU32(r, 0, 3);
  writeU32(r, 8, typeCode);
  r.replace(24, 4, firmware);
  r.replace(28, 6, mac);
  r.replace(36, 4, ip);
  r.replace(64, 4, remote);
  return r;
}

// {0, 2, 0, 0x0A} shows as "2.10". kAllowed is 1 in big-endian order; the little-endian form {1,
// 0, 0, 0} counts as forbidden.
const std::string kFw = bytes({0, 2, 0, 0x0A});
const std::string kMac = bytes({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
const std::string kIp = bytes({192, 168, 0, 110});
const std::string kAllowed = bytes({0, 0, 0, 1});

struct RowCase {
  const char* name;
  std::string datagram;
  SearchMode mode;
  int serial;
  // std::nullopt means the decoder ignores the datagram and produces no row.
  std::optional<DiscoveredDevice> expected;
};

class SearchReplyRows : public testing::TestWithParam<RowCase> {};

TEST_P(SearchReplyRows, DecodesTheListRow) {
  const RowCase& c = GetParam();
  EXPECT_EQ(decodeSearchReply(c.datagram, c.mode, c.serial), c.expected);
}

// The remote-configuration text is derived from the same flag, so both always agree.
DiscoveredDevice row(std::string serial, std::string model, std::string ip, std::string mac,
                     std::string fw, bool allowed) {
  return {serial, model, ip, mac, fw, allowed ? "允许远程配置" : "禁止远程配置", allowed};
}

// Broadcast mode pads the serial to two characters: serial 1 gives " 1" and serial 12 gives "12".
const DiscoveredDevice kWorked =
    row(" 1", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", true);

// Direct mode shows serial "1" even when given 7, and reports RVK-718 for type code 1, while
// broadcast maps 30719 to the unsupported model. Broadcast ignores datagrams under 16 bytes, but
// at 16 bytes or on a 4-byte direct reply it decodes, with the missing fields zero. Bytes past 68
// are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchReplyRows,
    testing::Values(
        RowCase{"worked_values", reply(30718, kFw, kMac, kIp, kAllowed), SearchMode::Broadcast, 1, kWorked},
        RowCase{"second_row_keeps_leading_blank", reply(30718, kFw, kMac, kIp, kAllowed),
                SearchMode::Broadcast, 2,
                row(" 2", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", true)},
        RowCase{"two_digit_serial", reply(30718, kFw, kMac, kIp, kAllowed), SearchMode::Broadcast, 12,
                row("12", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", true)},
        RowCase{"other_type_code", reply(30719, kFw, kMac, kIp, kAllowed), SearchMode::Broadcast, 1,
                row(" 1", "不支持设备", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", true)},
        RowCase{"switch_zero_forbids", reply(30718, kFw, kMac, kIp, bytes({0, 0, 0, 0})),
                SearchMode::Broadcast, 1,
                row(" 1", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", false)},
        RowCase{"switch_little_endian_one_forbids", reply(30718, kFw, kMac, kIp, bytes({1, 0, 0, 0})),
                SearchMode::Broadcast, 1,
                row(" 1", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", false)},
        RowCase{"direct_mode_always_supported", reply(1, kFw, kMac, kIp, kAllowed), SearchMode::Direct, 7,
                row("1", "RVK-718", "192.168.0.110", "00-1a-2b-3c-4d-5e", "2.10", true)},
        RowCase{"wrong_header_ignored", bytes({0, 0, 0, 4}) + std::string(64, '\0'),
                SearchMode::Broadcast, 1, std::nullopt},
        RowCase{"broadcast_15_bytes_ignored", reply(30718, kFw, kMac, kIp, kAllowed).substr(0, 15),
                SearchMode::Broadcast, 1, std::nullopt},
        RowCase{"direct_short_reads_zero", bytes({0, 0, 0, 3}), SearchMode::Direct, 1,
                row("1", "RVK-718", "0.0.0.0", "00-00-00-00-00-00", "0.0", false)},
        RowCase{"broadcast_16_bytes_reads_zero_beyond", reply(30718, kFw, kMac, kIp, kAllowed).substr(0, 16),
                SearchMode::Broadcast, 1,
                row(" 1", "RVK-718", "0.0.0.0", "00-00-00-00-00-00", "0.0", false)},
        RowCase{"longer_than_68_read_as_first_68",
                reply(30718, kFw, kMac, kIp, kAllowed) + std::string(200, '\xFF'), SearchMode::Broadcast,
                1, kWorked},
        RowCase{"empty_direct_has_no_header", std::string(), SearchMode::Direct, 1, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Round trip: the encoded datagram must equal the helper's layout plus the length word, and must
// decode to the same row.
TEST(SearchReply, EncodesWhatTheDecoderReads) {
  SearchReplyFields f;
  f.modelCode = 30718;
  f.firmwareMajor = 2;
  f.firmwareMinor = 10;
  f.mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  f.ipAddress = {192, 168, 0, 110};
  f.remoteConfigAllowed = true;
  std::string expected = reply(30718, kFw, kMac, kIp, kAllowed);
  writeU32(expected, 4, 60);  // the body length follows the command
  const std::string encoded = encodeSearchReply(f);
  EXPECT_EQ(encoded, expected);
  EXPECT_EQ(decodeSearchReply(encoded, SearchMode::Broadcast, 1), kWorked);

  // Changing both fields at once shows the encoder writes the switch word and the model code where
  // the decoder reads them.
  f.remoteConfigAllowed = false;
  f.modelCode = 30719;
  const auto forbidden = decodeSearchReply(encodeSearchReply(f), SearchMode::Broadcast, 1);
  ASSERT_TRUE(forbidden);
  EXPECT_EQ(forbidden->RemoteConfiguration, "禁止远程配置");
  EXPECT_EQ(forbidden->Model, "不支持设备");
}

}  // namespace
