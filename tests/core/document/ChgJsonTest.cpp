/*
 * Tests the JSON form of a configuration. A sample with one node and one command in subnet 2 is
 * turned into JSON, checked at chosen keys, read back, and written out again. The CHG bytes must
 * also survive a write, read and write cycle. A second test breaks the sample one key at a time.
 * For each break it requires configurationFromJson to throw a JsonFormError whose message names
 * that key.
 */
#include <gtest/gtest.h>

#include "document/ChgFormat.h"
#include "document/ChgJson.h"

namespace tarvex {
namespace {

using nlohmann::json;

// subnet(2) appears as CONFIG[1] in the JSON. The command's last value, 1, comes out as its
// NodeNumber.
json sample() {
  Configuration cfg = newConfiguration();
  CONFIG& c = cfg.subnet(2);
  c.NodeCount = 1;
  c.Nodes[0] = {"7", "节点-7"};
  c.CommandCount = 1;
  c.Commands[0] = {"7", "3", "0", "2", "4000", "0", "4", "交换", "CRC", "慢速扫描", 1};
  return configurationToJson(cfg);
}

TEST(ChgJson, RoundTripThroughJsonKeepsTheFileBytes) {
  const json j = sample();
  EXPECT_EQ(j["DeviceType"], 4);
  EXPECT_EQ(j["FIELDBUS"]["BusType"], "EtherNet/IP");
  EXPECT_EQ(j["CONFIG"].size(), 4u);
  EXPECT_EQ(j["CONFIG"][1]["Nodes"][0]["Name"], "节点-7");
  EXPECT_EQ(j["CONFIG"][1]["Commands"][0]["NodeNumber"], 1);
  EXPECT_EQ(j["CONFIG"][0]["Nodes"].size(), 0u);
  const Configuration back = configurationFromJson(j);
  EXPECT_EQ(configurationToJson(back), j);
  // Compares two successive writes, so reading back must keep everything that writing puts out.
  EXPECT_EQ(writeChg(*readChg(writeChg(back))), writeChg(back));
}

TEST(ChgJson, RefusesBrokenInvariantsNamingTheKey) {
  struct Case { const char* key; std::function<void(json&)> edit; };
  // Each case pairs an edit with the path expected in the error. Together the cases require
  // several rules. A count must agree with its array, so an emptied Commands array is reported as
  // CommandCount. A command's NodeNumber must lie between 1 and NodeCount, so 0 and 2 both fail
  // with one node. The CONFIG array must keep four entries, and FIELDBUS must have exactly its own
  // keys.
  const Case cases[] = {
      {"CONFIG[1].NodeCount", [](json& j) { j["CONFIG"][1]["NodeCount"] = 9; }},
      {"CONFIG[0].CommandCount", [](json& j) { j["CONFIG"][0]["CommandCount"] = -1; }},
      {"CONFIG[1].NodeCount", [](json& j) { j["CONFIG"][1]["NodeCount"] = 2; }},
      {"CONFIG[1].CommandCount", [](json& j) { j["CONFIG"][1]["Commands"] = json::array(); }},
      {"CONFIG[1].Nodes", [](json& j) { j["CONFIG"][1]["Nodes"] = "x"; }},
      {"CONFIG[1].Commands[0].NodeNumber", [](json& j) { j["CONFIG"][1]["Commands"][0]["NodeNumber"] = 2; }},
      {"CONFIG[1].Commands[0].NodeNumber", [](json& j) { j["CONFIG"][1]["Commands"][0]["NodeNumber"] = 0; }},
      {"CONFIG[3].DebugInterface", [](json& j) { j["CONFIG"][3]["DebugInterface"] = "RS485"; }},
      {"DeviceType", [](json& j) { j["DeviceType"] = 8; }},
      {"FeatureV312", [](json& j) { j["FeatureV312"] = 1; }},
      {"FIELDBUS.Dns2", [](json& j) { j["FIELDBUS"].erase("Dns2"); }},
      {"FIELDBUS.Dns3", [](json& j) { j["FIELDBUS"]["Dns3"] = "x"; }},
      {"CONFIG[2].Protocol", [](json& j) { j["CONFIG"][2]["Protocol"] = 5; }},
      {"CONFIG", [](json& j) { j["CONFIG"].erase(3); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh sample, so the edits never add up.
    json j = sample();
    c.edit(j);
    try {
      configurationFromJson(j);
      ADD_FAILURE() << "accepted: " << c.key;
    } catch (const JsonFormError& e) {
      // The trailing colon means the path must end at that point. Without it, "CONFIG[1].Nodes"
      // would also match inside "CONFIG[1].Nodes[0].Name".
      EXPECT_NE(std::string(e.what()).find(std::string(c.key) + ":"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tarvex
