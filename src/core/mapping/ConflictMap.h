#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "config/SessionState.h"

namespace tarvex {

// Colour of a byte cell or a bit cell of the byte maps.
enum class MapColour : std::uint8_t { Unused, Input, Output, Conflict, LocalExchange };

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
// Unused has no colour of its own (the grid's normal background); returns white.
Rgb rgbOf(MapColour colour);

// Words of the colour swatches ("输入", "输出", "冲突", "本地数据交换").
const char* swatchWord(MapColour colour);

// Usage counters, command list and colours of the conflict view ("冲突检测").
class ConflictMap {
 public:
  static constexpr int kInputBytes = 0x4000;   // input usage covers 0x0000..0x3FFF
  static constexpr int kWriteBytes = 0x8000;   // write usage covers 0x0000..0x7FFF
  static constexpr int kStatusEntry = 20;      // entry value of the command status bytes

  struct Entry {
    int value = 0;           // function code (20: status bytes); negative = left out
    int subnet = 0;          // 1..4, 0 for the status entry
    int command = 0;         // 1-based command number, 0 for the status entry
    std::string lineText;    // empty: the entry has no line in the list
  };

  // Opening the dialog: clears MapConflictFound, builds the list, fills the
  // counters from every entry and paints both maps.
  ConflictMap(const Configuration& cfg, SessionState& state);

  const std::vector<Entry>& entries() const { return entries_; }
  // Indices into entries() of the entries that have a line, in list order.
  const std::vector<int>& lines() const { return lines_; }
  bool ticked(int entry) const;

  // Ticks or unticks an entry: subtracts or adds its contribution and repaints
  // only the bytes it covers. Sets MapConflictFound when a repainted byte is a
  // conflict; never clears it.
  void setTicked(int entry, bool ticked);

  // Byte a (0..0x3FFF) of the input grid, and byte 0x4000 + a of the output grid.
  MapColour inputColour(int a) const;
  MapColour outputColour(int a) const;
  // Bit view: bit 0..7 of byte a of the input or output grid.
  MapColour inputBitColour(int a, int bit) const;
  MapColour outputBitColour(int a, int bit) const;

  // Counters for byte address and bit (input: 0..0x3FFF; write: 0..0x7FFF).
  int inputUsage(int address, int bit) const;
  int writeUsage(int address, int bit) const;

  // Byte addresses painted in the conflict colour: input grid 0x0000..0x3FFF,
  // then output grid 0x4000..0x7FFF, ascending.
  std::vector<int> conflictAddresses() const;

  // Byte range [first, last) of one map that an entry covers.
  struct Span {
    bool output = false;  // output grid (write usage at 0x4000 + a) or input grid
    int first = 0;
    int last = 0;
  };
  // Grid cells an entry covers (what toggling it repaints).
  std::vector<Span> coveredCells(int entry) const;

 private:
  struct Contribution {
    bool write = false;       // write usage table, else input usage
    long long firstBit = 0;   // bit index address * 8 + bit, clipped to the table
    long long lastBit = 0;    // exclusive
  };
  Contribution contributionOf(const Entry& e) const;
  void apply(const Contribution& c, int delta);
  void paintInput(int a);
  void paintOutput(int a);
  void repaint(int entry);

  SessionState& state_;
  int statusBytes_ = 0;
  std::vector<Entry> entries_;
  std::vector<int> lines_;
  std::vector<Contribution> contributions_;
  std::vector<std::int32_t> inputUsage_;  // kInputBytes * 8
  std::vector<std::int32_t> writeUsage_;  // kWriteBytes * 8
  std::vector<MapColour> inputColours_;   // kInputBytes
  std::vector<MapColour> outputColours_;  // kInputBytes (output byte 0x4000 + a)
};

}  // namespace tarvex
