#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeClock.h"
#include "TestBytes.h"
#include "transport/Clock.h"
#include "transport/SerialPort.h"

namespace tarvex::test {

// Bytes that reach the PC at a time after the request was written.
struct Arrival {
  int afterMs;
  std::string bytes;
};

// The PC's serial port with a scripted far side. Either a function from the
// written request to timed arrivals (waiting advances the fake clock), or
// chunks the test lines up: one in `arriving` per write, one in `late` per
// wait, and `input` as it stands.
class FakeSerialPort : public SerialPort {
 public:
  using Responder = std::function<std::vector<Arrival>(const std::string& request)>;

  FakeSerialPort() = default;
  FakeSerialPort(FakeClock& clock, Responder responder) : clock_(&clock), responder_(std::move(responder)) {}

  bool open(const SerialPortSettings& s) override {
    settings = s;
    open_ = openSucceeds;
    return open_;
  }
  SerialOpenFailure openFailure() const override { return failure; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  void purge() override {
    ++purges;
    input.clear();
  }
  bool write(std::string_view bytes) override {
    written.emplace_back(bytes);
    if (responder_) {
      for (Arrival& a : responder_(std::string(bytes))) pending_.push_back({clock_->now + a.afterMs, a.bytes});
    } else if (!arriving.empty()) {
      input += arriving.front();
      arriving.pop_front();
    }
    return true;
  }
  size_t bytesWaiting() override {
    deliver();
    return input.size();
  }
  std::string read(size_t maxBytes) override {
    deliver();
    std::string out = input.substr(0, maxBytes);
    input.erase(0, out.size());
    return out;
  }
  bool waitForReadyRead(int timeoutMs) override {
    ++waits;
    waited += timeoutMs;
    if (!clock_) {
      if (input.empty() && !late.empty()) {
        input += late.front();
        late.pop_front();
      }
      return !input.empty();
    }
    if (bytesWaiting()) return true;
    int64_t next = -1;
    for (auto& p : pending_)
      if (next < 0 || p.first < next) next = p.first;
    if (next >= 0 && next <= clock_->now + timeoutMs) {
      clock_->now = next;
      deliver();
      return true;
    }
    clock_->now += timeoutMs;
    return false;
  }

  bool openSucceeds = true;
  SerialOpenFailure failure = SerialOpenFailure::CannotOpen;
  SerialPortSettings settings;
  std::string input;
  std::deque<std::string> arriving;
  std::deque<std::string> late;
  std::vector<std::string> written;
  int waits = 0;
  int waited = 0;
  int purges = 0;

 private:
  void deliver() {
    if (!clock_) return;
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->first <= clock_->now) {
        input += it->second;
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  FakeClock* clock_ = nullptr;
  Responder responder_;
  bool open_ = false;
  std::deque<std::pair<int64_t, std::string>> pending_;
};

}  // namespace tarvex::test
