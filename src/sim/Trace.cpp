/*
 * Produces the --verbose trace: trace prints one arrow-marked hex line per frame, and the three
 * name functions turn raw serial frames, Ethernet messages and debug datagrams into short labels
 * for it.
 */
#include "Trace.h"

#include <iostream>

#include "debug/DebugWire.h"
#include "net/EthernetFrame.h"
#include "serial/Frame.h"
#include "text/BigEndian.h"
#include "text/Numbers.h"

namespace tarvex::sim {

void trace(const SimOptions& options, std::string_view side, bool received, std::string_view name,
           std::string_view bytes) {
  if (!options.verbose) return;
  std::string hex = hexBytesText(bytes);
  // Drops the hex text's last character; the guard keeps an empty payload from popping an empty
  // string.
  if (!hex.empty()) hex.pop_back();
  std::cerr << side << (received ? " <- " : " -> ") << name << ": " << hex << std::endl;
}

const char* serialFrameName(std::string_view frame) {
  if (frame.empty()) return "empty";
  const uint8_t code = serial::byteAt(frame, 0);
  // The lookup ignores the error bit, so an error reply to a known code is labeled "error reply",
  // while an unknown code stays "unknown frame" with or without the bit.
  const char* name = serial::frameCodeName(code & ~serial::kErrorBit);
  if (!name) return "unknown frame";
  return (code & serial::kErrorBit) ? "error reply" : name;
}

const char* ethernetCommandName(std::string_view message) {
  if (message.size() < 4) return "short message";
  switch (readU32(message, 0)) {
    case net::kCommandSearch: return "Search";
    case net::kCommandReadConfiguration: return "ReadConfiguration";
    case net::kCommandWriteConfiguration: return "WriteConfiguration";
    case net::kCommandRestart: return "Restart";
    case 0: return "Refusal";
    default: return "unknown command";
  }
}

const char* debugDatagramName(std::string_view datagram) {
  const auto request = parseDebugDatagram(datagram);
  if (!request) return "unknown datagram";
  switch (request->kind) {
    case DebugRequest::Start: return "DebugStart";
    case DebugRequest::Stop: return "DebugStop";
    case DebugRequest::Ack: return "DebugAck";
    case DebugRequest::Write: return "MemoryWrite";
  }
  return "unknown datagram";
}

}  // namespace tarvex::sim
