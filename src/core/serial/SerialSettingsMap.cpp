/*
 * Maps the dialog's stored indexes to port line settings, and provides the reverse look-ups and
 * line timing used by exchanges. Each index goes through pick, so an out-of-range index falls back
 * to a fixed value instead of failing.
 */
#include "SerialSettingsMap.h"

#include "config/GatewayKind.h"

namespace tarvex::serial {
namespace {

// Returns the first matching position, or nothing when the value is absent.
template <typename Array>
std::optional<int> indexIn(const Array& values, int value) {
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return static_cast<int>(i);
  return std::nullopt;
}

// A negative or too-large index gives fallback: a baud index of -1 gives 19200.
template <typename Array>
auto pick(const Array& values, int index, typename Array::value_type fallback) {
  return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)]
                                                                   : fallback;
}

}  // namespace

SerialPortSettings portSettingsFrom(SerialSettings& s) {
  // Writes back into the settings, so a negative port index is stored as 0 from then on.
  if (s.SerialPortIndex < 0) s.SerialPortIndex = 0;
  SerialPortSettings out;
  if (static_cast<size_t>(s.SerialPortIndex) < s.SerialPortNames.size())
    out.portName = s.SerialPortNames[static_cast<size_t>(s.SerialPortIndex)];
  out.baud = pick(kBaudChoices, s.SerialBaudIndex, 19200);
  static constexpr std::array<SerialParity, 5> parities = {
      SerialParity::None, SerialParity::Odd, SerialParity::Even, SerialParity::Mark, SerialParity::Space};
  out.parity = pick(parities, s.SerialParityIndex, SerialParity::None);
  static constexpr std::array<int, 3> dataBits = {8, 7, 6};
  // Index 3 or any index out of range gives 0.
  out.dataBits = pick(dataBits, s.SerialDataBitsIndex, 0);
  // Only index 1 gives two stop bits; every other value, including -1, gives one.
  out.stopBits = s.SerialStopBitsIndex == 1 ? 2 : 1;
  return out;
}

std::optional<int> baudIndexOf(int baud) { return indexIn(kBaudChoices, baud); }
std::optional<int> dataBitsIndexOf(int bits) { return indexIn(kDataBitsChoices, bits); }

// Counts a start bit, the data bits, an optional parity bit and the stop bits, then rounds up to
// whole milliseconds. At 19200 baud 8E1, 26 bytes take ceil(26 × 11 × 1000 / 19200) = 15 ms. Zero
// data bits count as 8 and a zero baud as 300.
int wireTimeMs(size_t bytes, const SerialPortSettings& s) {
  const int dataBits = s.dataBits > 0 ? s.dataBits : 8;
  const int bitsPerChar = 1 + dataBits + (s.parity == SerialParity::None ? 0 : 1) + s.stopBits;
  const long long baud = s.baud > 0 ? s.baud : 300;
  return static_cast<int>((static_cast<long long>(bytes) * bitsPerChar * 1000 + baud - 1) / baud);
}

void refillSerialPorts(SerialSettings& settings, std::vector<std::string> ports, int deviceType) {
  settings.SerialPortNames = std::move(ports);
  // Index 7 in kBaudChoices is 115200 and index 6 is 19200.
  settings.SerialBaudIndex = GatewayKind(deviceType).isFourSubnet() ? 7 : 6;
}

}  // namespace tarvex::serial
