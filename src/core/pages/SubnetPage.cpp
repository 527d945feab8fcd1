// Rows of a subnet page ("子网…").

#include "config/OptionWords.h"
#include "pages/PageRows.h"
#include "pages/PageTexts.h"

namespace tarvex::rows {
namespace {

namespace t = pagetext;

// The serial fields behind rows 1 to 4 and 6 for the subnet's protocol.
struct SerialGroup {
  // An empty name marks a field this protocol lacks; add() then shows that row grey with no field
  // behind it.
  std::string_view baud, dataBits, parity, stopBits, transmission;
};

// Any protocol other than slave, custom or generic, ModbusMaster included, uses the Master fields.
SerialGroup groupFor(const std::string& protocol) {
  if (protocol == words::ModbusSlave)
    return {"SlaveBaud", "SlaveDataBits", "SlaveParity", "SlaveStopBits", "SlaveTransmission"};
  if (protocol == words::Custom) return {"CustomBaud", "CustomDataBits", "CustomParity", "CustomStopBits", ""};
  if (protocol == words::Generic) return {"GenericBaud", "GenericDataBits", "GenericParity", "GenericStopBits", ""};
  return {"MasterBaud", "MasterDataBits", "MasterParity", "MasterStopBits", "MasterTransmission"};
}

// Modbus master always comes first and the gateway kind adds the rest; for example, Profibus3
// offers master, slave and generic, while Ethernet adds generic only with FeatureV312.
std::vector<std::string> protocolChoices(const Configuration& cfg) {
  std::vector<std::string> out = {words::ModbusMaster};
  switch (cfg.DeviceType) {
    case GatewayKind::Profibus3: out.insert(out.end(), {words::ModbusSlave, words::Generic}); break;
    case GatewayKind::Profibus7: out.push_back(words::Generic); break;
    case GatewayKind::Ethernet:
      if (cfg.FeatureV312) out.push_back(words::Generic);
      break;
    case GatewayKind::FourSubnet: out.push_back(words::Custom); break;
    default: break;
  }
  return out;
}

// Ethernet gateways offer 4800 baud but not 300 or 600; other kinds offer the reverse.
std::vector<std::string> baudChoices(const Configuration& cfg) {
  if (cfg.kind().isEthernet()) return {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
  return {"300", "600", "1200", "2400", "9600", "19200", "38400", "57600", "115200"};
}

// The first twelve rows are appended for every protocol, greyed out rather than left out, so their
// indexes stay fixed; only the rows after them depend on gateway kind and protocol.
class SubnetRows {
 public:
  // s_ refers to the subnet record, so subnet must be a number that cfg.subnet accepts.
  SubnetRows(const Configuration& cfg, int subnet) : cfg_(cfg), number_(subnet), s_(cfg.subnet(subnet)) {}

  std::vector<Row> build() {
    const std::string& p = s_.Protocol;
    const bool master = p == words::ModbusMaster, slave = p == words::ModbusSlave, generic = p == words::Generic;
    const SerialGroup g = groupFor(p);
    const bool serialCaption = cfg_.kind().hasSerialCaptions();

    // The protocol row itself turns grey in generic mode when FeatureV243 is set or the gateway is
    // DeviceNet, so the protocol cannot be changed from this page then.
    out_.push_back(grey(choice(t::Protocol, p, protocolChoices(cfg_),
                               cfg_.kind().isEthernet() ? t::ProtocolHelpEthernet : t::ProtocolHelp, field("Protocol")),
                        generic && (cfg_.FeatureV243 || cfg_.kind().isDeviceNet())));
    std::vector<std::string> dataBits = {"8"};
    // Profibus5 offers only 8 data bits.
    if (!cfg_.kind().is(GatewayKind::Profibus5)) dataBits.push_back("7");
    add(choice(serialCaption ? t::SerialBaud : t::ModbusBaud, text(g.baud), baudChoices(cfg_),
               cfg_.FeatureV243 ? t::BaudHelpSerial : t::BaudHelp, field(g.baud)));
    add(choice(t::DataBits, text(g.dataBits), dataBits, t::DataBitsHelp, field(g.dataBits)));
    add(choice(t::Parity, text(g.parity), {words::ParityNone, words::ParityOdd, words::ParityEven}, t::ParityHelp,
               field(g.parity)));
    add(choice(t::StopBits, text(g.stopBits), {"1", "2"}, t::StopBitsHelp, field(g.stopBits)));
    // Slave address is editable only when the protocol is Modbus slave.
    add(number(t::SlaveAddress, "SlaveAddress", 0, 247, t::SlaveAddressHelp), !slave);
    // Transmission is editable only for master or slave; custom and generic have no field for it,
    // so the row is grey and empty.
    add(choice(t::Transmission, text(g.transmission), {"RTU", "ASCII"}, t::TransmissionHelp, field(g.transmission)),
        !master && !slave);
    // Pulse output cannot be chosen here, but a stored one keeps its time editable.
    add(number(t::ResponseTimeout, "ResponseTimeout", 5, 60000, t::ResponseTimeoutHelp), !master);
    // Like the response timeout above, these rows are editable only for Modbus master.
    add(number(t::PollDelay, "PollDelay", 0, 2500, t::PollDelayHelp), !master);
    add(choice(t::OutputMode, s_.OutputMode,
               {words::OutputContinuous, words::OutputDisabled, words::OutputOnChange}, t::OutputModeHelp,
               field("OutputMode")),
        !master);
    // Pulse time stays grey unless the protocol is master and the stored output mode is pulse.
    add(number(t::PulseTime, "PulseTime", 200, 2500, t::PulseTimeHelp), !master || s_.OutputMode != words::OutputPulse);
    add(number(t::ScanRatio, "ScanRatio", 1, 255, t::ScanRatioHelp), !master);

    // Rows after the fixed twelve: Ethernet adds frame rows only in generic mode, Profibus3 and
    // Profibus6 add command status, generic and interface rows, and other kinds add the interface
    // rows only with FeatureV233B.
    if (cfg_.kind().isEthernet()) {
      if (generic) ethernetFrameRows();
    } else if (cfg_.kind().is(GatewayKind::Profibus3) || cfg_.kind().is(GatewayKind::Profibus6)) {
      // Command status is offered only to a master subnet on a gateway with FeatureV300.
      if (cfg_.FeatureV300 && master)
        add(choice(t::CommandStatus, s_.CommandStatus,
                   {words::Off, "1字节", "2字节", "3字节", "4字节", "5字节", "6字节"}, t::CommandStatusHelp,
                   field("CommandStatus")));
      genericRows(generic);
      interfaceRows();
    } else if (cfg_.FeatureV233B) {
      interfaceRows();
    }
    // out_ is moved out here, so each SubnetRows object builds once; subnetRows creates a new one
    // for every call.
    return std::move(out_);
  }

 private:
  // Every row of this page refers to this subnet's record; node and command stay 0.
  FieldRef field(std::string_view name) const { return {RecordKind::Subnet, number_, 0, 0, name}; }
  // A field that fieldText cannot find reads as an empty text.
  std::string text(std::string_view name) const {
    const std::string* v = fieldText(cfg_, field(name));
    return v ? *v : std::string();
  }
  // Numbers here always have an upper bound; for example, PollDelay takes 0..2500.
  Row number(const char* caption, std::string_view name, long long min, long long max, const char* help,
             TextRule rule = TextRule::Number) const {
    return rows::text(caption, text(name), rule, ValueRange{min, max}, help, field(name));
  }
  void add(Row r, bool isGrey = false) {
    // No field behind the row for this protocol: shown grey and empty.
    const bool noField = r.field.name.empty();
    // The whole FieldRef is reset, not just its name, so the row carries no record reference at
    // all.
    if (noField) r.field = {};
    out_.push_back(grey(std::move(r), isGrey || noField));
  }

  Row frameControl(std::vector<std::string> choices) const {
    return choice(t::FrameControl, s_.FrameControl, std::move(choices),
                  cfg_.kind().isEthernet() ? t::FrameControlHelpEthernet : t::FrameControlHelp, field("FrameControl"));
  }
  Row autoSend() const { return choice(t::AutoSend, s_.AutoSend, onOff(), t::AutoSendHelp, field("AutoSend")); }
  Row useCrc() const { return choice(t::UseCrc, s_.UseCrc, onOff(), t::UseCrcHelp, field("UseCrc")); }

  void ethernetFrameRows() {
    std::vector<std::string> frames = {words::FrameByTimeout, words::FrameByCount};
    // Delimiter framing needs FeatureV312; start and end characters are editable only with
    // delimiter framing, and the character count only with count framing.
    if (cfg_.FeatureV312) frames.push_back(words::FrameByDelimiter);
    const std::string& fcText = s_.FrameControl;
    const bool byCount = fcText == words::FrameByCount, byDelimiter = fcText == words::FrameByDelimiter;
    add(frameControl(frames));
    add(number(t::CharTimeout, "CharTimeout", 10, 60000, t::CharTimeoutHelp));
    // ExactNumber refuses forms such as "08" that a plain number check would take.
    add(number(t::CharCount, "CharCount", 1, 254, t::CharCountHelp, TextRule::ExactNumber), !byCount);
    add(number(t::StartChar, "StartChar", 0, 255, t::StartCharHelp), !byDelimiter);
    add(number(t::EndChar, "EndChar", 0, 255, t::EndCharHelp), !byDelimiter);
    add(autoSend());
    // The period is grey while auto-send is off.
    add(number(t::AutoSendPeriod, "AutoSendPeriod", 10, 60000, t::AutoSendPeriodHelp), s_.AutoSend == words::Off);
    add(useCrc());
  }

  // Generic-mode rows of kinds 3 and 6: editable only in generic mode.
  void genericRows(bool generic) {
    add(frameControl({words::FrameByTimeout, words::FrameByCount}), !generic);
    add(number(t::CharTimeout, "CharTimeout", 10, 60000, t::CharTimeoutHelp), !generic);
    // In generic mode on these kinds the count tops out at 223, against 254 on the Ethernet page.
    add(number(t::CharCount, "CharCount", 1, 223, t::CharCountHelp), !generic);
    add(autoSend(), !generic);
    add(number(t::AutoSendPeriod, "AutoSendPeriod", 10, 60000, t::AutoSendPeriodHelp),
        !generic || s_.AutoSend == words::Off);
    // On Profibus6 the CRC row stays grey even in generic mode.
    add(useCrc(), !generic || cfg_.kind().is(GatewayKind::Profibus6));
  }

  void interfaceRows() {
    add(choice(t::CommInterface, s_.CommInterface, {"RS485", "RS232"}, t::CommInterfaceHelp, field("CommInterface")));
    // Always the other interface; it follows the communication interface.
    add(info(t::DebugInterface, s_.DebugInterface, t::DebugInterfaceHelp, field("DebugInterface")));
  }

  const Configuration& cfg_;
  int number_;
  const CONFIG& s_;
  std::vector<Row> out_;
};

}  // namespace

std::vector<Row> subnetRows(const Configuration& cfg, int subnet) { return SubnetRows(cfg, subnet).build(); }

}  // namespace tarvex::rows
