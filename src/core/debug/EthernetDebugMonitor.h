#pragma once

#include <string>

#include "DebugMonitor.h"
#include "transport/Sockets.h"

namespace tarvex {

// The monitor over UDP: records from TargetIp:18802, received on local port 10002.
class EthernetDebugMonitor : public DebugMonitor {
 public:
  // localIp empty binds every address (tests bind one loopback address).
  EthernetDebugMonitor(DatagramSocket& socket, std::string targetIp, Prompter& prompter, DebugMonitorView& view,
                       Clock& clock, std::string localIp = {});
  // Socket failures are silent; false when the socket could not be bound.
  bool open() override;
  void tick() override;
  bool send(const std::string& addressText, const std::string& dataText) override;
  void quit() override;

 private:
  DatagramSocket& socket_;
  std::string targetIp_;
  std::string localIp_;
  bool open_ = false;
};

inline constexpr int kDebugReceiveTimeoutMs = 1000;

}  // namespace tarvex
