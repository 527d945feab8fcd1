#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

struct Datagram {
  std::string data;
  std::string senderIp;
  uint16_t senderPort = 0;
};

// UDP socket for the search and the debug streams.
class DatagramSocket {
 public:
  virtual ~DatagramSocket() = default;
  // localIp empty: any address. Port 0: any port.
  virtual bool bind(const std::string& localIp, uint16_t port) = 0;
  virtual void setBroadcast(bool enabled) = 0;
  virtual bool sendTo(std::string_view data, const std::string& ip, uint16_t port) = 0;
  // One datagram, waiting at most timeoutMs.
  virtual std::optional<Datagram> receive(int timeoutMs) = 0;
  virtual void close() = 0;
};

// TCP socket for the configuration transfers.
class StreamSocket {
 public:
  virtual ~StreamSocket() = default;
  // A bounded wait on the socket itself.
  virtual bool connectTo(const std::string& ip, uint16_t port, int timeoutMs) = 0;
  virtual bool send(std::string_view data, int timeoutMs) = 0;
  // What arrives within timeoutMs, at most maxBytes; empty on time-out or close.
  virtual std::string receive(size_t maxBytes, int timeoutMs) = 0;
  // The peer closed the connection and everything it sent has been read: an
  // empty receive() then means "closed", not "failed".
  virtual bool peerClosed() const = 0;
  virtual void close() = 0;
};

}  // namespace tarvex
