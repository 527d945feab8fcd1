/*
 * Tests diffConfigurations and its two renderings. differenceLine gives "path: old → new" text,
 * and differencesToJson gives a list of path/old/new objects. Each test edits a copy of the same
 * base configuration and checks the differences in several ways: as lines, as paths that work as
 * JSON pointers into configurationToJson output, as FieldRef locations, and as JSON. A side that
 * lacks an entry shows as 无 in a line and as null in JSON. Strings are quoted and numbers and
 * booleans are bare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "document/ChgJson.h"
#include "document/ConfigDiff.h"

namespace tarvex {
namespace {

using nlohmann::json;

// Subnet 2 gets two nodes and four identical commands. A single field edit therefore yields a
// single difference, and lowering a count drops whole entries.
Configuration base() {
  Configuration cfg = newConfiguration();
  CONFIG& c = cfg.subnet(2);
  c.NodeCount = 2;
  c.Nodes[0] = {"7", "节点-7"};
  c.Nodes[1] = {"8", "节点-8"};
  c.CommandCount = 4;
  for (int i = 0; i < 4; ++i) c.Commands[i] = {"7", "3", "0", "2", "0", "0", "4", "交换", "CRC", "慢速扫描", 1};
  return cfg;
}

// Keeps the order diffConfigurations returns, which the expected lists depend on.
std::vector<std::string> lines(const Configuration& a, const Configuration& b) {
  std::vector<std::string> out;
  for (const ConfigDifference& d : diffConfigurations(a, b)) out.push_back(differenceLine(d));
  return out;
}

TEST(ConfigDiff, ListsEachChangeAsPathOldNew) {
  struct Case {
    const char* what;
    std::function<void(Configuration&)> edit;
    std::vector<std::string> expected;
  };
  // The removal case shows the order within a subnet: both counts come first, then the dropped
  // node, then the dropped command. Each dropped entry is printed whole, as a JSON object with
  // sorted keys, against 无.
  const Case cases[] = {
      {"equal", [](Configuration&) {}, {}},
      {"command field", [](Configuration& c) { c.subnet(2).Commands[3].MapAddress = "10"; },
       {"CONFIG[1].Commands[3].MapAddress: \"0\" → \"10\""}},
      {"top-level values", [](Configuration& c) { c.DeviceType = 2; c.FeatureV300 = true; },
       {"DeviceType: 4 → 2", "FeatureV300: false → true"}},
      {"fieldbus and subnet text", [](Configuration& c) { c.Fieldbus.IpAddress = "10.0.0.9"; c.subnet(4).PollDelay = "节"; },
       {"FIELDBUS.IpAddress: \"" + base().Fieldbus.IpAddress + "\" → \"10.0.0.9\"",
        "CONFIG[3].PollDelay: \"" + base().subnet(4).PollDelay + "\" → \"节\""}},
      {"node number of a command", [](Configuration& c) { c.subnet(2).Commands[0].NodeNumber = 2; },
       {"CONFIG[1].Commands[0].NodeNumber: 1 → 2"}},
      {"removed node and command",
       [](Configuration& c) { c.subnet(2).NodeCount = 1; c.subnet(2).CommandCount = 3; },
       {"CONFIG[1].NodeCount: 2 → 1", "CONFIG[1].CommandCount: 4 → 3",
        "CONFIG[1].Nodes[1]: {\"Address\":\"8\",\"Name\":\"节点-8\"} → 无",
        "CONFIG[1].Commands[3]: {\"BitOffset\":\"0\",\"ByteCount\":\"4\",\"CheckType\":\"CRC\",\"DataCount\":\"2\","
        "\"FunctionCode\":\"3\",\"MapAddress\":\"0\",\"NodeNumber\":1,\"ScanMode\":\"慢速扫描\",\"SlaveAddress\":\"7\","
        "\"StartAddress\":\"0\",\"WordMapping\":\"交换\"} → 无"}},
      {"added node", [](Configuration& c) { c.subnet(1).NodeCount = 1; c.subnet(1).Nodes[0] = {"3", "节点-3"}; },
       {"CONFIG[0].NodeCount: 0 → 1", "CONFIG[0].Nodes[0]: 无 → {\"Address\":\"3\",\"Name\":\"节点-3\"}"}},
  };
  for (const Case& c : cases) {
    // base() is rebuilt for each case and for each comparison, so no edit leaks into another case.
    Configuration changed = base();
    c.edit(changed);
    EXPECT_EQ(lines(base(), changed), c.expected) << c.what;
  }
}

TEST(ConfigDiff, EntriesBeyondTheCountsAreNotCompared) {
  Configuration a = base(), b = base();
  // CommandCount is 4 and NodeCount in subnet 1 is 0, so Commands[10] and Nodes[5] lie past the
  // counts and must not count as changes.
  b.subnet(2).Commands[10].MapAddress = "99";  // unused slot
  b.subnet(1).Nodes[5].Name = "x";
  EXPECT_TRUE(diffConfigurations(a, b).empty());
}

// Every path names a value of the JSON form on the sides that have it, with that value.
TEST(ConfigDiff, PathsAreTheJsonFormsNames) {
  Configuration a = base(), b = base();
  b.FileVersion = 233;
  b.Fieldbus.Dns2 = "1.1.1.1";
  b.subnet(2).Nodes[1].Name = "泵";
  b.subnet(2).Commands[2].CheckType = "LRC";
  b.subnet(2).CommandCount = 2;
  b.subnet(3).Protocol = "Modbus从站";
  const json ja = configurationToJson(a), jb = configurationToJson(b);
  const auto diffs = diffConfigurations(a, b);
  ASSERT_EQ(diffs.size(), 7u);  // five edits (one inside a removed command), CommandCount, two removed commands
  for (const ConfigDifference& d : diffs) {
    // Turns a path into a JSON pointer, for example "CONFIG[1].Commands[3]" into
    // "/CONFIG/1/Commands/3".
    const std::string pointer =
        "/" + std::regex_replace(std::regex_replace(d.path, std::regex(R"(\[(\d+)\])"), "/$1"), std::regex(R"(\.)"), "/");
    if (d.before) EXPECT_EQ(ja.at(json::json_pointer(pointer)), *d.before) << d.path;
    else EXPECT_FALSE(ja.contains(json::json_pointer(pointer))) << d.path;
    if (d.after) EXPECT_EQ(jb.at(json::json_pointer(pointer)), *d.after) << d.path;
    else EXPECT_FALSE(jb.contains(json::json_pointer(pointer))) << d.path;
  }
}

TEST(ConfigDiff, LocationsPointAtTheRecord) {
  Configuration a = base(), b = base();
  b.subnet(2).Commands[1].DataCount = "5";
  b.subnet(2).Nodes[0].Address = "9";
  b.subnet(2).CommandCount = 1;
  const auto diffs = diffConfigurations(a, b);
  ASSERT_EQ(diffs.size(), 5u);
  // Only CommandCount lowered to 1, Nodes[0].Address and the DataCount edit in Commands[1] change.
  // Commands[1] is dropped, so its edit is folded into one whole-record difference, leaving five.
  // A FieldRef holds the 1-based subnet 2, while the path says CONFIG[1]. Node and command numbers
  // are 1-based too: Nodes[0] is node 1 and Commands[3] is command 4. A whole dropped record has
  // an empty field name.
  EXPECT_EQ(diffs[0].where, (FieldRef{RecordKind::Subnet, 2, 0, 0, "CommandCount"}));
  EXPECT_EQ(diffs[1].where, (FieldRef{RecordKind::Node, 2, 1, 0, "Address"}));
  EXPECT_EQ(diffs[2].where, (FieldRef{RecordKind::Command, 2, 0, 2, ""}));
  EXPECT_EQ(diffs[4].where.command, 4);
}

TEST(ConfigDiff, JsonListHasNullForAMissingSide) {
  Configuration a = base(), b = base();
  b.subnet(2).NodeCount = 1;
  const json j = differencesToJson(diffConfigurations(a, b));
  ASSERT_EQ(j.size(), 2u);
  // Counts appear as bare numbers under "old" and "new".
  EXPECT_EQ(j[0], (json{{"path", "CONFIG[1].NodeCount"}, {"old", 2}, {"new", 1}}));
  EXPECT_EQ(j[1]["path"], "CONFIG[1].Nodes[1]");
  EXPECT_TRUE(j[1]["new"].is_null());
  EXPECT_EQ(j[1]["old"]["Name"], "节点-8");
}

}  // namespace
}  // namespace tarvex
