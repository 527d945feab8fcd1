/*
 * Converts option texts from the configuration into the one-byte codes sent to the gateway, and
 * converts codes back into texts when an upload is decoded. Most look-ups go through codeOf, which
 * gives a word's position in a fixed table plus an offset, and textOf, its reverse. The order of
 * each table is therefore the encoding itself: reordering an entry changes both the codes written
 * and the texts read back. Two-way options compare against a single text and give 1 or 0.
 */
#include "OptionCodes.h"

#include <array>
#include <string_view>

#include "config/OptionWords.h"
#include "text/Numbers.h"

namespace tarvex::serial {
namespace {

// Linear search by exact text. The result is the index shifted by first, and fallback when nothing
// matches; for example, outputModeCode passes first 1, so OutputOnChange at index 2 gives code 3.
template <size_t N>
uint8_t codeOf(const std::string& text, const std::array<const char*, N>& words, uint8_t fallback,
               uint8_t first = 0) {
  for (size_t i = 0; i < N; ++i)
    if (text == words[i]) return static_cast<uint8_t>(first + i);
  return fallback;
}

// Gives nullptr for a code below first or past the table. With first 1, code 0 gives nullptr and
// code 4 gives the table's last entry.
template <size_t N>
const char* textOf(uint8_t code, const std::array<const char*, N>& words, uint8_t first = 0) {
  return code >= first && code - first < static_cast<int>(N) ? words[code - first] : nullptr;
}

// A rate's position is its code, so "9600" is code 4 and "115200" is code 8.
constexpr std::array<const char*, 9> kBauds = {"300", "600", "1200", "2400", "9600",
                                               "19200", "38400", "57600", "115200"};
constexpr std::array<const char*, 4> kProtocols = {words::ModbusMaster, words::ModbusSlave, words::Custom,
                                                   words::Generic};
constexpr std::array<const char*, 4> kOutputModes = {words::OutputContinuous, words::OutputDisabled,
                                                     words::OutputOnChange, words::OutputPulse};
constexpr std::array<const char*, 4> kDeviceNetBauds = {"125K", "250K", "500K", words::AutoDetect};
constexpr std::array<const char*, 7> kDeviceNetInputs = {"8", "16", "32", "64", "96", "128", "160"};
constexpr std::array<const char*, 6> kDeviceNetOutputs = {"8", "16", "32", "64", "96", "112"};
constexpr std::array<const char*, 4> kProfibusBytes = {"8", "16", "48", "112"};

}  // namespace

// The text is parsed as a number and printed again as decimal before the look-up, so the table is
// compared with the reprinted value. A value that is not in the table gives code 0, which is also
// the code of "300".
uint8_t baudCode(const std::string& text) {
  const std::string value = decimalText(atoiText(text));
  return codeOf(value, kBauds, 0);
}
uint8_t dataBitsCode(const std::string& text) { return text == "7" ? 1 : 0; }
uint8_t parityCode(const std::string& text) { return codeOf(text, words::Parities, 0); }
uint8_t stopBitsCode(const std::string& text) { return text == "2" ? 1 : 0; }
uint8_t transmissionCode(const std::string& text) { return text == "ASCII" ? 1 : 0; }
uint8_t outputModeCode(const std::string& text) { return codeOf(text, kOutputModes, 0, 1); }
uint8_t deviceNetBaudCode(const std::string& text) { return codeOf(text, kDeviceNetBauds, 0); }
uint8_t deviceNetInputCode(const std::string& text) { return codeOf(text, kDeviceNetInputs, 0); }
uint8_t deviceNetOutputCode(const std::string& text) { return codeOf(text, kDeviceNetOutputs, 0); }
uint8_t profibusBytesCode(const std::string& text) { return codeOf(text, kProfibusBytes, 0); }
uint8_t scanModeCode(const std::string& text) { return text == words::ScanFast ? 0 : 1; }
// The word-mapping and swap words share one code range. Full or no swap gives 0, high byte or swap
// gives 1, and every other text, including unknown ones, gives 2.
uint8_t wordMappingCode(const std::string& text) {
  if (text == words::WordFull || text == words::SwapNone) return 0;
  if (text == words::WordHighByte || text == words::Swap) return 1;
  return 2;
}
uint8_t onOffCode(const std::string& text) { return text == words::On ? 1 : 0; }
uint8_t frameControlCode(const std::string& text) { return text == words::FrameByCount ? 1 : 0; }
uint8_t commInterfaceCode(const std::string& text) { return text == "RS232" ? 1 : 0; }

// 0xFF marks a failed match so it is not confused with index 0, which is a real code (master).
int protocolCode(const CONFIG& subnet) {
  const uint8_t code = codeOf(subnet.Protocol, kProtocols, 0xFF);
  return code == 0xFF ? -1 : code;
}

const char* baudText(uint8_t code) { return textOf(code, kBauds); }
const char* parityText(uint8_t code) { return textOf(code, words::Parities); }
const char* protocolText(uint8_t code) { return textOf(code, kProtocols); }
const char* outputModeText(uint8_t code) { return textOf(code, kOutputModes, 1); }
const char* deviceNetBaudText(uint8_t code) { return textOf(code, kDeviceNetBauds); }
const char* deviceNetInputText(uint8_t code) { return textOf(code, kDeviceNetInputs); }
const char* deviceNetOutputText(uint8_t code) { return textOf(code, kDeviceNetOutputs); }
// Any code from 3 upward maps to the last entry, so this never gives nullptr.
const char* profibusBytesText(uint8_t code) { return code < 3 ? kProfibusBytes[code] : kProfibusBytes[3]; }
// The same code is read through the word-mapping table or the swap table, depending on
// wordMapping.
const char* wordMappingText(uint8_t code, bool wordMapping) {
  static constexpr std::array<const char*, 3> mapping = {words::WordFull, words::WordHighByte,
                                                         words::WordLowByte};
  static constexpr std::array<const char*, 3> swap = {words::SwapNone, words::Swap, words::SwapFourBytes};
  return textOf(code, wordMapping ? mapping : swap);
}

}  // namespace tarvex::serial
