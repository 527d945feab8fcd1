#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "SimGateway.h"
#include "serial/GatewayDevice.h"

namespace tarvex::sim {

// How the simulated gateway paces its replies on the line.
struct SerialPacing {
  int baud = 19200;
  int turnaroundMs = 3;   // between the end of a request and the start of its reply
  int slowHalvesMs = 0;   // > 0: the second half of every reply follows after this gap
};

// Answers the frames that arrive on a file descriptor (a pseudo-terminal
// master or a serial device) as the gateway does, one reply per request.
class SerialServer : public QObject {
 public:
  // Owns the device; the parent (the application) ends both at exit.
  SerialServer(int fd, std::unique_ptr<serial::GatewayDevice> device, SerialPacing pacing, const SimOptions& options,
               QObject* parent);
  ~SerialServer() override;

 private:
  void onReadable();
  void handleFrames();
  void stream(const std::string& bytes, int startMs);
  void send(const std::string& bytes, int delayMs);

  int fd_;
  std::unique_ptr<serial::GatewayDevice> device_;
  SerialPacing pacing_;
  const SimOptions& options_;
  std::string pending_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tarvex::sim
