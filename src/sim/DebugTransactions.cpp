/*
 * Turns the stored configuration into a list of polled Modbus commands and produces one debug
 * record on each call to next. The list is rebuilt on every call, so a configuration written
 * meanwhile shows in the very next record. Command and outcome both come from the running counter.
 * A successful read also fills the image below 0x4000 with changing values before reporting them,
 * while writes report the image as it is. Monitor writes land in the same image.
 */
#include "DebugTransactions.h"

#include <algorithm>

#include "config/FunctionCodes.h"
#include "text/Numbers.h"

namespace tarvex::sim {
namespace {

// Bytes a command carries; kept short so that every record stays readable.
int dataBytes(int function, int count) {
  const FunctionCode* f = findFunctionCode(function);
  // Bit functions pack eight to a byte and the rest use two bytes per register, so 10 coils give 2
  // bytes and 3 registers give 6.
  const int n = f && f->unit == DataUnit::Bits ? (count + 7) / 8 : count * 2;
  // A count of zero or less becomes 1 byte, and anything above 32 becomes 32.
  return std::clamp(n, 1, 32);
}

bool isWrite(int function) {
  const FunctionCode* f = findFunctionCode(function);
  // An unknown function code is never treated as a write.
  return f && f->direction == Direction::Output;
}

// Outcome of a transaction: mostly correct, now and then each failure.
constexpr int kOutcomes[] = {kStatusCorrect, kStatusCorrect, kStatusException,
                             kStatusCorrect, kStatusError,   kStatusTimeout};

}  // namespace

std::vector<PolledCommand> DebugTransactions::commands() const {
  std::vector<PolledCommand> list;
  const Configuration& cfg = gateway_.stored;
  for (int s = 0; s < kSubnetCount; ++s) {
    const CONFIG& sub = cfg.Subnets[static_cast<size_t>(s)];
    for (int i = 0; i < int(sub.CommandCount) && i < kMaxCommands; ++i) {
      const ModbusCommand& c = sub.Commands[static_cast<size_t>(i)];
      // Commands whose slave or function is not filled take no slot in the rotation.
      if (notFilled(c.SlaveAddress) || notFilled(c.FunctionCode)) continue;
      PolledCommand p;
      p.portIndex = s;
      p.slave = atoiText(c.SlaveAddress) & 0xFF;
      p.function = atoiText(c.FunctionCode);
      p.start = atoiText(c.StartAddress) & 0xFFFF;
      p.byteCount = dataBytes(p.function, atoiText(c.DataCount));
      // The map address is hexadecimal text, as the configuration blocks carry it.
      p.mapAddress = static_cast<int>(std::clamp<long>(hexText(c.MapAddress), 0, 0xFFFF));
      list.push_back(p);
    }
  }
  if (list.empty()) {
    // Fields are port, slave, function, start, byteCount and mapAddress; this list is used only
    // when no stored command qualifies.
    list = {{0, 1, 3, 0, 4, 0x0000},
            {0, 2, 16, 100, 4, 0x4000},
            {1, 3, 1, 0, 1, 0x0004},
            {1, 4, 6, 7, 2, 0x4004}};
  }
  return list;
}

DebugRecord DebugTransactions::next() {
  const std::vector<PolledCommand> list = commands();
  const uint64_t t = counter_++;
  // With 4 commands, counter 5 picks index 1 in round 1.
  const size_t index = t % list.size();
  const uint64_t round = t / list.size();
  const PolledCommand& c = list[index];
  DebugRecord r;
  r.portIndex = c.portIndex;
  r.slave = c.slave;
  r.start = c.start;
  // The outcome shifts each round, so every command meets every outcome. For index 1 in round 1,
  // (1+1)%6 = 2 gives an exception.
  r.status = kOutcomes[(index + round) % std::size(kOutcomes)];
  if (r.status == kStatusException) {
    // Exception codes run from 2 to 8 as the rounds go by.
    r.exceptionCode = 2 + static_cast<int>(round % 7);
    return r;
  }
  if (r.status == kStatusTimeout) return r;
  if (r.status == kStatusError) {
    // A reply that failed its check: slave, function and a damaged byte.
    r.data = {static_cast<char>(c.slave), static_cast<char>(c.function), static_cast<char>(0xFF)};
    return r;
  }
  auto& image = gateway_.memory;
  for (int i = 0; i < c.byteCount; ++i) {
    const size_t at = static_cast<size_t>(c.mapAddress + i);
    // A record that reaches the end of the image is cut short there.
    if (at >= image.size()) break;
    // The value grows each round and wraps at 8 bits. For example, slave 1, start 0 and byte 0 in
    // round 2 give 3.
    if (!isWrite(c.function) && at < 0x4000) image[at] = static_cast<uint8_t>(c.slave + c.start + i + round);
    r.data.push_back(static_cast<char>(image[at]));
  }
  return r;
}

void DebugTransactions::write(uint16_t address, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i)
    if (address + i < gateway_.memory.size()) gateway_.memory[address + i] = static_cast<uint8_t>(bytes[i]);
}

}  // namespace tarvex::sim
