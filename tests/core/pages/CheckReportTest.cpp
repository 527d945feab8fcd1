/*
 * Checks checkBeforeDownload, which validates a configuration before download without changing it.
 * It returns a CheckReport with located findings, prompt messages, conflicting map addresses and a
 * pass flag. checkVerdict then condenses the report into one line. Each case edits a two-read
 * Profibus baseline in one way and checks the findings against the messages a download would show.
 */
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "mapping/CheckReport.h"
#include "mapping/Validation.h"

namespace tarvex {
namespace {

using test::addNodesAndCommands;
using test::makeConfig;

// Flattens each finding to "where: what" so a whole report compares as a list of strings.
std::vector<std::string> findings(const CheckReport& r) {
  std::vector<std::string> out;
  for (const CheckFinding& f : r.findings) out.push_back(f.where + ": " + f.what);
  return out;
}

// A Profibus gateway, node 1 with a read of two registers at 0 and at 10.
Configuration twoReads() {
  Configuration cfg = makeConfig(1);
  addNodesAndCommands(cfg, 1, {"3", "4"});
  // Each command reads 2 registers, which is 4 bytes, so the maps at 0 and 10 don't overlap in the
  // clean case.
  for (ModbusCommand& c : cfg.subnet(1).Commands) {
    c.DataCount = "2";
    c.StartAddress = "0";
    c.BitOffset = "0";
  }
  cfg.subnet(1).Commands[0].MapAddress = "0";
  cfg.subnet(1).Commands[1].MapAddress = "10";
  return cfg;
}

// messages only need to be contained in r.messages, because a failing check may also post other
// messages.
TEST(CheckReport, CasesAgreeWithTheDownload) {
  struct Case {
    const char* name;
    void (*edit)(Configuration&);
    bool passed;
    std::vector<std::string> findings;
    std::vector<std::string> messages;  // must be among the messages
  };
  const Case cases[] = {
      {"clean", [](Configuration&) {}, true, {}, {}},
      {"unfilled node address",
       [](Configuration& c) {
         c.subnet(1).NodeCount = 2;
         c.subnet(1).Nodes[1] = {"-1", "新节点"};
       },
       false, {"子网1 节点2: 节点地址不能为空!"}, {"节点地址不能为空!"}},
      {"overlapping reads", [](Configuration& c) { c.subnet(1).Commands[1].MapAddress = "2"; }, false,
       {"子网1 节点1 命令1 (03 读保持寄存器): 内存映射有冲突 (0002～0003)",
        "子网1 节点1 命令2 (04 读输入寄存器): 内存映射有冲突 (0002～0003)"},
       {"内存映射有冲突!"}},
      {"missing values",
       [](Configuration& c) {
         c.subnet(1).PollDelay = "-1";
         c.subnet(1).Commands[1].StartAddress = "-1";
       },
       false, {"子网1: 轮询延时时间未填", "子网1 节点1 命令2 (04 读输入寄存器): 起始地址未填"},
       {kDownloadIncomplete}},
      {"beyond the input area", [](Configuration& c) { c.subnet(1).Commands[1].MapAddress = "6F"; }, false,
       {"子网1 节点1 命令2 (04 读输入寄存器): 输入命令的映射地址超出范围!"},
       {"节点-1 中输入命令的映射地址超出范围!"}},
      {"uneven Profibus bytes", [](Configuration& c) { c.Fieldbus.OutputBytes = "48"; }, false,
       {"FIELDBUS: Profibus输入输出字节数必须一致!"}, {"Profibus输入输出字节数必须一致!"}},
  };
  for (const Case& c : cases) {
    Configuration cfg = twoReads();
    c.edit(cfg);
    const Configuration before = cfg;
    const CheckReport r = checkBeforeDownload(cfg);
    // The report must come from copies, leaving the caller's configuration equal to its state
    // before the checks.
    EXPECT_EQ(cfg, before) << c.name << ": the checks ran on the caller's records";
    EXPECT_EQ(r.passed, c.passed) << c.name;
    EXPECT_EQ(findings(r), c.findings) << c.name;
    for (const std::string& m : c.messages)
      EXPECT_NE(std::find(r.messages.begin(), r.messages.end(), m), r.messages.end()) << c.name << ": " << m;
    // The verdict starts with the pass text or the fail prefix, whatever findings follow.
    EXPECT_EQ(checkVerdict(r).rfind(c.passed ? "检查通过" : "检查未通过: ", 0), 0u) << checkVerdict(r);
  }
}

// With the second map moved to 2, the first read covers 0 to 3 and the second covers 2 to 5. The
// overlap is 2 to 3, so both commands are reported and conflictAddresses lists 2 and 3.
TEST(CheckReport, ConflictAddressesAndVerdictLine) {
  Configuration cfg = twoReads();
  cfg.subnet(1).Commands[1].MapAddress = "2";
  const CheckReport r = checkBeforeDownload(cfg);
  EXPECT_EQ(r.conflictAddresses, (std::vector<int>{2, 3}));
  EXPECT_EQ(checkVerdict(r),
            "检查未通过: 子网1 节点1 命令1 (03 读保持寄存器): 内存映射有冲突 (0002～0003); "
            "子网1 节点1 命令2 (04 读输入寄存器): 内存映射有冲突 (0002～0003)");
}

// Device type 4 puts its command on subnet 2, and the general checks there also include the TCP
// map limit of 512.
TEST(CheckReport, EthernetGatewayRunsTheTcpChecksToo) {
  Configuration cfg = makeConfig(4);
  addNodesAndCommands(cfg, 1, {"3"}, 2);
  ModbusCommand& c = cfg.subnet(2).Commands[0];
  c.StartAddress = c.BitOffset = "0";
  c.DataCount = "10";
  c.MapAddress = "1F0";  // 20 bytes from 0x1F0 end beyond 512
  const CheckReport r = checkBeforeDownload(cfg);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(findings(r), (std::vector<std::string>{"子网2 节点1 命令1 (03 读保持寄存器): 数据映射地址超出最大有效值!"}));
}

}  // namespace
}  // namespace tarvex
