// Rows of the node page and the command page.

#include "config/OptionWords.h"
#include "pages/CommandRules.h"
#include "pages/PageRows.h"
#include "pages/PageTexts.h"

namespace tarvex::rows {
namespace {

namespace t = pagetext;

// The first matching test wins, so FeatureV244 overrides the device type. Type 3 gets the Profibus
// text only with FeatureV300. Any other type, for example 5, gets an empty string.
std::string dataCountHelp(const Configuration& cfg) {
  const int dt = cfg.DeviceType;
  if (cfg.FeatureV244) return t::DataCountHelpV244;
  if (dt == 0) return t::DataCountHelpDeviceNet;
  if (dt == 1 || dt == 7 || (dt == 3 && cfg.FeatureV300)) return t::DataCountHelpProfibus;
  if (dt == 2) return t::DataCountHelpFourSubnet;
  return {};
}

// A Profibus3 kind takes precedence over FeatureV233A; all other cases get the byte-swap text.
std::string wordMappingHelp(const Configuration& cfg) {
  if (cfg.kind().is(GatewayKind::Profibus3)) return t::WordMappingHelpKind3;
  if (cfg.FeatureV233A) return t::WordMappingHelpV233A;
  return t::ByteSwapHelp;
}

}  // namespace

// The node index is 1-based and not checked here, so the caller must pass a valid entry.
std::vector<Row> nodeRows(const Configuration& cfg, int subnet, int node) {
  const NodeEntry& n = cfg.subnet(subnet).Nodes[static_cast<size_t>(node - 1)];
  return {text(t::NodeAddress, n.Address, TextRule::NodeAddress, ValueRange{0, 247}, t::NodeAddressHelp,
               {RecordKind::Node, subnet, node, 0, "Address"})};
}

// Like nodeRows, the command index is 1-based and used unchecked.
std::vector<Row> commandRows(const Configuration& cfg, int subnet, int command) {
  const CONFIG& s = cfg.subnet(subnet);
  const ModbusCommand& c = s.Commands[static_cast<size_t>(command - 1)];
  const std::string& fc = c.FunctionCode;
  auto field = [&](std::string_view name) { return FieldRef{RecordKind::Command, subnet, 0, command, name}; };

  // The slave address is a copy of the owning node's address.
  std::string slave = c.SlaveAddress;
  // If NodeNumber points at an existing node, that node's address is shown. Otherwise the
  // command's stored SlaveAddress is shown.
  if (c.NodeNumber >= 1 && c.NodeNumber <= s.NodeCount) slave = s.Nodes[static_cast<size_t>(c.NodeNumber - 1)].Address;

  std::vector<Row> out;
  out.push_back(info(t::NodeAddress, slave, t::NodeAddressHelp, field("SlaveAddress")));
  out.push_back(info(t::FunctionCode, fc, t::FunctionCodeHelp, field("FunctionCode")));
  out.push_back(text(t::StartAddress, c.StartAddress, TextRule::StartAddress, ValueRange{0, 65535},
                     t::StartAddressHelp, field("StartAddress")));

  // An empty range from dataCountRange greys the count row.
  const std::optional<ValueRange> counts = dataCountRange(cfg, fc);
  Row count = text(t::DataCount, c.DataCount, TextRule::DataCount, counts, dataCountHelp(cfg), field("DataCount"));
  // The flag is set exactly when dataCountHelp returned nothing, for example on device type 5
  // without FeatureV244.
  count.keepsHelp = count.help.empty();
  out.push_back(grey(count, !counts));

  Row map = text(t::MapAddress, c.MapAddress, TextRule::MapAddress, std::nullopt,
                 cfg.FeatureV244 ? t::MapAddressHelpV244 : t::MapAddressHelp, field("MapAddress"));
  map.areas = mapAreas(cfg, fc);
  out.push_back(map);

  // The bit offset is editable only for codes outside 3, 4, 6 and 16.
  const bool registers = fc == "3" || fc == "4" || fc == "6" || fc == "16";
  out.push_back(grey(text(t::BitOffset, c.BitOffset, TextRule::ExactNumber, ValueRange{0, 7}, t::BitOffsetHelp,
                          field("BitOffset")),
                     registers));
  out.push_back(info(t::ByteCount, c.ByteCount, "", field("ByteCount")));

  const bool wordMapping = cfg.usesWordMapping();
  std::vector<std::string> mappings = wordMapping
                                          ? std::vector<std::string>{words::WordFull, words::WordHighByte,
                                                                     words::WordLowByte}
                                          : std::vector<std::string>{words::SwapNone, words::Swap};
  // The mapping row is greyed for the bit codes 1, 2, 5 and 15, and for the write codes 6 and 16
  // when word mapping is in use.
  const bool bits = fc == "1" || fc == "2" || fc == "5" || fc == "15";
  const bool fixedWords = (fc == "6" || fc == "16") && wordMapping;
  out.push_back(grey(choice(wordMapping ? t::WordMapping : t::ByteSwap, c.WordMapping, mappings,
                            wordMappingHelp(cfg), field("WordMapping")),
                     bits || fixedWords));
  // The check type is derived from the subnet by checkTypeFor and shown read-only.
  out.push_back(info(t::CheckType, checkTypeFor(s, c.CheckType), "", field("CheckType")));
  out.push_back(choice(t::ScanMode, c.ScanMode, {words::ScanFast, words::ScanSlow}, t::ScanModeHelp,
                       field("ScanMode")));
  return out;
}

}  // namespace tarvex::rows
