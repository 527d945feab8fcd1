#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

namespace tarvex {

// Time for deadlines and pacing; tests substitute a fake that advances on sleep.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() = 0;
  virtual void sleepMs(int ms) = 0;
};

class SystemClock : public Clock {
 public:
  int64_t nowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace tarvex
