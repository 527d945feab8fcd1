/*
 * Helpers that hide, show and label the step rows 0..2 and subnet rows 3..6 of the transfer
 * dialogs on a ProgressSink. labelRows maps the reported type code to a device type and picks the
 * row texts from it. It prefixes each text with the verb and always finishes by showing the step
 * rows. withNumber fills a subnet number into a text.
 */
#include "TransferRows.h"

#include "SerialTexts.h"
#include "config/GatewayKind.h"

namespace tarvex::serial {

void resetRows(ProgressSink& progress) {
  for (int r = 0; r < kAllRows; ++r) progress.rowVisible(r, false);
}

void showStepRows(ProgressSink& progress) {
  for (int r = 0; r < kStepRows; ++r) progress.rowVisible(r, true);
}

void labelRows(ProgressSink& progress, int typeCode, const std::string& verb) {
  const char* fieldbus = nullptr;
  const char* params = "Modbus参数配置";
  const char* commands = "Modbus命令配置";
  // Profibus3 keeps the Profibus row but renames the parameter and command rows to subnet wording.
  // Types with no case leave fieldbus null, so rows 0..2 keep their earlier labels.
  switch (GatewayKind::fromTypeCode(typeCode).deviceType()) {
    case GatewayKind::DeviceNet: fieldbus = "DeviceNet参数配置"; break;
    case GatewayKind::Profibus1: case GatewayKind::Profibus5: case GatewayKind::Profibus6:
      fieldbus = texts::ProfibusRow;
      break;
    case GatewayKind::Profibus3:
      fieldbus = texts::ProfibusRow;
      params = "子网参数配置";
      commands = "子网命令配置";
      break;
    case GatewayKind::FourSubnet:
      for (int k = 1; k <= 4; ++k)
        progress.rowLabel(kSubnetRowBase + k - 1, withNumber(verb + "子网%dModbus配置及命令列表", k));
      break;
    default: break;  // the rows keep their texts
  }
  if (fieldbus) {
    progress.rowLabel(0, verb + fieldbus);
    progress.rowLabel(1, verb + params);
    progress.rowLabel(2, verb + commands);
  }
  showStepRows(progress);
}

// Only the first %d is replaced; a text without one comes back unchanged.
std::string withNumber(std::string text, int number) {
  const size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

}  // namespace tarvex::serial
