/*
 * Runs gateway discovery over a datagram socket. It either broadcasts a search request on each
 * timer tick or asks one configured address once. open picks the mode from the session. Broadcast
 * mode then needs tick to be called repeatedly, which runSearch does, sleeping kSearchTickMs
 * between ticks, until a device answers or the tick limit passes. The class keeps status text,
 * progress and the refresh and login flags; clickRow copies the chosen device into the session's
 * gateway settings.
 */
#include "DeviceSearch.h"

#include <algorithm>

#include "EthernetFrame.h"
#include "NetTexts.h"

namespace tarvex::net {
namespace {

// Ticks 1 to 5 send a request and the sixth ends the search; steps of 20 bring the progress to 100
// in five ticks.
constexpr int kTickLimit = 5;
constexpr int kProgressStep = 20;
// A sender that never stops must not keep one tick receiving forever.
constexpr int kMaxDatagramsPerTick = 256;

}  // namespace

std::string searchLocalAddress(const std::string& destination) {
  // Only a loopback destination is bound as the local address; otherwise an empty string is passed
  // to bind.
  return isLoopbackAddress(destination) ? destination : std::string();
}

DeviceSearch::DeviceSearch(DatagramSocket& socket, SessionState& session)
    : socket_(socket), session_(session) {}

DeviceSearch::~DeviceSearch() { closeSocket(); }

// Can be called more than once; the socket is closed only while the flag is set.
void DeviceSearch::closeSocket() {
  if (socketOpen_) socket_.close();
  socketOpen_ = false;
}

void DeviceSearch::open() {
  // open must come before tick, and the mode stays fixed until the next open.
  mode_ = session_.Gateway.DirectAddress ? SearchMode::Direct : SearchMode::Broadcast;
  if (mode_ == SearchMode::Broadcast) openBroadcast();
  else openDirect();
}

void DeviceSearch::openBroadcast() {
  destination_ = session_.BroadcastAddress;
  socket_.setBroadcast(true);
  // If bind fails the socket is closed, but the timer still starts; ticks then only advance the
  // progress until the limit.
  socketOpen_ = socket_.bind(searchLocalAddress(destination_), kSearchLocalPort);
  if (!socketOpen_) socket_.close();
  status_ = texts::Searching;
  progress_ = 0;
  refreshEnabled_ = false;
  loginEnabled_ = false;
  timerRunning_ = true;
}

void DeviceSearch::openDirect() {
  destination_ = session_.Gateway.TargetIp;
  // Both bind and send must succeed; then one reply is awaited for up to kExchangeTimeoutMs.
  socketOpen_ = socket_.bind(searchLocalAddress(destination_), kSearchLocalPort) &&
                socket_.sendTo(searchRequest(), destination_, kGatewayPort);
  if (socketOpen_) {
    auto datagram = socket_.receive(kExchangeTimeoutMs);
    // No reply closes the socket. A reply that does not decode leaves the socket open and the list
    // empty.
    if (!datagram) {
      closeSocket();
    } else if (auto device = decodeSearchReply(datagram->data, SearchMode::Direct, 1)) {
      devices_.push_back(*device);
    }
  } else {
    socket_.close();
  }
  // Direct mode finishes at once, whatever the outcome, and its timer never runs.
  status_ = texts::SearchDone;
  progress_ = 100;
  loginEnabled_ = false;
  refreshEnabled_ = true;
  timerRunning_ = false;
}

void DeviceSearch::tick() {
  if (mode_ != SearchMode::Broadcast || !timerRunning_) return;
  // The counter is raised before the test, so ticks 1 to 5 do the work and tick 6 stops the
  // search.
  if (++ticks_ > kTickLimit) {
    timerRunning_ = false;
    status_ = texts::SearchDone;
    refreshEnabled_ = true;
    return;
  }
  // The progress advances even when the send fails.
  progress_ = std::min(100, progress_ + kProgressStep);
  if (!socketOpen_ || !socket_.sendTo(searchRequest(), destination_, kGatewayPort)) return;
  int accepted = 0;
  // Receives until a timeout, an empty datagram, or kMaxDatagramsPerTick datagrams.
  for (int i = 0; i < kMaxDatagramsPerTick; ++i) {
    auto datagram = socket_.receive(kSearchReceiveTimeoutMs);
    if (!datagram || datagram->data.empty()) break;
    // accepted + 1 is the running number of replies accepted in this tick, and the count starts
    // again each tick.
    if (auto device = decodeSearchReply(datagram->data, SearchMode::Broadcast, accepted + 1)) {
      ++accepted;
      devices_.push_back(*device);
    }
  }
  // The first tick that finds any device ends the search.
  if (!devices_.empty()) finish();
}

void DeviceSearch::finish() {
  timerRunning_ = false;
  status_ = texts::SearchDone;
  // The ticks are set to the limit, so any further tick without a refresh stops at once.
  ticks_ = kTickLimit;
  progress_ = 100;
  refreshEnabled_ = true;
}

void DeviceSearch::refresh() {
  if (mode_ == SearchMode::Direct) return;  // the list keeps the records it has
  ticks_ = 0;
  status_ = texts::Searching;
  devices_.clear();
  progress_ = 0;
  refreshEnabled_ = false;
  loginEnabled_ = false;
  // The selection is cleared along with the list.
  selected_ = -1;
  timerRunning_ = true;
}

void DeviceSearch::clickRow(int index) {
  // An index out of range is ignored and the selection stays as it was.
  if (index < 0 || index >= int(devices_.size())) return;
  selected_ = index;
  loginEnabled_ = true;
  const DiscoveredDevice& d = devices_[size_t(index)];
  session_.Gateway.TargetIp = d.IpAddress;
  session_.Gateway.SelectedModel = d.Model;
  session_.Gateway.RemoteConfigAllowed = d.RemoteConfigAllowed;
}

// Blocks until the timer stops; in direct mode the loop never runs. In broadcast mode with no
// replies, it runs six ticks, about six times kSearchTickMs.
void runSearch(DeviceSearch& search, Clock& clock) {
  search.open();
  while (search.timerRunning()) {
    clock.sleepMs(kSearchTickMs);
    search.tick();
  }
}

}  // namespace tarvex::net
