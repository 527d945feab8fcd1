#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimGateway.h"
#include "debug/DebugRecord.h"

namespace tarvex::sim {

// One Modbus command as the simulated gateway polls it.
struct PolledCommand {
  int portIndex = 0;  // 0-based subnet
  int slave = 1;
  int function = 3;
  int start = 0;
  int byteCount = 2;
  int mapAddress = 0;  // where its data sits in the memory image
};

// The transactions the simulated gateway reports on its debug streams: its
// stored commands in turn (a built-in list when none are stored), each with
// an outcome that cycles through correct, exception, error and time-out.
// Write commands report the bytes of the output image they send.
class DebugTransactions {
 public:
  explicit DebugTransactions(SimGateway& gateway) : gateway_(gateway) {}

  DebugRecord next();
  // A memory write from the monitor; bytes outside the image are dropped.
  void write(uint16_t address, const std::string& bytes);

 private:
  std::vector<PolledCommand> commands() const;

  SimGateway& gateway_;
  uint64_t counter_ = 0;
};

}  // namespace tarvex::sim
