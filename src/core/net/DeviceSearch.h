#pragma once

#include <array>
#include <string>
#include <vector>

#include "SearchReply.h"
#include "config/SessionState.h"
#include "transport/Clock.h"
#include "transport/Sockets.h"

namespace tarvex::net {

struct SearchColumn {
  const char* heading;
  int width;
};
inline constexpr std::array<SearchColumn, 6> kSearchColumns{{{"序号", 43},
                                                             {"型号", 85},
                                                             {"IP地址", 125},
                                                             {"MAC地址", 155},
                                                             {"固件版本", 75},
                                                             {"远程配置", 105}}};

// Local address of the search socket for a destination: a loopback
// destination can only answer over loopback, so the socket binds there;
// this keeps searches on different loopback addresses apart. Otherwise any.
std::string searchLocalAddress(const std::string& destination);

// The "搜索设备" dialog without its window: a state machine the caller drives
// with tick() every kSearchTickMs while timerRunning().
class DeviceSearch {
 public:
  DeviceSearch(DatagramSocket& socket, SessionState& session);
  ~DeviceSearch();
  DeviceSearch(const DeviceSearch&) = delete;
  DeviceSearch& operator=(const DeviceSearch&) = delete;

  // Opens in the mode chosen by GatewaySelection.DirectAddress; direct mode
  // asks and lists at once.
  void open();
  void tick();
  // "刷新"
  void refresh();
  // A click on list row `index` (negative: below the last row).
  void clickRow(int index);

  SearchMode mode() const { return mode_; }
  bool timerRunning() const { return timerRunning_; }
  const std::string& statusText() const { return status_; }
  int progress() const { return progress_; }
  bool refreshEnabled() const { return refreshEnabled_; }
  bool loginEnabled() const { return loginEnabled_; }
  int selectedIndex() const { return selected_; }
  const std::vector<DiscoveredDevice>& devices() const { return devices_; }

 private:
  void openBroadcast();
  void openDirect();
  void finish();
  void closeSocket();

  DatagramSocket& socket_;
  SessionState& session_;
  SearchMode mode_ = SearchMode::Broadcast;
  std::string destination_;
  bool socketOpen_ = false;
  int ticks_ = 0;
  int selected_ = -1;
  bool timerRunning_ = false;
  std::string status_;
  int progress_ = 0;
  bool refreshEnabled_ = false;
  bool loginEnabled_ = false;
  std::vector<DiscoveredDevice> devices_;
};

// Opens the search and drives its timer until it is done.
void runSearch(DeviceSearch& search, Clock& clock);

}  // namespace tarvex::net
