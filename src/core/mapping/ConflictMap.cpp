/*
 * Builds the conflict view's state from one entry per used command of every subnet, plus a
 * status-bytes entry when FeatureV300 gives a positive CommandStatus. Each entry becomes a range
 * of bits in either the input usage table or the write usage table. Every bit holds a count of the
 * ticked entries covering it, and each byte is painted from its eight counters. Any counter above
 * one marks a conflict and sets MapConflictFound. Ticking or unticking adds or subtracts one
 * entry's range and repaints only the bytes it covers, so the maps stay consistent without a full
 * recount.
 */
#include "ConflictMap.h"

#include <algorithm>

#include "MemoryMap.h"
#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex {

Rgb rgbOf(MapColour colour) {
  switch (colour) {
    case MapColour::Input: return {0, 255, 0};
    case MapColour::Output: return {0, 0, 255};
    case MapColour::Conflict: return {255, 0, 0};
    case MapColour::LocalExchange: return {255, 255, 0};
    case MapColour::Unused: break;
  }
  return {255, 255, 255};
}

const char* swatchWord(MapColour colour) {
  switch (colour) {
    case MapColour::Input: return "输入";
    case MapColour::Output: return "输出";
    case MapColour::Conflict: return "冲突";
    case MapColour::LocalExchange: return "本地数据交换";
    case MapColour::Unused: break;
  }
  return "";
}

namespace {

// Returns empty text for a value that is not a polled function code. Such an entry gets no list
// line and contributes no bits.
const char* lineTextOf(int value) {
  if (value == ConflictMap::kStatusEntry) return "Modbus命令状态";
  const FunctionCode* f = findFunctionCode(value);
  return f && f->polled() ? f->name : "";
}

constexpr long long kInputBits = ConflictMap::kInputBytes * 8LL;
constexpr long long kWriteBits = ConflictMap::kWriteBytes * 8LL;

}  // namespace

// Both colour vectors hold kInputBytes cells, because the output grid shows write bytes
// 0x4000..0x7FFF at index a.
ConflictMap::ConflictMap(const Configuration& cfg, SessionState& state)
    : state_(state),
      inputUsage_(kInputBits, 0),
      writeUsage_(kWriteBits, 0),
      inputColours_(kInputBytes, MapColour::Unused),
      outputColours_(kInputBytes, MapColour::Unused) {
  state_.MapConflictFound = false;
  // Status bytes exist only with FeatureV300. CommandStatus is clamped into 0..0x4000 bytes, and
  // the entry is listed only when the result is positive.
  if (cfg.FeatureV300) statusBytes_ = std::clamp(atoiText(cfg.subnet(1).CommandStatus), 0, kInputBytes);
  if (statusBytes_ > 0) entries_.push_back({kStatusEntry, 0, 0, lineTextOf(kStatusEntry)});
  for (int n = 1; n <= kSubnetCount; ++n) {
    const CONFIG& s = cfg.subnet(n);
    for (int i = 0; i < s.CommandCount; ++i) {
      const int value = atoiText(s.Commands[static_cast<size_t>(i)].FunctionCode);
      // A command whose function code equals the status value gets empty text, so it is never
      // listed or counted as the status entry.
      entries_.push_back({value, n, i + 1, value == kStatusEntry ? "" : lineTextOf(value)});
    }
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // lines_ keeps only listable entries, but contributions_ gets one element per entry, listed or
    // not, so one entry index addresses both entries_ and contributions_.
    if (!e.lineText.empty()) lines_.push_back(static_cast<int>(i));
    Contribution c{};
    if (e.subnet == 0) {
      // The status entry covers input bytes 0..N-1; for example, N = 4 gives bits [0, 32).
      c = {false, 0, statusBytes_ * 8LL};
    } else if (!e.lineText.empty()) {
      const ModbusCommand& cmd = cfg.subnet(e.subnet).Commands[static_cast<size_t>(e.command - 1)];
      const long long address = mapAddressValue(cmd.MapAddress);
      const long long count = atoiText(cmd.DataCount);
      // For bit units, the range starts at the byte address times eight plus BitOffset.
      const long long firstBit = address * 8 + atoiText(cmd.BitOffset);
      const bool low = cmd.WordMapping == words::WordLowByte;
      const bool high = cmd.WordMapping == words::WordHighByte && cfg.usesWordMapping();
      // Each register takes one byte when only one of its bytes is mapped (the low byte, or the
      // high byte when the configuration uses word mapping); otherwise it takes two.
      const long long perRegister = (low || high) ? 1 : 2;
      // Single writes count DataCount here too, as the view always has.
      const FunctionCode& f = *findFunctionCode(e.value);
      const bool write = f.direction == Direction::Output;
      // Bits: address 2, offset 3, count 10 gives bits [19, 29). Registers: a read at 0x10 with
      // DataCount 3 and no byte selection gives bytes 0x10..0x15. Writes always take 2 bytes per
      // item.
      if (f.unit == DataUnit::Bits) c = {write, firstBit, firstBit + count};
      else c = {write, address * 8, (address + (write ? 2 : perRegister) * count) * 8};
    }
    // Only bits inside the table are counted.
    const long long tableBits = c.write ? kWriteBits : kInputBits;
    // Clamping lastBit to at least firstBit means no range has negative length. A range wholly
    // outside its table becomes empty.
    c.firstBit = std::clamp(c.firstBit, 0LL, tableBits);
    c.lastBit = std::clamp(c.lastBit, c.firstBit, tableBits);
    contributions_.push_back(c);
    apply(c, 1);
  }
  // Painting happens only after every entry is counted, so each byte reflects all entries.
  for (int a = 0; a < kInputBytes; ++a) {
    paintInput(a);
    paintOutput(a);
  }
}

// delta is +1 when an entry is ticked and -1 when it is left out. The bounds were already clipped
// to the table, so indexing stays inside it.
void ConflictMap::apply(const Contribution& c, int delta) {
  std::int32_t* table = c.write ? writeUsage_.data() : inputUsage_.data();
  for (long long b = c.firstBit; b < c.lastBit; ++b) table[b] += delta;
}

// An input byte also reads write usage at the same address. A write mapped below 0x4000 paints
// local exchange, which wins over plain input; more than one user of any bit gives conflict.
void ConflictMap::paintInput(int a) {
  const std::int32_t* in = &inputUsage_[static_cast<size_t>(a) * 8];
  const std::int32_t* wr = &writeUsage_[static_cast<size_t>(a) * 8];
  bool conflict = false, local = false, input = false;
  for (int bit = 0; bit < 8; ++bit) {
    conflict |= in[bit] > 1 || wr[bit] > 1;
    local |= wr[bit] == 1;
    input |= in[bit] == 1;
  }
  MapColour colour = conflict ? MapColour::Conflict
                     : local  ? MapColour::LocalExchange
                     : input  ? MapColour::Input
                              : MapColour::Unused;
  if (conflict) state_.MapConflictFound = true;
  inputColours_[static_cast<size_t>(a)] = colour;
}

// Output byte a reads write usage at 0x4000 + a; input usage never reaches it.
void ConflictMap::paintOutput(int a) {
  const std::int32_t* wr = &writeUsage_[static_cast<size_t>(kInputBytes + a) * 8];
  bool conflict = false, used = false;
  for (int bit = 0; bit < 8; ++bit) {
    conflict |= wr[bit] > 1;
    used |= wr[bit] == 1;
  }
  if (conflict) state_.MapConflictFound = true;
  outputColours_[static_cast<size_t>(a)] =
      conflict ? MapColour::Conflict : used ? MapColour::Output : MapColour::Unused;
}

// A negative value marks the entry as left out. Indices out of range count as unticked.
bool ConflictMap::ticked(int entry) const {
  return entry >= 0 && static_cast<size_t>(entry) < entries_.size() && entries_[static_cast<size_t>(entry)].value > 0;
}

void ConflictMap::setTicked(int entry, bool on) {
  if (entry < 0 || static_cast<size_t>(entry) >= entries_.size()) return;
  Entry& e = entries_[static_cast<size_t>(entry)];
  // Entries without a line cannot be toggled. A call that would not change the state returns
  // before touching the counters, so a contribution is never added or removed twice.
  if (e.lineText.empty() || ticked(entry) == on) return;
  e.value = -e.value;
  const Contribution& c = contributions_[static_cast<size_t>(entry)];
  apply(c, on ? 1 : -1);
  repaint(entry);
}

// Converts the bit range to whole bytes, rounding the end up: bits [19, 29) give bytes [2, 4). A
// write range crossing 0x4000 splits into two spans. For example, bytes 0x3FFE..0x4001 give input
// [0x3FFE, 0x4000) and output [0, 2).
std::vector<ConflictMap::Span> ConflictMap::coveredCells(int entry) const {
  std::vector<Span> spans;
  if (entry < 0 || static_cast<size_t>(entry) >= contributions_.size()) return spans;
  const Contribution& c = contributions_[static_cast<size_t>(entry)];
  if (c.lastBit <= c.firstBit) return spans;
  const int first = static_cast<int>(c.firstBit / 8);
  const int last = static_cast<int>((c.lastBit + 7) / 8);
  if (!c.write) {
    spans.push_back({false, first, last});
    return spans;
  }
  if (first < kInputBytes) spans.push_back({false, first, std::min(last, kInputBytes)});
  if (last > kInputBytes) spans.push_back({true, std::max(first, kInputBytes) - kInputBytes, last - kInputBytes});
  return spans;
}

void ConflictMap::repaint(int entry) {
  for (const Span& s : coveredCells(entry))
    for (int a = s.first; a < s.last; ++a) s.output ? paintOutput(a) : paintInput(a);
}

MapColour ConflictMap::inputColour(int a) const {
  return a >= 0 && a < kInputBytes ? inputColours_[static_cast<size_t>(a)] : MapColour::Unused;
}

MapColour ConflictMap::outputColour(int a) const {
  return a >= 0 && a < kInputBytes ? outputColours_[static_cast<size_t>(a)] : MapColour::Unused;
}

int ConflictMap::inputUsage(int address, int bit) const {
  if (address < 0 || address >= kInputBytes || bit < 0 || bit > 7) return 0;
  return inputUsage_[static_cast<size_t>(address) * 8 + static_cast<size_t>(bit)];
}

int ConflictMap::writeUsage(int address, int bit) const {
  if (address < 0 || address >= kWriteBytes || bit < 0 || bit > 7) return 0;
  return writeUsage_[static_cast<size_t>(address) * 8 + static_cast<size_t>(bit)];
}

// Uses the same precedence as paintInput, applied to a single bit.
MapColour ConflictMap::inputBitColour(int a, int bit) const {
  const int in = inputUsage(a, bit);
  const int wr = writeUsage(a, bit);
  if (in > 1 || wr > 1) return MapColour::Conflict;
  if (wr == 1) return MapColour::LocalExchange;
  if (in == 1) return MapColour::Input;
  return MapColour::Unused;
}

MapColour ConflictMap::outputBitColour(int a, int bit) const {
  if (a < 0 || a >= kInputBytes) return MapColour::Unused;
  const int wr = writeUsage(kInputBytes + a, bit);
  return wr > 1 ? MapColour::Conflict : wr == 1 ? MapColour::Output : MapColour::Unused;
}

// Output addresses are returned offset by 0x4000, so one list holds both grids.
std::vector<int> ConflictMap::conflictAddresses() const {
  std::vector<int> out;
  for (int a = 0; a < kInputBytes; ++a)
    if (inputColours_[static_cast<size_t>(a)] == MapColour::Conflict) out.push_back(a);
  for (int a = 0; a < kInputBytes; ++a)
    if (outputColours_[static_cast<size_t>(a)] == MapColour::Conflict) out.push_back(kInputBytes + a);
  return out;
}

}  // namespace tarvex
