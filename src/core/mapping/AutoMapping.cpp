#include "AutoMapping.h"

#include <array>
#include <vector>

#include "MemoryMap.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex {
namespace {

struct Placed {
  ModbusCommand* command;
  long long length;
  long long address = 0;
};

// Commands of one direction, grouped by function code in code order, each
// group in command order.
std::vector<Placed> listByDirection(CONFIG& subnet, Direction direction) {
  std::vector<Placed> list;
  for (const FunctionCode& f : kFunctionCodes) {
    if (f.direction != direction) continue;
    for (int i = 0; i < subnet.CommandCount; ++i) {
      ModbusCommand& c = subnet.Commands[static_cast<size_t>(i)];
      if (findPolledFunctionCode(c.FunctionCode) == &f) list.push_back({&c, f.byteLength(atoiText(c.DataCount))});
    }
  }
  return list;
}

// Lays a list out from `start`, one command after another. Every command gets
// its own length as ByteCount, the first output command included, so that the
// limit checks never read a stale count.
void placeList(std::vector<Placed>& list, long long start) {
  long long address = start;
  for (Placed& p : list) {
    p.address = address;
    p.command->ByteCount = decimalText(p.length);
    address += p.length;
  }
}

long long endOf(const std::vector<Placed>& list, long long whenEmpty) {
  return list.empty() ? whenEmpty : list.back().address + list.back().length;
}

struct SubnetLayout {
  std::vector<Placed> inputs;
  std::vector<Placed> outputs;
};

SubnetLayout layOut(CONFIG& subnet, long long inputStart, long long outputStart) {
  SubnetLayout layout{listByDirection(subnet, Direction::Input), listByDirection(subnet, Direction::Output)};
  placeList(layout.inputs, inputStart);
  placeList(layout.outputs, outputStart);
  for (int i = 0; i < subnet.CommandCount; ++i) {
    ModbusCommand& c = subnet.Commands[static_cast<size_t>(i)];
    if (commandDirection(c.FunctionCode) != Direction::None) c.BitOffset.assign(1, '0');  // assign() sidesteps a GCC 12 -Wrestrict false positive
  }
  return layout;
}

// End of every mapped command checked in command order; true at the first one
// beyond its limit.
bool beyondLimit(const CONFIG& subnet, const SubnetLayout& layout, long long inputEndLimit,
                 long long outputEndLimit) {
  for (int i = 0; i < subnet.CommandCount; ++i) {
    const ModbusCommand* c = &subnet.Commands[static_cast<size_t>(i)];
    auto find = [c](const std::vector<Placed>& list) -> const Placed* {
      for (const Placed& p : list)
        if (p.command == c) return &p;
      return nullptr;
    };
    if (const Placed* p = find(layout.inputs); p && p->address + p->length > inputEndLimit) return true;
    if (const Placed* p = find(layout.outputs); p && p->address + p->length > outputEndLimit) return true;
  }
  return false;
}

void writeAddresses(SubnetLayout& layout) {
  for (auto* list : {&layout.inputs, &layout.outputs})
    for (Placed& p : *list) p.command->MapAddress = mapAddressText(p.address);
}

}  // namespace

MappingOutcome runAutomaticMapping(Configuration& cfg, SessionState& state, Prompter& prompter) {
  state.MapLimitExceeded = false;
  CONFIG& s1 = cfg.subnet(1);
  const auto before = s1.Commands;

  const int statusBytes = commandStatusBytes(cfg);
  const long long inputStart = cfg.kind().isDeviceNet() ? kDeviceNetInputStart : statusBytes;
  SubnetLayout one = layOut(s1, inputStart, kOutputAreaStart);

  const auto limits = areaLimits(cfg, LimitRule::AutomaticMapping);
  if (!limits) {
    // Invalid data: every command stays as it was before the run.
    s1.Commands = before;
    prompter.message(kProfibusDataInvalid);
    state.MapLimitExceeded = true;
    return MappingOutcome::InvalidProfibusData;
  }
  auto reportLimit = [&] {
    prompter.message(kMapBeyondLimit);
    state.MapLimitExceeded = true;
  };
  if (beyondLimit(s1, one, limits->input, limits->output + kOutputAreaStart)) reportLimit();
  if (cfg.FeatureV300 || cfg.FeatureV243) {
    const long long inputEnd = endOf(one.inputs, statusBytes);
    const long long outputEnd = endOf(one.outputs, kOutputAreaStart);
    if (inputEnd + (outputEnd - kOutputAreaStart) > kStatusImageBytes) reportLimit();
  }
  writeAddresses(one);

  if (cfg.kind().isEthernet() && !cfg.FeatureV312) {
    CONFIG& s2 = cfg.subnet(2);
    SubnetLayout two = layOut(s2, endOf(one.inputs, 0), endOf(one.outputs, kOutputAreaStart));
    if (!state.MapLimitExceeded && beyondLimit(s2, two, kEthernetAreaBytes, kOutputAreaStart + kEthernetAreaBytes)) reportLimit();
    writeAddresses(two);
  }
  state.ConfigChanged = true;
  return state.MapLimitExceeded ? MappingOutcome::LimitReported : MappingOutcome::Mapped;
}

MappingOutcome askAndRunAutomaticMapping(Configuration& cfg, SessionState& state, Prompter& prompter) {
  if (!prompter.askOkCancel(kConfirmRemap)) return MappingOutcome::Cancelled;
  return runAutomaticMapping(cfg, state, prompter);
}

}  // namespace tarvex
