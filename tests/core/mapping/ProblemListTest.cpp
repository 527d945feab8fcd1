/*
 * Checks listProblems, which gathers every problem in a configuration at once. Each problem
 * carries its message, the page and field to open, and for map conflicts a detail naming the
 * command and its bytes. One case table is reused to confirm that each problem points at a real
 * grid row of buildPage, and that the download checks stop on the first non-conflict problem with
 * the same message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MappingFixtures.h"
#include "RecordingPrompter.h"
#include "mapping/MemoryMap.h"
#include "mapping/ProblemList.h"
#include "mapping/Validation.h"

namespace tarvex {
namespace {

using test::addCommand;
using test::masterConfig;

// One expected problem; detail stays empty unless the problem is a map conflict.
struct Expected {
  std::string text;
  PageTarget target;
  std::string_view field;
  std::string detail = {};
};

struct ProblemCase {
  const char* name;
  std::function<Configuration()> build;
  std::vector<Expected> expected;
};

// Targets as the problem list builds them: a command target carries 1 in the third slot and the
// command number, counted from 1, in the fourth.
constexpr PageTarget kFieldbus{PageKind::Fieldbus, 0, 0, 0};
PageTarget subnet(int n) { return {PageKind::Subnet, n, 0, 0}; }
PageTarget command(int n, int i) { return {PageKind::Command, n, 1, i}; }

// Static, so the three tests below walk one shared table.
const std::vector<ProblemCase>& cases() {
  static const std::vector<ProblemCase> c = {
      {"complete profibus", [] { auto cfg = masterConfig(1); addCommand(cfg, 1, "3", "2"); return cfg; }, {}},
      {"every missing value of every command, not only the first",
       [] {
         // A "-1" text marks a value as unfilled. Every gap is listed, in subnet and command
         // order, whereas the download checks stop at the first.
         Configuration cfg = masterConfig(2);
         cfg.subnet(2).ResponseTimeout = "-1";
         addCommand(cfg, 2, "3", "-1", "-1");
         addCommand(cfg, 2, "3", "2").SlaveAddress = "-1";
         addCommand(cfg, 3, "3", "2", "10", "-1");
         return cfg;
       },
       {{"\"子网2响应等待时间未填", subnet(2), "ResponseTimeout"},
        {"子网2下节点-5数据个数未填", command(2, 1), "DataCount"},
        {"子网2下节点-5映射起始地址未填", command(2, 1), "MapAddress"},
        {"子网2节点地址未填", command(2, 2), "SlaveAddress"},
        {"子网3下节点-5映射位偏移量未填", command(3, 1), "BitOffset"}}},
      {"empty node addresses in all four subnets",
       [] {
         // Both "-1" and an empty address count as missing; each bad subnet gets its own entry
         // with a node target.
         Configuration cfg = masterConfig(2);
         cfg.subnet(1).Nodes[0].Address = "-1";
         cfg.subnet(4).Nodes[0].Address = "";
         return cfg;
       },
       {{kNodeAddressEmpty, {PageKind::Node, 1, 1, 0}, "Address"},
        {kNodeAddressEmpty, {PageKind::Node, 4, 1, 0}, "Address"}}},
      {"slave without address",
       [] { auto cfg = masterConfig(1); cfg.subnet(1).Protocol = words::ModbusSlave; cfg.subnet(1).SlaveAddress = ""; return cfg; },
       {{kDownloadIncomplete, subnet(1), "SlaveAddress"}}},
      {"profibus sizes differ",
       [] { auto cfg = masterConfig(1); cfg.Fieldbus.InputBytes = "32"; cfg.Fieldbus.OutputBytes = "16"; return cfg; },
       {{"Profibus输入输出字节数必须一致!", kFieldbus, "OutputBytes"}}},
      {"input beyond the area",
       [] { auto cfg = masterConfig(1); addCommand(cfg, 1, "3", "2"); addCommand(cfg, 1, "3", "100", "3FF0"); return cfg; },
       {{"节点-5 中输入命令的映射地址超出范围!", command(1, 2), "MapAddress"}}},
      {"two commands sharing bytes",
       [] { auto cfg = masterConfig(2); addCommand(cfg, 1, "3", "2", "10"); addCommand(cfg, 3, "4", "4", "12"); return cfg; },
       {{kMapConflict, command(1, 1), "MapAddress", "读保持寄存器 0012-0013"},
        {kMapConflict, command(3, 1), "MapAddress", "读输入寄存器 0012-0013"}}},
      {"ethernet map beyond its 512 bytes",
       [] { auto cfg = masterConfig(4); addCommand(cfg, 2, "16", "4", "41FF"); return cfg; },
       {{kMapBeyondLimit, command(2, 1), "MapAddress"}}},
  };
  return c;
}

// Sizes are asserted first, with the first message printed, so a missing or extra problem shows
// before any field mismatch.
TEST(ProblemList, ListsEachFailingItemWithItsPlace) {
  for (const ProblemCase& c : cases()) {
    const auto problems = listProblems(c.build());
    ASSERT_EQ(problems.size(), c.expected.size()) << c.name << (problems.empty() ? "" : ": " + problems[0].text);
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].text, c.expected[i].text) << c.name << " #" << i;
      EXPECT_EQ(problems[i].where.target, c.expected[i].target) << c.name << " #" << i;
      EXPECT_EQ(problems[i].where.field, c.expected[i].field) << c.name << " #" << i;
      EXPECT_EQ(problems[i].detail, c.expected[i].detail) << c.name << " #" << i;
    }
  }
}

// The grid row of a problem is the row of its field on its page.
TEST(ProblemList, GridRowShowsTheField) {
  // gridRow must index a row of the rebuilt page whose field name is the problem's field.
  for (const ProblemCase& c : cases()) {
    const Configuration cfg = c.build();
    for (const Problem& p : listProblems(cfg)) {
      const Page page = buildPage(cfg, p.where.target);
      ASSERT_GE(p.where.gridRow, 0) << c.name << ": " << p.text;
      ASSERT_LT(static_cast<size_t>(p.where.gridRow), page.rows.size()) << c.name;
      EXPECT_EQ(page.rows[static_cast<size_t>(p.where.gridRow)].field.name, p.where.field) << c.name;
    }
  }
}

// The first download problem is what the download itself stops with.
TEST(ProblemList, FirstDownloadProblemIsTheDownloadsOwnMessage) {
  // With a fresh SessionState the download checks do not stop on conflicts, so conflict problems
  // are dropped from the expected list.
  for (const ProblemCase& c : cases()) {
    Configuration cfg = c.build();
    std::vector<Problem> download;
    for (Problem& p : listProblems(cfg))
      if (p.text != kMapConflict) download.push_back(p);
    SessionState state;
    // Questions are answered No, so any question asked would also stop the download.
    test::RecordingPrompter prompter(false);
    bool go;
    // Ethernet kinds run the TCP sequence; serial kinds must pass the opening checks and then the
    // second stage, which runs only if the opening went.
    if (cfg.kind().isEthernet()) {
      go = TcpDownloadChecks(cfg, state, prompter) == Verdict::Go;
    } else {
      go = SerialDownloadOpeningChecks(cfg, state, prompter) == Verdict::Go &&
           SerialSecondStage(cfg, state, prompter) == Verdict::Go;
    }
    EXPECT_EQ(go, download.empty()) << c.name;
    if (download.empty()) continue;
    ASSERT_FALSE(prompter.messages.empty()) << c.name;
    const std::string& shown = prompter.messages.front();
    // The shown text may carry the incomplete-download heading and a blank line in front of the
    // problem text.
    EXPECT_TRUE(shown == download[0].text || shown == std::string(kDownloadIncomplete) + "\n\n" + download[0].text)
        << c.name << ": " << shown;
  }
}

}  // namespace
}  // namespace tarvex
