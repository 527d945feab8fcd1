#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "RecordingPrompter.h"
#include "config/OptionWords.h"
#include "pages/PropertyPage.h"
#include "tree/TreeEditor.h"

namespace tarvex::test {

using Flag = bool Configuration::*;

// A configuration as "新建" makes it for the gateway kind, with the given
// model flags set before the reset.
inline Configuration makeConfig(int deviceType, std::initializer_list<Flag> flags = {}) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  for (Flag f : flags) cfg.*f = true;
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(deviceType);
  return cfg;
}

// One line per row: caption, a letter for the kind (- caption, g grey,
// t text, c choice) and the shown value.
inline std::string layout(const Page& page) {
  std::string out;
  for (const Row& r : page.rows) {
    const char* kind = r.kind == RowKind::Caption ? "-" : r.kind == RowKind::Info ? "g" : r.kind == RowKind::Text ? "t" : "c";
    out += r.caption + " " + kind + ":" + r.value + "\n";
  }
  return out;
}

inline const Row* rowOf(const Page& page, const std::string& caption) {
  for (const Row& r : page.rows)
    if (r.caption == caption) return &r;
  return nullptr;
}

inline size_t indexOf(const Page& page, const std::string& caption) {
  for (size_t i = 0; i < page.rows.size(); ++i)
    if (page.rows[i].caption == caption) return i;
  return page.rows.size();
}

// A Modbus-master subnet 1 with `nodes` nodes (addresses 1, 2, …) and one
// command per function code given, all on node 1.
inline void addNodesAndCommands(Configuration& cfg, int nodes, std::initializer_list<const char*> codes, int subnet = 1) {
  CONFIG& s = cfg.subnet(subnet);
  s.Protocol = words::ModbusMaster;
  s.NodeCount = nodes;
  for (int n = 0; n < nodes; ++n) s.Nodes[static_cast<size_t>(n)] = {std::to_string(n + 1), "节点-" + std::to_string(n + 1)};
  s.CommandCount = static_cast<int>(codes.size());
  size_t i = 0;
  for (const char* code : codes) {
    ModbusCommand& c = s.Commands[i++];
    c.FunctionCode = code;
    c.NodeNumber = 1;
    c.SlaveAddress = "1";
    c.WordMapping = cfg.usesWordMapping() ? words::WordFull : words::SwapNone;
    c.ScanMode = words::ScanFast;
    if (std::string(code) == "5" || std::string(code) == "6") c.DataCount = "1";
  }
}

// The view's records with a tree and the pages working on them.
struct Editor {
  explicit Editor(Configuration c) : cfg(std::move(c)) { tree.RebuildTree(); }
  CommitResult commit(const PageTarget& t, size_t row, const std::string& text, bool stillSelected = true) {
    return pages.commit(t, row, text, stillSelected);
  }
  Configuration cfg;
  SessionState state;
  RecordingPrompter prompter;
  TreeEditor tree{cfg, state, prompter};
  PropertyPages pages{cfg, state, prompter, &tree};
};

}  // namespace tarvex::test
