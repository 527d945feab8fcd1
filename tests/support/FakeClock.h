#pragma once

#include <cstdint>
#include <vector>

#include "transport/Clock.h"

namespace tarvex::test {

// Time that moves only when the code under test waits; every wait is kept.
class FakeClock : public Clock {
 public:
  int64_t nowMs() override { return now; }
  void sleepMs(int ms) override {
    now += ms;
    slept.push_back(ms);
  }
  int64_t now = 0;
  std::vector<int> slept;
};

}  // namespace tarvex::test
