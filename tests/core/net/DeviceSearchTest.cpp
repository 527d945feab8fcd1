/*
 * Drives DeviceSearch against a fake datagram socket and fake clock, checking the requests it
 * sends, how replies become device rows, and the row, status, progress and button states. In
 * broadcast mode the search repeats the request on each tick until a tick gets answers or five
 * requests have gone out. In direct mode it sends one request to the typed address and finishes at
 * once. Row clicks write the chosen gateway into the shared SessionState.
 */
#include <gtest/gtest.h>

#include "FakeSockets.h"
#include "net/DeviceSearch.h"
#include "net/EthernetFrame.h"

using namespace tarvex;
using namespace tarvex::net;
using tarvex::test::FakeClock;
using tarvex::test::FakeDatagramSocket;

namespace {

// A 68-byte search answer: reply command 3, a device type code at offset 8, address
// 127.0.0.lastOctet in bytes 36 to 39, and a remote-configuration word at 64. With the defaults
// the row gets the supported model name and remote configuration allowed.
std::string reply(int lastOctet, uint32_t typeCode = 30718, uint32_t remote = 1) {
  std::string r(68, '\0');
  writeU32(r, 0, 3);
  writeU32(r, 8, typeCode);
  r[36] = 127;
  r[39] = char(lastOctet);
  writeU32(r, 64, remote);
  return r;
}

struct SearchFixture : testing::Test {
  SessionState session;
  FakeDatagramSocket socket;
  FakeClock clock;
  // A loopback broadcast address makes the socket bind to that address, which the first test
  // checks.
  SearchFixture() { session.BroadcastAddress = "127.0.9.1"; }
};

TEST_F(SearchFixture, NoAnswerSendsFiveRequestsThenEnds) {
  DeviceSearch search(socket, session);
  search.open();
  EXPECT_EQ(search.statusText(), "正在搜索");
  EXPECT_FALSE(search.refreshEnabled());
  // Five requests to port 18801 are sent, each the plain search request. Progress ends at 100 and
  // the clock records six sleeps.
  runSearch(search, clock);
  EXPECT_EQ(socket.sent.size(), 5u);
  for (const auto& s : socket.sent) {
    EXPECT_EQ(s.ip, "127.0.9.1");
    EXPECT_EQ(s.port, 18801);
    EXPECT_EQ(s.data, searchRequest());
  }
  EXPECT_EQ(search.progress(), 100);
  EXPECT_EQ(search.statusText(), "搜索完成");
  EXPECT_TRUE(search.devices().empty());
  EXPECT_TRUE(search.refreshEnabled());
  EXPECT_FALSE(search.loginEnabled());
  EXPECT_TRUE(socket.broadcast);
  EXPECT_EQ(socket.boundIp, "127.0.9.1");  // a loopback destination binds there
  EXPECT_EQ(socket.boundPort, 10002);
  EXPECT_EQ(clock.slept.size(), 6u);
}

TEST_F(SearchFixture, TwoAnswersInOneTickAreRowsOneAndTwo) {
  // Each inner list is what the socket gives back on one tick, here empty twice. On the third tick
  // two valid answers arrive, with a 15-byte fragment between them that yields no row.
  socket.answers = {{}, {}, {reply(2), std::string(15, '\0'), reply(3, 12345)}};
  DeviceSearch search(socket, session);
  runSearch(search, clock);
  // The search stops after the tick that produced answers, so only three requests go out.
  EXPECT_EQ(socket.sent.size(), 3u);
  ASSERT_EQ(search.devices().size(), 2u);
  // Serial numbers are row numbers with a leading space in broadcast mode. Type code 12345 gives
  // "不支持设备".
  EXPECT_EQ(search.devices()[0].SerialNumber, " 1");
  EXPECT_EQ(search.devices()[0].IpAddress, "127.0.0.2");
  EXPECT_EQ(search.devices()[1].SerialNumber, " 2");
  EXPECT_EQ(search.devices()[1].Model, "不支持设备");
  EXPECT_EQ(search.progress(), 100);
  EXPECT_EQ(search.statusText(), "搜索完成");
  EXPECT_FALSE(search.loginEnabled());
  // Every receive waits 350 ms.
  for (int t : socket.timeouts) EXPECT_EQ(t, 350);
}

TEST_F(SearchFixture, SameGatewayTwiceGivesTwoRows) {
  // Replies from the same address are not merged; each one adds a row.
  socket.answers = {{reply(2), reply(2)}};
  DeviceSearch search(socket, session);
  runSearch(search, clock);
  EXPECT_EQ(search.devices().size(), 2u);
}

TEST_F(SearchFixture, ClickUpdatesGatewaySelection) {
  socket.answers = {{reply(2), reply(3, 1, 0)}};
  DeviceSearch search(socket, session);
  runSearch(search, clock);
  struct Click {
    int index;
    int selected;
    std::string ip, model;
    bool remote;
  };
  // Each step checks the selection left after the click. Indexes outside 0 to rows-1 change
  // nothing, and a remote word of 0 clears RemoteConfigAllowed.
  const Click clicks[] = {
      {-1, -1, "", "", true},  // below the last row: nothing changes
      {1, 1, "127.0.0.3", "不支持设备", false},
      {0, 0, "127.0.0.2", "RVK-718", true},
      {5, 0, "127.0.0.2", "RVK-718", true},  // beyond the rows: nothing changes
  };
  for (const auto& c : clicks) {
    search.clickRow(c.index);
    EXPECT_EQ(search.selectedIndex(), c.selected) << c.index;
    EXPECT_EQ(session.Gateway.TargetIp, c.ip) << c.index;
    EXPECT_EQ(session.Gateway.SelectedModel, c.model) << c.index;
    EXPECT_EQ(session.Gateway.RemoteConfigAllowed, c.remote) << c.index;
    EXPECT_EQ(search.loginEnabled(), c.selected >= 0) << c.index;
  }
}

TEST_F(SearchFixture, RefreshSearchesAgainOnTheSameSocket) {
  socket.answers = {{reply(2)}, {reply(4)}};
  DeviceSearch search(socket, session);
  runSearch(search, clock);
  search.clickRow(0);
  // Refresh clears rows and selection and restarts progress, and the following ticks reuse the
  // same, still open socket.
  search.refresh();
  EXPECT_TRUE(search.devices().empty());
  EXPECT_EQ(search.selectedIndex(), -1);
  EXPECT_FALSE(search.loginEnabled());
  EXPECT_FALSE(search.refreshEnabled());
  EXPECT_EQ(search.statusText(), "正在搜索");
  EXPECT_EQ(search.progress(), 0);
  while (search.timerRunning()) search.tick();
  ASSERT_EQ(search.devices().size(), 1u);
  EXPECT_EQ(search.devices()[0].IpAddress, "127.0.0.4");
  EXPECT_FALSE(socket.closed);
}

TEST_F(SearchFixture, BindFailureEndsEmptyWithoutMessage) {
  // A bind failure sends nothing and still ends in the finished state with no error text.
  socket.bindOk = false;
  socket.answers = {{reply(2)}};
  DeviceSearch search(socket, session);
  runSearch(search, clock);
  EXPECT_TRUE(socket.sent.empty());
  EXPECT_TRUE(search.devices().empty());
  EXPECT_EQ(search.statusText(), "搜索完成");
}

TEST_F(SearchFixture, RealBroadcastAddressBindsAnyInterface) {
  session.BroadcastAddress = "255.255.255.255";
  socket.sendOk = false;  // nothing leaves this test
  DeviceSearch search(socket, session);
  search.open();
  EXPECT_EQ(socket.boundIp, "");
}

struct DirectCase {
  const char* name;
  std::vector<std::string> answer;
  size_t rows;
};

TEST_F(SearchFixture, DirectModeAsksOnce) {
  // A typed address with no answer, or with an all-zero 68-byte answer lacking the reply header,
  // still finishes with zero rows.
  const DirectCase cases[] = {
      {"answer", {reply(7, 999, 0)}, 1},
      {"no_answer", {}, 0},
      {"wrong_header", {std::string(68, '\0')}, 0},
  };
  for (const auto& c : cases) {
    FakeDatagramSocket s;
    s.answers = {c.answer};
    session.Gateway.DirectAddress = true;
    session.Gateway.TargetIp = "127.0.9.7";
    DeviceSearch search(s, session);
    search.open();
    EXPECT_FALSE(search.timerRunning()) << c.name;
    ASSERT_EQ(s.sent.size(), 1u) << c.name;
    EXPECT_EQ(s.sent[0].ip, "127.0.9.7") << c.name;
    // Direct mode makes one receive with a 1000 ms timeout instead of the 350 ms broadcast wait.
    EXPECT_EQ(s.timeouts, std::vector<int>{1000}) << c.name;
    EXPECT_EQ(search.statusText(), "搜索完成") << c.name;
    EXPECT_EQ(search.progress(), 100) << c.name;
    EXPECT_TRUE(search.refreshEnabled()) << c.name;
    ASSERT_EQ(search.devices().size(), c.rows) << c.name;
    if (c.rows) {
      // In direct mode the serial number has no leading space, and a remote word of 0 reads
      // "禁止远程配置".
      EXPECT_EQ(search.devices()[0].SerialNumber, "1");
      EXPECT_EQ(search.devices()[0].Model, "RVK-718");
      EXPECT_EQ(search.devices()[0].RemoteConfiguration, "禁止远程配置");
    }
    // Refresh in direct mode keeps the rows and does not ask again.
    search.refresh();  // direct mode: no new request, same rows
    EXPECT_EQ(s.sent.size(), 1u) << c.name;
    EXPECT_EQ(search.devices().size(), c.rows) << c.name;
  }
}

}  // namespace
