// The catalogue of pages that `tarvex-cli values` lists, built from the same
// page tables the grid draws.

#include "config/FunctionCodes.h"
#include "config/OptionWords.h"
#include "pages/ValueCheck.h"
#include "tree/TreeShape.h"

namespace tarvex {

std::vector<CataloguePage> pageCatalogue(const Configuration& cfg) {
  // A sample of the same kind and flags: subnet 1 takes each protocol in
  // turn, and one node carries one command per function code.
  Configuration sample = cfg;
  std::vector<CataloguePage> out;
  const std::vector<std::string> labels = topLevelLabels(sample);
  Page fieldbus = buildPage(sample, {PageKind::Fieldbus, 0, 0, 0});
  if (!fieldbus.rows.empty()) out.push_back({labels.front(), std::move(fieldbus)});

  const PageTarget subnet1{PageKind::Subnet, 1, 0, 0};
  const std::vector<std::string> protocols = buildPage(sample, subnet1).rows.at(0).choices;
  for (const std::string& protocol : protocols) {
    sample.subnet(1).Protocol = protocol;
    out.push_back({"子网 " + protocol, buildPage(sample, subnet1)});
  }

  CONFIG& s = sample.subnet(1);
  s.Protocol = words::ModbusMaster;
  s.NodeCount = 1;
  s.Nodes[0] = NodeEntry{};
  out.push_back({"节点", buildPage(sample, {PageKind::Node, 1, 1, 0})});
  s.CommandCount = 1;
  for (const FunctionCode& c : kFunctionCodes) {
    if (!c.polled()) continue;
    s.Commands[0] = ModbusCommand{};
    s.Commands[0].FunctionCode = std::to_string(c.code);
    s.Commands[0].NodeNumber = 1;
    out.push_back({"命令 " + c.choiceText(), buildPage(sample, {PageKind::Command, 1, 1, 1})});
  }
  return out;
}

}  // namespace tarvex
