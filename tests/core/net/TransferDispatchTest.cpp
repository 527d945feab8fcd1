/*
 * Checks routing and the remote-configuration guard. Of device types 0 to 7, only 4 goes over
 * Ethernet. downloadAllowed passes silently by default, but refuses with exactly one message once
 * the gateway forbids remote configuration.
 */
#include <gtest/gtest.h>

#include "RecordingPrompter.h"

#include "net/TransferDispatch.h"

namespace tarvex::net {
namespace {

TEST(TransferDispatch, OnlyTheEthernetGatewayTakesTheNetwork) {
  for (int t = 0; t <= 7; ++t) {
    Configuration cfg;
    cfg.DeviceType = t;
    EXPECT_EQ(transferRoad(cfg), t == 4 ? TransferRoad::Ethernet : TransferRoad::Serial) << t;
  }
}

TEST(TransferDispatch, ForbiddenRemoteConfigurationStopsTheDownload) {
  SessionState state;
  test::RecordingPrompter prompter;
  EXPECT_TRUE(downloadAllowed(state, prompter));
  EXPECT_TRUE(prompter.all.empty());

  state.Gateway.RemoteConfigAllowed = false;
  EXPECT_FALSE(downloadAllowed(state, prompter));
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"远程配置被禁止，请检查本地拨码开关的状态!"});
}

}  // namespace
}  // namespace tarvex::net
