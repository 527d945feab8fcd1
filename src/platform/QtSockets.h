#pragma once

#include <QTcpSocket>
#include <QUdpSocket>

#include "transport/Sockets.h"

namespace tarvex {

// Blocking datagram socket over QUdpSocket; needs no running event loop.
class QtDatagramSocket : public DatagramSocket {
 public:
  bool bind(const std::string& localIp, uint16_t port) override;
  void setBroadcast(bool enabled) override;
  bool sendTo(std::string_view data, const std::string& ip, uint16_t port) override;
  std::optional<Datagram> receive(int timeoutMs) override;
  void close() override;

 private:
  void applyBroadcast();
  QUdpSocket socket_;
  bool broadcast_ = false;
};

// Blocking stream socket over QTcpSocket; the connect wait is bounded on the
// socket itself.
class QtStreamSocket : public StreamSocket {
 public:
  bool connectTo(const std::string& ip, uint16_t port, int timeoutMs) override;
  bool send(std::string_view data, int timeoutMs) override;
  std::string receive(size_t maxBytes, int timeoutMs) override;
  bool peerClosed() const override;
  void close() override;

 private:
  QTcpSocket socket_;
};

}  // namespace tarvex
