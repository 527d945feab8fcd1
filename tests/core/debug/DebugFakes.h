/*
 * Test double for DebugMonitorView: keeps every row it receives and counts clears, for tests to
 * read back.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "FakeDatagramSocket.h"
#include "FakeSerialPort.h"
#include "TestBytes.h"
#include "debug/DebugMonitor.h"
#include "transport/Clock.h"
#include "transport/SerialPort.h"
#include "transport/Sockets.h"

namespace tarvex::test {

class FakeView : public DebugMonitorView {
 public:
  void clearRows() override {
    rows.clear();
    ++clears;
  }
  void addRow(const std::vector<std::string>& columns) override { rows.push_back(columns); }
  std::vector<std::vector<std::string>> rows;
  // Lets a test tell a view cleared to empty from one never cleared.
  int clears = 0;
};

}  // namespace tarvex::test
