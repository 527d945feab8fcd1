#pragma once

#include <string_view>

#include "UploadData.h"
#include "config/Configuration.h"

namespace tarvex::serial {

// Writes the uploaded blocks back into DeviceType, FIELDBUS and the four
// CONFIG records of a configuration that was reset to its defaults.
void decodeUpload(const UploadData& data, Configuration& cfg);

// The pieces, also used by the simulated gateway to store what it is sent.
// Subnet block bytes from frame byte 3 on; nothing changes unless the first
// byte is a protocol code 0..3. The CommandStatus byte is read when asked.
void decodeSubnetParams(std::string_view block, CONFIG& subnet, bool withCommandStatus);
void decodeDeviceNetParams(std::string_view bytes, FIELDBUS& fieldbus);
void decodeProfibusParams(std::string_view bytes, Configuration& cfg);
// Texts of one command entry; NodeNumber is left 0.
ModbusCommand decodeCommandEntry(const CommandEntry& entry, bool wordMapping);
// Appends a node for a new slave address; false when the subnet has 8 nodes
// already. Sets NodeNumber of the command either way when a node fits.
bool attachToNode(CONFIG& subnet, ModbusCommand& command);
// Profibus configuration bytes as "d1 e1 " (two lowercase digits and a blank each).
std::string profibusConfigText(std::string_view bytes);

}  // namespace tarvex::serial
