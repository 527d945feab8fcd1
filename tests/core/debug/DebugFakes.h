#pragma once

#include <deque>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "TestBytes.h"
#include "debug/DebugMonitor.h"
#include "transport/Clock.h"
#include "transport/SerialPort.h"
#include "transport/Sockets.h"

namespace tarvex::test {

// Bytes the test puts on the line; everything written is kept.
class FakeSerialPort : public SerialPort {
 public:
  bool open(const SerialPortSettings& s) override {
    settings = s;
    isOpen_ = openSucceeds;
    return isOpen_;
  }
  SerialOpenFailure openFailure() const override { return failure; }
  void close() override { isOpen_ = false; }
  bool isOpen() const override { return isOpen_; }
  void purge() override {
    ++purges;
    input.clear();
  }
  bool write(std::string_view bytes) override {
    written.emplace_back(bytes);
    if (!arriving.empty()) {
      input += arriving.front();
      arriving.pop_front();
    }
    return true;
  }
  size_t bytesWaiting() override { return input.size(); }
  std::string read(size_t maxBytes) override {
    std::string out = input.substr(0, maxBytes);
    input.erase(0, out.size());
    return out;
  }
  bool waitForReadyRead(int ms) override {
    waited += ms;
    if (input.empty() && !late.empty()) {
      input += late.front();
      late.pop_front();
    }
    return !input.empty();
  }

  bool openSucceeds = true;
  SerialOpenFailure failure = SerialOpenFailure::CannotOpen;
  SerialPortSettings settings;
  std::string input;
  std::deque<std::string> arriving;  // one chunk per write, as a gateway answers
  std::deque<std::string> late;      // one chunk per wait
  std::vector<std::string> written;
  int purges = 0;
  int waited = 0;

 private:
  bool isOpen_ = false;
};

struct SentDatagram {
  std::string data;
  std::string ip;
  uint16_t port;
};

class FakeDatagramSocket : public DatagramSocket {
 public:
  bool bind(const std::string& ip, uint16_t port) override {
    boundIp = ip;
    boundPort = port;
    return bindSucceeds;
  }
  void setBroadcast(bool) override {}
  bool sendTo(std::string_view data, const std::string& ip, uint16_t port) override {
    sent.push_back({std::string(data), ip, port});
    return sendSucceeds;
  }
  std::optional<Datagram> receive(int timeoutMs) override {
    lastTimeout = timeoutMs;
    if (incoming.empty()) return std::nullopt;
    Datagram d{incoming.front(), "127.0.0.1", 18802};
    incoming.pop_front();
    return d;
  }
  void close() override { ++closes; }

  bool bindSucceeds = true;
  bool sendSucceeds = true;
  std::string boundIp;
  uint16_t boundPort = 0;
  std::deque<std::string> incoming;
  std::vector<SentDatagram> sent;
  int lastTimeout = 0;
  int closes = 0;
};

class FakeView : public DebugMonitorView {
 public:
  void clearRows() override {
    rows.clear();
    ++clears;
  }
  void addRow(const std::vector<std::string>& columns) override { rows.push_back(columns); }
  std::vector<std::vector<std::string>> rows;
  int clears = 0;
};

}  // namespace tarvex::test
