/*
 * Checks the five lists offered for choosing serial settings and what confirming a choice stores.
 * Confirming keeps each list position, appends a typed port name and turns out-of-range picks into
 * -1. A last test checks that stored positions become the initial selection.
 */
#include <gtest/gtest.h>

#include "serial/SerialSettingsChoice.h"
#include "serial/SerialSettingsMap.h"

namespace tarvex::serial {
namespace {

TEST(SerialSettingsChoice, FiveListsInOrder) {
  const auto& lists = settingsLists();
  std::vector<std::string> captions;
  for (const SettingsList& l : lists) captions.push_back(l.caption);
  // Captions are compared exactly, including the trailing blank in the data-bits caption.
  EXPECT_EQ(captions, (std::vector<std::string>{"端口号", "波特率", "校验位", "数据位 ", "停止位"}));
  // The port list starts with no entries.
  EXPECT_TRUE(lists[0].entries.empty());
  EXPECT_EQ(lists[1].entries.size(), kBaudChoices.size());
  for (size_t i = 0; i < kBaudChoices.size(); ++i) EXPECT_EQ(std::to_string(kBaudChoices[i]), lists[1].entries[i]);
  EXPECT_EQ((std::vector<std::string>(lists[2].entries.begin(), lists[2].entries.end())),
            (std::vector<std::string>{"无", "奇", "偶", "标记", "空格"}));
  EXPECT_EQ((std::vector<std::string>(lists[3].entries.begin(), lists[3].entries.end())),
            (std::vector<std::string>{"8", "7", "6", "5"}));
  EXPECT_EQ((std::vector<std::string>(lists[4].entries.begin(), lists[4].entries.end())),
            (std::vector<std::string>{"1", "2"}));
}

TEST(SerialSettingsChoice, ConfirmStoresPositionsAndTypedPorts) {
  struct Case {
    const char* name;
    std::string port;
    int baud, parity, dataBits, stopBits;
    int wantPort;
    size_t wantNames;
    std::array<int, 4> want;
  };
  // A listed /dev/ttyS1 is found at index 1 with no name added, while an unlisted pseudo-terminal
  // is appended as a third name and selected at 2. An empty port with -1 everywhere stays -1.
  // Parity 5, data bits 4 and stop bits 2 equal their lists' sizes, and such positions are
  // expected as -1 while the listed port still resolves to 0.
  const Case cases[] = {
      {"listed port", "/dev/ttyS1", 7, 2, 3, 1, 1, 2, {7, 2, 3, 1}},
      {"typed pseudo-terminal", "/dev/pts/7", 0, 0, 0, 0, 2, 3, {0, 0, 0, 0}},
      {"no selection", "", -1, -1, -1, -1, -1, 2, {-1, -1, -1, -1}},
      {"past the lists", "/dev/ttyS0", 8, 5, 4, 2, 0, 2, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SerialSettings s;
    s.SerialPortNames = {"/dev/ttyS0", "/dev/ttyS1"};
    confirmSettings(s, c.port, c.baud, c.parity, c.dataBits, c.stopBits);
    EXPECT_EQ(s.SerialPortIndex, c.wantPort) << c.name;
    EXPECT_EQ(s.SerialPortNames.size(), c.wantNames) << c.name;
    EXPECT_EQ((std::array<int, 4>{s.SerialBaudIndex, s.SerialParityIndex, s.SerialDataBitsIndex,
                                  s.SerialStopBitsIndex}),
              c.want)
        << c.name;
    // Confirming is recorded in every case, even when nothing is selected.
    EXPECT_TRUE(s.SettingsConfirmed) << c.name;
    if (c.wantPort >= 0) {
      // For a chosen port the stored index must lead back to the same name through
      // portSettingsFrom.
      EXPECT_EQ(portSettingsFrom(s).portName, c.port) << c.name;
    }
  }
}

TEST(SerialSettingsChoice, SelectionAtOpeningFollowsTheSettings) {
  SerialSettings s;
  s.SerialPortIndex = 1;
  s.SerialBaudIndex = 3;
  s.SerialParityIndex = 4;
  s.SerialDataBitsIndex = 2;
  s.SerialStopBitsIndex = 1;
  // The five positions come in list order: port, baud, parity, data bits, stop bits.
  EXPECT_EQ(settingsSelection(s), (std::array<int, 5>{1, 3, 4, 2, 1}));
}

}  // namespace
}  // namespace tarvex::serial
