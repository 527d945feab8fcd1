#pragma once

#include <string>

#include "config/Configuration.h"

namespace tarvex::serial {

// Builders of the configuration frames: pure functions over the records,
// each returning a whole frame (code, length, data, sum). Subnets are 0..3.

// Input and output data sizes in bytes that the Profibus block carries
// instead of its byte-count codes when FeatureV300 is set.
struct ProfibusDataSizes {
  int input = 0;
  int output = 0;
};

std::string buildDeviceNetBlock(const Configuration& cfg);
std::string buildProfibusBlock(const Configuration& cfg, ProfibusDataSizes sizes = {});
// 3 when DeviceType is 3 or 6, otherwise 2.
int profibusBlockLength(const Configuration& cfg);

// The long subnet block (length 23) is used when DeviceType is 3, 5 or 6 or
// FeatureV233B is set; otherwise the short one (length 14).
bool usesLongSubnetBlock(const Configuration& cfg);
std::string buildSubnetBlock(const Configuration& cfg, int subnet);
std::string buildSubnetBlock(const Configuration& cfg, int subnet, bool longBlock);

std::string buildClearCommands(int subnet);
std::string buildReadSubnetParams(int subnet);
std::string buildReadCommandCount(int subnet);
std::string buildReadCommandPacket(int subnet, int packet);

std::string buildCommandFrame(const Configuration& cfg, int subnet, int index);

enum class InputClearVariant { DoubleErrorClear, TimeoutAction };
std::string buildInputClearFrame(const Configuration& cfg, InputClearVariant variant);

// Up to 8 bytes read from TransactionOrConfigData as hex pairs at 0, 3, 6 ...
std::string profibusConfigBytes(const Configuration& cfg);
std::string buildProfibusCfgDataFrame(const Configuration& cfg);

// The same frame under another code (for replies that repeat a request's layout).
std::string withCode(std::string frame, uint8_t code);

}  // namespace tarvex::serial
