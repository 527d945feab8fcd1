// Rows of the fieldbus page ("现场总线") and the Ethernet page ("以太网").

#include "config/OptionWords.h"
#include "pages/PageRows.h"
#include "pages/PageTexts.h"

namespace tarvex::rows {
namespace {

namespace t = pagetext;

// Fieldbus references carry zero indices. subnet1 is fixed to subnet 1 because the Profibus page
// edits subnet 1's fields.
FieldRef bus(std::string_view name) { return {RecordKind::Fieldbus, 0, 0, 0, name}; }
FieldRef subnet1(std::string_view name) { return {RecordKind::Subnet, 1, 0, 0, name}; }

// Shown read-only on every fieldbus-type page as its first row.
Row busTypeRow(const Configuration& cfg) {
  return info(t::BusType, cfg.Fieldbus.BusType, t::BusTypeHelp, bus("BusType"));
}

// When FeatureV245 is off, larger sizes are appended, giving 7 input choices up to 160 and 6
// output choices up to 112. The baud row is greyed when FeatureV233B is set.
std::vector<Row> deviceNetRows(const Configuration& cfg) {
  const FIELDBUS& f = cfg.Fieldbus;
  std::vector<std::string> inputs = {"8", "16", "32", "64", "96"};
  std::vector<std::string> outputs = {"8", "16", "32", "64"};
  if (!cfg.FeatureV245) {
    inputs.insert(inputs.end(), {"128", "160"});
    outputs.insert(outputs.end(), {"96", "112"});
  }
  return {
      busTypeRow(cfg),
      text(t::DeviceNetAddress, f.DeviceNetAddress, TextRule::ExactNumber, ValueRange{0, 63},
           t::DeviceNetAddressHelp, bus("DeviceNetAddress")),
      grey(choice(t::DeviceNetBaud, f.DeviceNetBaud, {"125K", "250K", "500K", words::AutoDetect}, t::DeviceNetBaud,
                  bus("DeviceNetBaud")),
           cfg.FeatureV233B),
      choice(t::DeviceNetInput, f.InputBytes, inputs, t::DeviceNetInputHelp, bus("InputBytes")),
      choice(t::DeviceNetOutput, f.OutputBytes, outputs, t::DeviceNetOutputHelp, bus("OutputBytes")),
  };
}

// An empty dotted address shows the value the gateway falls back to.
Row dottedRow(const char* caption, const std::string& value, const char* fallback, std::string_view name) {
  // The fallback is written only to the displayed value, and the stored field stays empty. The
  // test uses the raw value, so "-1" is blanked by shown() but does not get the fallback.
  Row r = text(caption, value, TextRule::DottedAddress, std::nullopt, "", bus(name));
  if (value.empty()) r.value = fallback;
  return r;
}

// The rows are the same for every Ethernet configuration; only the values change.
std::vector<Row> ethernetRows(const Configuration& cfg) {
  const FIELDBUS& f = cfg.Fieldbus;
  return {
      busTypeRow(cfg),
      choice(t::IpMode, f.IpMode, {words::IpStatic, words::IpDhcp}, "", bus("IpMode")),
      dottedRow(t::IpAddress, f.IpAddress, "192.168.0.110", "IpAddress"),
      dottedRow(t::SubnetMask, f.SubnetMask, "255.255.255.0", "SubnetMask"),
      dottedRow(t::GatewayAddress, f.GatewayAddress, "192.168.0.1", "GatewayAddress"),
      dottedRow(t::Dns1, f.Dns1, "0.0.0.0", "Dns1"),
      dottedRow(t::Dns2, f.Dns2, "0.0.0.0", "Dns2"),
      choice(t::EthernetLengthByte, f.LengthByteOrConfigMode, onOff(), t::EthernetLengthByteHelp,
             bus("LengthByteOrConfigMode")),
      choice(t::Transaction, f.TransactionOrConfigData, onOff(), t::TransactionHelp, bus("TransactionOrConfigData")),
  };
}

// The feature flags are tested in order (V244, then V300 or V243, then V233A or V246), and the
// first match wins. The input and output rows are built once and reused by each branch.
std::vector<Row> profibusRows(const Configuration& cfg) {
  const FIELDBUS& f = cfg.Fieldbus;
  const CONFIG& s1 = cfg.subnet(1);
  const std::vector<std::string> sizes = {"8", "16", "48", "112"};
  Row input = choice(t::ProfibusInput, f.InputBytes, sizes, "", bus("InputBytes"));
  Row output = choice(t::ProfibusOutput, f.OutputBytes, sizes, "", bus("OutputBytes"));
  // Greys the row and replaces only the shown value with the master text; the stored byte counts
  // stay as they are.
  auto setByMaster = [](Row r) {
    r = grey(std::move(r));
    r.value = t::SetByProfibusMaster;
    return r;
  };

  std::vector<Row> out = {busTypeRow(cfg)};
  if (cfg.FeatureV244) {
    out.push_back(setByMaster(input));
    out.push_back(setByMaster(output));
    out.push_back(choice(t::DoubleErrorClear, s1.DoubleErrorClear, onOff(), t::DoubleErrorClearHelp,
                         subnet1("DoubleErrorClear")));
    // With the blank caption, this branch adds four rows after the bus type, the same count as the
    // V233A/V246 branch and the final else branch.
    out.push_back(caption(""));
  } else if (cfg.FeatureV300 || cfg.FeatureV243) {
    out.push_back(setByMaster(input));
    out.push_back(setByMaster(output));
    // The three timeout and status rows appear only on V300 with a Modbus master subnet 1;
    // otherwise this branch adds just two rows.
    if (cfg.FeatureV300 && s1.Protocol == words::ModbusMaster) {
      out.push_back(choice(t::TimeoutAction, s1.TimeoutAction, {words::TimeoutClear, words::TimeoutHold},
                           t::TimeoutActionHelp, subnet1("TimeoutAction")));
      // The count is editable only while TimeoutAction is TimeoutClear.
      out.push_back(grey(text(t::TimeoutCount, s1.TimeoutCount, TextRule::Number, ValueRange{2, 254},
                              t::TimeoutCountHelp, subnet1("TimeoutCount")),
                         s1.TimeoutAction != words::TimeoutClear));
      out.push_back(choice(t::CommandStatus, s1.CommandStatus,
                           {words::Off, "1字节", "2字节", "3字节", "4字节", "5字节", "6字节"}, t::CommandStatusHelp,
                           subnet1("CommandStatus")));
    }
  } else if (cfg.FeatureV233A || cfg.FeatureV246) {
    // The configuration data decides the sizes while it is in use.
    const bool byData = f.LengthByteOrConfigMode == words::ByConfigData;
    // Exactly one of the two inputs stays editable: the byte-count choices when sizing by count,
    // and the configuration data when sizing by data.
    out.push_back(grey(input, byData));
    out.push_back(grey(output, byData));
    out.push_back(choice(t::ProfibusConfigMode, f.LengthByteOrConfigMode, {words::ByByteCount, words::ByConfigData},
                         t::ProfibusConfigModeHelp, bus("LengthByteOrConfigMode")));
    out.push_back(grey(text(t::ProfibusConfigData, f.TransactionOrConfigData, TextRule::ProfibusData, std::nullopt,
                            t::ProfibusConfigDataHelp, bus("TransactionOrConfigData")),
                       !byData));
  } else {
    out.push_back(input);
    out.push_back(output);
    out.push_back(caption(""));
    out.push_back(caption(""));
  }
  // Appended after whichever branch ran, whenever subnet 1 uses the generic protocol.
  if (s1.Protocol == words::Generic)
    out.push_back(choice(t::ProfibusLengthByte, s1.InputLengthByte, onOff(), t::ProfibusLengthByteHelp,
                         subnet1("InputLengthByte")));
  return out;
}

}  // namespace

// Dispatches on the configuration's kind; any kind that is none of the three gets no rows.
std::vector<Row> fieldbusRows(const Configuration& cfg) {
  if (cfg.kind().isDeviceNet()) return deviceNetRows(cfg);
  if (cfg.kind().isEthernet()) return ethernetRows(cfg);
  if (cfg.kind().isProfibus()) return profibusRows(cfg);
  return {};
}

}  // namespace tarvex::rows
