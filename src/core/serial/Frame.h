#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::serial {

// Frame codes of the gateway's serial configuration protocol.
enum FrameCode : uint8_t {
  ReadDeviceInfo = 0x01,
  WriteSubnetParams = 0x03,
  ReadSubnetParams = 0x04,
  AddCommand = 0x10,
  ClearCommands = 0x14,
  ReadCommandCount = 0x15,
  ReadCommandPacket = 0x16,
  WriteDeviceNetParams = 0x21,
  ReadDeviceNetParams = 0x22,
  WriteProfibusParams = 0x30,
  ReadProfibusParams = 0x31,
  WriteInputClear = 0x32,
  ReadInputClear = 0x33,
  WriteProfibusCfgData = 0x34,
  ReadProfibusCfgData = 0x35,
};

// Every frame code with its name, in code order.
struct FrameCodeName {
  FrameCode code;
  const char* name;
};
inline constexpr FrameCodeName kFrameCodes[] = {
    {ReadDeviceInfo, "ReadDeviceInfo"},           {WriteSubnetParams, "WriteSubnetParams"},
    {ReadSubnetParams, "ReadSubnetParams"},       {AddCommand, "AddCommand"},
    {ClearCommands, "ClearCommands"},             {ReadCommandCount, "ReadCommandCount"},
    {ReadCommandPacket, "ReadCommandPacket"},     {WriteDeviceNetParams, "WriteDeviceNetParams"},
    {ReadDeviceNetParams, "ReadDeviceNetParams"}, {WriteProfibusParams, "WriteProfibusParams"},
    {ReadProfibusParams, "ReadProfibusParams"},   {WriteInputClear, "WriteInputClear"},
    {ReadInputClear, "ReadInputClear"},           {WriteProfibusCfgData, "WriteProfibusCfgData"},
    {ReadProfibusCfgData, "ReadProfibusCfgData"},
};
// The name of a frame code, nullptr for a code the protocol does not have.
inline const char* frameCodeName(uint8_t code) {
  for (const FrameCodeName& f : kFrameCodes)
    if (f.code == code) return f.name;
  return nullptr;
}

inline constexpr uint8_t kErrorBit = 0x80;
// Code, Length, up to 255 data bytes, Sum.
inline constexpr size_t kMaxFrameBytes = 258;

inline uint8_t byteAt(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// 8-bit sum of the given bytes.
uint8_t frameSum(std::string_view bytes);

// Code, Length, Data, Sum.
std::string buildFrame(uint8_t code, std::string_view data = {});

// Length + 3 once the Length byte has arrived, else 0.
size_t announcedFrameLength(std::string_view bytes);

// True when bytes hold a whole frame whose last byte is the sum of the others.
bool sumMatches(std::string_view bytes, size_t frameLength);

// The error reply a gateway sends for a refused request.
std::string buildErrorReply(uint8_t requestCode, uint8_t e1, uint8_t e2);

}  // namespace tarvex::serial
