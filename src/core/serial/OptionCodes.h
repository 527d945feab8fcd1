#pragma once

#include <cstdint>
#include <string>

#include "config/Records.h"

namespace tarvex::serial {

// Text -> gateway code look-ups by exact comparison, each with its fixed
// fallback code; and the reverse look-ups used when decoding an upload.

uint8_t baudCode(const std::string& text);
uint8_t dataBitsCode(const std::string& text);
uint8_t parityCode(const std::string& text);
uint8_t stopBitsCode(const std::string& text);
uint8_t transmissionCode(const std::string& text);
uint8_t outputModeCode(const std::string& text);
uint8_t deviceNetBaudCode(const std::string& text);
uint8_t deviceNetInputCode(const std::string& text);
uint8_t deviceNetOutputCode(const std::string& text);
uint8_t profibusBytesCode(const std::string& text);
uint8_t scanModeCode(const std::string& text);
uint8_t wordMappingCode(const std::string& text);
uint8_t onOffCode(const std::string& text);
uint8_t frameControlCode(const std::string& text);
uint8_t commInterfaceCode(const std::string& text);

// 0 master, 1 slave, 2 custom protocol, 3 generic mode; -1 for anything else.
int protocolCode(const CONFIG& subnet);

// Reverse look-ups: nullptr when the code has no text.
const char* baudText(uint8_t code);
const char* parityText(uint8_t code);
const char* protocolText(uint8_t code);
const char* outputModeText(uint8_t code);
const char* deviceNetBaudText(uint8_t code);
const char* deviceNetInputText(uint8_t code);
const char* deviceNetOutputText(uint8_t code);
// "8", "16", "48" for 0..2 and "112" for any other code.
const char* profibusBytesText(uint8_t code);
const char* wordMappingText(uint8_t code, bool wordMapping);

}  // namespace tarvex::serial
