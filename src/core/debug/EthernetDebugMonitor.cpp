/*
 * Runs the debug monitor over UDP. open binds the local port and sends the start datagram, and
 * each tick waits up to a second for one record, shows it and acknowledges it. send answers the
 * next record with a memory write in place of its acknowledgement, so it pauses the timer first.
 * quit sends the stop datagram and closes the socket.
 */
#include "EthernetDebugMonitor.h"

#include "DebugWire.h"
#include "MemoryWrite.h"

namespace tarvex {

EthernetDebugMonitor::EthernetDebugMonitor(DatagramSocket& socket, std::string targetIp, Prompter& prompter,
                                           DebugMonitorView& view, Clock& clock, std::string localIp)
    : DebugMonitor(DebugVariant::Ethernet, prompter, view, clock),
      socket_(socket),
      targetIp_(std::move(targetIp)),
      localIp_(std::move(localIp)) {}

bool EthernetDebugMonitor::open() {
  open_ = socket_.bind(localIp_, kDebugLocalPort);
  // A failed bind closes the socket and leaves open_ false, so tick and quit make no socket calls;
  // the timer still starts.
  if (!open_) socket_.close();
  else socket_.sendTo(debugStartDatagram(), targetIp_, kDebugUdpPort);
  startTimer();
  return open_;
}

void EthernetDebugMonitor::tick() {
  if (!open_) return;
  const auto datagram = socket_.receive(kDebugReceiveTimeoutMs);
  if (!datagram) return;
  const auto record = decodeEthernetRecord(datagram->data);
  if (!record) return;
  present(ethernetRow(*record), Placement::Normal);
  socket_.sendTo(debugAckDatagram(), targetIp_, kDebugUdpPort);
}

bool EthernetDebugMonitor::send(const std::string& addressText, const std::string& dataText) {
  stopTimer();
  clock_.sleepMs(100);
  const MemoryWriteInput input = parseMemoryWrite(addressText, dataText);
  if (!input.write) {
    prompter_.message(input.message);
    startTimer();
    return false;
  }
  // Every failure from here on resumes the timer and reports nothing sent.
  const auto datagram = open_ ? socket_.receive(kDebugReceiveTimeoutMs) : std::nullopt;
  const auto record = datagram ? decodeEthernetRecord(datagram->data) : std::nullopt;
  if (!record) {
    startTimer();
    return false;
  }
  present(ethernetRow(*record), Placement::EvenWhenPaused);
  // The write takes the place of the acknowledgement.
  const bool sent = socket_.sendTo(debugWriteDatagram(input.write->address, input.write->bytes), targetIp_, kDebugUdpPort);
  startTimer();
  return sent;
}

void EthernetDebugMonitor::quit() {
  stopTimer();
  if (open_) {
    clock_.sleepMs(100);
    socket_.sendTo(debugStopDatagram(), targetIp_, kDebugUdpPort);
    socket_.close();
    open_ = false;
  }
  closeSaveFile();
}

}  // namespace tarvex
