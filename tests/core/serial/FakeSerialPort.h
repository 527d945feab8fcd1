/*
 * Simulates the far end of a serial link for tests. Each write hands the request to the responder,
 * and the returned arrivals are queued at the fake clock's current time plus their delay. read and
 * bytesWaiting first move every due arrival into the receive buffer. waitForReadyRead advances the
 * shared FakeClock either to the next arrival or by the whole timeout.
 */
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "transport/Clock.h"
#include "transport/SerialPort.h"

namespace tarvex::test {

// Bytes that reach the PC at a time after the request was written.
struct Arrival {
  int afterMs;
  std::string bytes;
};

// A serial port whose far side is a function from the written request to
// the arrivals it causes; waiting advances the fake clock.
class FakeSerialPort : public SerialPort {
 public:
  using Responder = std::function<std::vector<Arrival>(const std::string& request)>;

  FakeSerialPort(FakeClock& clock, Responder responder) : clock_(clock), responder_(std::move(responder)) {}

  bool open(const SerialPortSettings& s) override {
    settings = s;
    // Whether open succeeds is set by openSucceeds, and failure is what openFailure reports
    // afterwards.
    open_ = openSucceeds;
    return open_;
  }
  SerialOpenFailure openFailure() const override { return failure; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  // Clears only bytes already delivered; arrivals still pending come later.
  void purge() override { buffer_.clear(); }
  bool write(std::string_view bytes) override {
    written.emplace_back(bytes);
    for (Arrival& a : responder_(std::string(bytes))) pending_.push_back({clock_.now + a.afterMs, a.bytes});
    return true;
  }
  size_t bytesWaiting() override {
    deliver();
    return buffer_.size();
  }
  std::string read(size_t maxBytes) override {
    deliver();
    std::string out = buffer_.substr(0, maxBytes);
    buffer_.erase(0, out.size());
    return out;
  }
  // Returns at once if bytes are already waiting. Otherwise, with the clock at 100 and an arrival
  // due at 105, a 50 ms wait moves the clock to 105 and returns true, while a 3 ms wait moves it
  // to 103 and returns false. waits counts every call.
  bool waitForReadyRead(int timeoutMs) override {
    ++waits;
    if (bytesWaiting()) return true;
    int64_t next = -1;
    for (auto& p : pending_)
      if (next < 0 || p.first < next) next = p.first;
    if (next >= 0 && next <= clock_.now + timeoutMs) {
      clock_.now = next;
      deliver();
      return true;
    }
    clock_.now += timeoutMs;
    return false;
  }

  bool openSucceeds = true;
  SerialOpenFailure failure = SerialOpenFailure::CannotOpen;
  SerialPortSettings settings;
  std::vector<std::string> written;
  int waits = 0;

 private:
  void deliver() {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->first <= clock_.now) {
        buffer_ += it->second;
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  FakeClock& clock_;
  Responder responder_;
  bool open_ = false;
  std::string buffer_;
  std::deque<std::pair<int64_t, std::string>> pending_;
};

// Bytes from a hex text such as "03 00 03".
inline std::string bytesOf(const std::string& hex) {
  std::string out;
  // Spaces are skipped and each other pair of characters is read as one hex byte; a final single
  // character is ignored.
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Writes upper-case digits with one space between bytes and none at either end; empty input gives
// "".
inline std::string hexOf(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace tarvex::test
