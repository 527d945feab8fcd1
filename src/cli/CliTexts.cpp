/*
 * Turns CLI11's help pages and parse errors into Chinese. useChineseHelp relabels the formatter
 * and the default option group on the root app and must run before options are added, because
 * option_defaults only shape options created later. addExitCodeFooters runs after registration and
 * gives every direct subcommand the same group and footer. usageErrorText rewrites one error
 * message through an ordered table of regexes.
 */
#include "CliTexts.h"

#include <regex>
#include <utility>
#include <vector>

namespace tarvex::cli {
namespace {

// One footer text shared by the root app and each subcommand, so the exit codes read the same on
// every help page.
constexpr const char* kExitCodes = "退出码: 0 成功; 1 拒绝或失败（原因在标准错误上）; 2 用法错误";

}  // namespace

void useChineseHelp(CLI::App& app) {
  auto formatter = app.get_formatter();
  const std::pair<const char*, const char*> labels[] = {
      {"Usage", "用法"},      {"OPTIONS", "选项"},        {"SUBCOMMAND", "子命令"}, {"SUBCOMMANDS", "子命令"},
      {"Positionals", "参数"}, {"REQUIRED", "必需"},        {"Excludes", "不可同用"}, {"Needs", "需要"},
      {"Env", "环境变量"},      {"TEXT", "文字"},            {"INT", "整数"},         {"UINT", "非负整数"},
      {"FLOAT", "数"}};
  for (const auto& [key, text] : labels) formatter->label(key, text);
  app.option_defaults()->group("选项")->always_capture_default();
  app.set_help_flag("-h,--help", "显示此帮助并退出");
  app.footer(kExitCodes);
}

void addExitCodeFooters(CLI::App& app) {
  // An empty filter returns every direct subcommand; subcommands nested deeper are not visited.
  for (CLI::App* sub : app.get_subcommands({})) {
    sub->group("子命令");
    if (CLI::Option* help = sub->get_help_ptr()) help->group("选项");
    sub->footer(kExitCodes);
  }
}

std::string usageErrorText(const CLI::ParseError& e) {
  // Static, so the regexes are compiled once. Order matters because the first full match wins: "A
  // subcommand is required" must come before "(.*) is required", which would otherwise turn it
  // into "缺少必需的 A subcommand".
  static const std::vector<std::pair<std::regex, const char*>> rules = {
      {std::regex("^A subcommand is required$"), "需要一个子命令（见 --help）"},
      {std::regex("^(.*) is required$"), "缺少必需的 $1"},
      {std::regex("^The following arguments? (was|were) not expected: (.*)$"), "多余的参数: $2"},
      {std::regex("^(.*) excludes (.*)$"), "$1 与 $2 不能同时使用"},
      {std::regex("^(.*) requires (.*)$"), "$1 需要 $2"},
      {std::regex("^Could not convert: (.*) = (.*)$"), "无法转换: $1 = $2"},
      {std::regex("^The value (.*) is not an allowed value for (.*)$"), "$2 不接受 $1"},
      {std::regex("^Expected exactly (\\d+) arguments to (.*), got (\\d+)$"), "$2 需要 $1 个值，给了 $3 个"},
      {std::regex("^(.*): (\\d+) required (.*) missing$"), "$1 缺少值"},
      {std::regex("^(.*): Value (.*) not in range (.*) to (.*)$"), "$1: 值 $2 不在 $3～$4 之内"},
      {std::regex("^(.*): (.*) not in (\\{.*\\})$"), "$1: $2 不在 $3 之中"},
      {std::regex("^(.*): Value (.*) could not be converted$"), "$1: 无法转换值 $2"},
      {std::regex("^(.*): Failed parsing (.*) as a (.*)$"), "$1: 无法把 $2 读作数字"},
  };
  const std::string text = e.what();
  for (const auto& [pattern, replacement] : rules)
    if (std::regex_match(text, pattern)) return std::regex_replace(text, pattern, replacement);
  // A message no rule matches is returned unchanged, in English.
  return text;
}

}  // namespace tarvex::cli
