// values: the option words and ranges each page allows, from the page tables.
#include <iostream>

#include "CliSupport.h"
#include "document/ChgDocument.h"
#include "pages/ValueCheck.h"

namespace tarvex::cli {
namespace {

struct ValuesArgs {
  std::string page;
  int kind = GatewayKind::Ethernet;
  std::string like;
};

int runValues(const ValuesArgs& a) {
  StderrPrompter prompter;
  Configuration cfg = newConfiguration();
  // --like wins over --kind: the file's type and flags are used and --kind is ignored.
  if (!a.like.empty()) {
    SessionState state;
    if (!loadChg(a.like, cfg, state, prompter)) return kFailed;
  } else if (a.kind != GatewayKind::Ethernet) {
    cfg = Configuration{};
    cfg.DeviceType = a.kind;
    ResetConfiguration(cfg);
    cfg.Fieldbus.BusType = busTypeForDeviceType(a.kind);
  }
  const std::vector<CataloguePage> pages = pageCatalogue(cfg);
  bool shown = false;
  for (const CataloguePage& p : pages) {
    // The page argument matches any title that contains it; an empty argument lists every page.
    if (!a.page.empty() && p.title.find(a.page) == std::string::npos) continue;
    shown = true;
    std::cout << "[" << p.title << "]\n";
    for (const Row& row : p.page.rows) {
      // Only text and choice rows have allowed values to show. An empty allowedText is printed as
      // "any text".
      if (row.kind != RowKind::Text && row.kind != RowKind::Choice) continue;
      const std::string allowed = allowedText(row);
      std::cout << "  " << row.caption << " (" << row.field.name << "): " << (allowed.empty() ? "任意文字" : allowed)
                << '\n';
    }
  }
  std::cout.flush();
  if (shown) return kOk;
  // When nothing matched, the error lists every title that was available.
  std::cerr << "没有名为 \"" << a.page << "\" 的属性页；可选:";
  for (const CataloguePage& p : pages) std::cerr << " " << p.title << ";";
  std::cerr << std::endl;
  return kFailed;
}

}  // namespace

void registerValuesCommands(CLI::App& app, CliRun& run) {
  auto a = std::make_shared<ValuesArgs>();
  CLI::App* cmd = app.add_subcommand("values", "列出各属性页每个字段允许的选项与范围");
  cmd->add_option("page", a->page, "只列标题含此文字的属性页（如 以太网、节点、命令 03）");
  cmd->add_option("--kind", a->kind, "网关类型 DeviceType (0..7)")->check(CLI::Range(0, 7));
  cmd->add_option("--like", a->like, "取此 *.chg 的网关类型与型号标志");
  cmd->callback([&run, a] { run.exitCode = runValues(*a); });
}

}  // namespace tarvex::cli
