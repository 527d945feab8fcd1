/*
 * Drives the serial and Ethernet debug monitors through fake ports, sockets, prompters, views and
 * clocks, and checks what each tick shows, acknowledges and saves. A Rig builds one monitor of
 * either variant and opens it in its constructor, before any tick, send or quit. Its record()
 * queues one correct record on the transport in use and ticks, and acks() counts acknowledgements
 * written to either fake. Shared tests loop over both variants. The variant tests cover port
 * setup, open failures, the checks and waits behind send(), and the Ethernet start, acknowledge
 * and stop datagrams.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "DebugFakes.h"
#include "RecordingPrompter.h"
#include "debug/DebugWire.h"
#include "debug/EthernetDebugMonitor.h"
#include "debug/SerialDebugMonitor.h"

namespace tarvex {
namespace {

using test::bytes;
using Columns = std::vector<std::string>;

// The serial acknowledgement as written to the port is a single zero byte, so it needs the count
// constructor; a "" literal would give an empty string.
const std::string kAck(1, '\0');

// An unopened file leaves the stream empty, so a missing file reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Test files go under the gtest temporary directory, so a name reused between cases refers to the
// same file.
std::string tempPath(const std::string& name) {
  return (std::filesystem::path(testing::TempDir()) / name).string();
}

// One monitor of either variant over fakes, with a way to hand it a record.
struct Rig {
  explicit Rig(DebugVariant variant) {
    if (variant == DebugVariant::Serial)
      monitor = std::make_unique<SerialDebugMonitor>(port, "/dev/ttyS1", prompter, view, clock);
    else
      monitor = std::make_unique<EthernetDebugMonitor>(socket, "127.0.0.9", prompter, view, clock, "127.0.0.8");
    // Opening an Ethernet monitor also sends the start datagram, which is why Ethernet tests find
    // one datagram in socket.sent before anything else.
    EXPECT_TRUE(monitor->open());
  }
  bool serial() const { return monitor->variant() == DebugVariant::Serial; }
  // A correct record for slave `slave`, then one tick.
  void record(int slave) {
    // Serial records are appended to the port's pending input, and Ethernet records are queued as
    // one datagram each. Both use port index 0, start address 0 and one data byte.
    if (serial())
      port.input += encodeSerialRecord({0, kStatusCorrect, slave, 0, 0, bytes({0x01})});
    else
      socket.inbox.push_back(encodeEthernetRecord({0, kStatusCorrect, slave, 0, 0, bytes({0x01})}));
    monitor->tick();
  }
  size_t acks() const {
    size_t n = 0;
    // The comparison adds as 0 or 1, so each write equal to the single ack byte counts once.
    for (const std::string& w : port.written) n += w == kAck;
    // Ethernet acknowledgements are whole datagrams and are compared against the encoder's ack.
    for (const test::FakeDatagramSocket::Sent& d : socket.sent) n += d.data == debugAckDatagram();
    return n;
  }

  // The fakes are declared before monitor, so they are built first and destroyed after it. The
  // tests read them afterwards to see what the monitor did.
  test::FakeSerialPort port;
  test::FakeDatagramSocket socket;
  test::RecordingPrompter prompter;
  test::FakeView view;
  test::FakeClock clock;
  std::unique_ptr<DebugMonitor> monitor;
};

// Both variants, for the tests whose behaviour must be the same on each.
const DebugVariant kVariants[] = {DebugVariant::Serial, DebugVariant::Ethernet};

// While paused, the monitor still acknowledges and saves every record but adds no rows. Resuming
// clears the list and the row count before new rows appear.
TEST(DebugMonitor, PauseKeepsAcknowledgingAndSaving) {
  for (DebugVariant v : kVariants) {
    Rig rig(v);
    // Each variant gets its own file, so the second pass of the loop does not read records from
    // the first.
    const std::string path = tempPath(rig.serial() ? "pause-serial.txt" : "pause-ethernet.txt");
    ASSERT_TRUE(rig.monitor->startSaving(path));
    rig.record(1);
    // Pausing after record 1 keeps that one row; records 2 and 3 must reach only the file and the
    // acknowledgements.
    rig.monitor->togglePause();
    EXPECT_STREQ(rig.monitor->pauseButtonText(), "继续显示");
    rig.record(2);
    rig.record(3);
    EXPECT_EQ(rig.view.rows.size(), 1u);
    // Three records give three acks: pausing must not hold back acknowledgement.
    EXPECT_EQ(rig.acks(), 3u);
    const std::string saved = readFile(path);
    for (const char* slave : {"从站地址\t1\n", "从站地址\t2\n", "从站地址\t3\n"})
      EXPECT_NE(saved.find(slave), std::string::npos) << slave;
    rig.monitor->togglePause();
    EXPECT_STREQ(rig.monitor->pauseButtonText(), "暂停显示");
    // Resuming empties the view instead of replaying what arrived during the pause.
    EXPECT_TRUE(rig.view.rows.empty());
    EXPECT_EQ(rig.monitor->rowCount(), 0);
    rig.record(4);
    EXPECT_EQ(rig.view.rows.size(), 1u);
  }
}

// The list keeps up to 151 rows; the 152nd record clears it first and then becomes its only row.
TEST(DebugMonitor, ListIsClearedAfter151Rows) {
  for (DebugVariant v : kVariants) {
    Rig rig(v);
    // i % 250 keeps the slave address within one byte while the rows still differ.
    for (int i = 0; i < 151; ++i) rig.record(i % 250);
    EXPECT_EQ(rig.view.rows.size(), 151u);
    EXPECT_EQ(rig.view.clears, 0);
    rig.record(7);
    ASSERT_EQ(rig.view.rows.size(), 1u);
    EXPECT_EQ(rig.view.clears, 1);
    EXPECT_EQ(rig.monitor->rowCount(), 1);
    // Ethernet rows begin with the port index column, so the slave is column 2 there and column 1
    // on serial.
    EXPECT_EQ(rig.view.rows[0][rig.serial() ? 1 : 2], "7");
  }
}

// toggleSaving first asks whether to save and then calls the path chooser. Saving starts only when
// the answer is yes and the chooser returns a non-empty path.
TEST(DebugMonitor, SavingIsAskedAndToggled) {
  struct Case {
    const char* name;
    bool ok;
    bool choosePath;
    bool saving;
  };
  // Each case gives the yes/no answer, whether the chooser returns a path (an empty string models
  // a cancelled dialog), and whether saving should result.
  const Case cases[] = {{"cancelled question", false, true, false},
                        {"cancelled file dialog", true, false, false},
                        {"file chosen", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(DebugVariant::Serial);
    // Queues the answer the prompter gives to the next question.
    rig.prompter.answer({c.ok});
    const std::string path = tempPath("toggle.txt");
    // Every case uses the same file name, so a file left by an earlier case is removed before the
    // exists check below.
    std::filesystem::remove(path);
    rig.monitor->toggleSaving([&] { return c.choosePath ? path : std::string(); });
    EXPECT_EQ(rig.prompter.questions, (Columns{"将数据保存到硬盘吗?"}));
    EXPECT_EQ(rig.monitor->saving(), c.saving);
    EXPECT_STREQ(rig.monitor->saveButtonText(), c.saving ? "停止保存" : "保存内容");
    rig.record(5);
    // A record after the toggle reaches the file only when saving started.
    EXPECT_EQ(std::filesystem::exists(path) && !readFile(path).empty(), c.saving);
    // The second press stops saving without a question, or asks again.
    const std::string second = tempPath("toggle-again.txt");
    // This answer is used only if the second press asks again.
    rig.prompter.answer({false});
    rig.monitor->toggleSaving([&] { return second; });
    // While saving, the second press stops without a question. Otherwise it asks again, and the
    // false answer keeps saving off.
    EXPECT_EQ(rig.prompter.questions.size(), c.saving ? 1u : 2u);
    EXPECT_FALSE(rig.monitor->saving());
  }
}

// An uncreatable save file is reported with exactly one message, and saving stays off.
TEST(DebugMonitor, SaveFileThatCannotBeCreatedIsReported) {
  Rig rig(DebugVariant::Ethernet);
  EXPECT_FALSE(rig.monitor->startSaving(tempPath("no-such-dir/x.txt")));
  EXPECT_EQ(rig.prompter.messages.size(), 1u);
  EXPECT_FALSE(rig.monitor->saving());
}

// debugVariantFor picks a variant, or none, from the device type, and for type 0 also from the
// V233B flag.
TEST(DebugMonitor, VariantFollowsTheGatewayKind) {
  struct Case {
    int deviceType;
    bool v233b;
    std::optional<DebugVariant> variant;
  };
  // Types 3, and 0 with V233B, give serial and type 4 gives Ethernet; type 0 without the flag,
  // type 2 and type 5 have no debug variant.
  const Case cases[] = {{3, false, DebugVariant::Serial}, {0, true, DebugVariant::Serial},
                        {4, false, DebugVariant::Ethernet}, {0, false, std::nullopt},
                        {2, false, std::nullopt},          {5, false, std::nullopt}};
  for (const Case& c : cases) {
    Configuration cfg;
    cfg.DeviceType = c.deviceType;
    cfg.FeatureV233B = c.v233b;
    EXPECT_EQ(debugVariantFor(cfg), c.variant) << c.deviceType << " " << c.v233b;
  }
}

// The serial monitor opens its port at fixed line settings, purges it once and ticks every 200 ms.
TEST(SerialDebugMonitor, OpensAtTheFixedLine) {
  Rig rig(DebugVariant::Serial);
  EXPECT_EQ(rig.port.settings.portName, "/dev/ttyS1");
  EXPECT_EQ(rig.port.settings.baud, 115200);
  EXPECT_EQ(rig.port.settings.parity, SerialParity::None);
  EXPECT_EQ(rig.port.settings.dataBits, 8);
  EXPECT_EQ(rig.port.settings.stopBits, 1);
  EXPECT_EQ(rig.port.purges, 1);
  EXPECT_EQ(rig.monitor->timerIntervalMs(), 200);

  struct Failure {
    const char* name;
    SerialOpenFailure failure;
    const char* message;
  };
  // With an empty port name the open-failure text appears whatever the failure kind. With a name,
  // failing to read or to apply settings each has its own text, and failing to open shares the
  // open-failure one.
  const Failure failures[] = {{"", SerialOpenFailure::CannotApplySettings, "打开串口失败!"},
                              {"/dev/ttyS9", SerialOpenFailure::CannotOpen, "打开串口失败!"},
                              {"/dev/ttyS9", SerialOpenFailure::CannotReadSettings, "读取串口参数出错"},
                              {"/dev/ttyS9", SerialOpenFailure::CannotApplySettings, "串口设置出错"}};
  // Each failure builds a monitor over fresh fakes of its own, because the Rig's port would open
  // successfully.
  for (const Failure& f : failures) {
    test::FakeSerialPort port;
    port.openSucceeds = false;
    port.failure = f.failure;
    test::RecordingPrompter prompter;
    test::FakeView view;
    test::FakeClock clock;
    SerialDebugMonitor monitor(port, f.name, prompter, view, clock);
    EXPECT_FALSE(monitor.open());
    EXPECT_EQ(prompter.messages, (Columns{f.message})) << f.name;
  }
}

// debugPortName returns the name at SerialPortIndex. A negative index falls back to 0 and is
// written back into the settings, and an index past the list gives an empty name and is left as it
// was.
TEST(SerialDebugMonitor, PortNameFromTheSettings) {
  struct Case {
    int index;
    const char* name;
    int indexAfter;
  };
  const Case cases[] = {{0, "/dev/ttyS0", 0}, {1, "/dev/ttyUSB1", 1}, {-1, "/dev/ttyS0", 0}, {2, "", 2}};
  for (const Case& c : cases) {
    SerialSettings settings;
    settings.SerialPortNames = {"/dev/ttyS0", "/dev/ttyUSB1"};
    settings.SerialPortIndex = c.index;
    EXPECT_EQ(debugPortName(settings), c.name) << c.index;
    EXPECT_EQ(settings.SerialPortIndex, c.indexAfter);
  }
}

// One tick drains everything waiting on the port. A record with a known status and enough bytes is
// shown and acknowledged, and 0xFF is acknowledged without a row. Anything malformed, and an empty
// port, gets neither.
TEST(SerialDebugMonitor, TickShowsAcknowledgesOrIgnores) {
  struct Case {
    const char* name;
    std::string input;
    Columns row;  // empty: nothing shown
    bool acknowledged;
  };
  // The serial record is status, slave, start address high and low, data count n, then n data
  // bytes. So {0, 3, 0, 16, 2, 0xAB, 0x01} is a correct reply from slave 3 at address 16 carrying
  // ab 01. The last case puts 300 further bytes after a time-out record, more than the buffer
  // holds, and the record is still shown.
  const Case cases[] = {
      {"correct", bytes({0, 3, 0, 16, 2, 0xAB, 0x01}), {"响应正确", "3", "16", "ab 01 "}, true},
      {"nothing to show", bytes({0xFF}), {}, true},
      {"unknown status", bytes({7, 3, 0, 16, 0}), {}, false},
      {"n past the bytes read", bytes({0, 3, 0, 16, 9, 1}), {}, false},
      {"nothing waiting", "", {}, false},
      {"record and more than the buffer", bytes({3, 4, 0, 1, 0}) + std::string(300, '\x05'),
       {"响应超时", "4", "1", "该节点无响应"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(DebugVariant::Serial);
    rig.port.input = c.input;
    rig.monitor->tick();
    EXPECT_EQ(rig.view.rows, c.row.empty() ? std::vector<Columns>{} : std::vector<Columns>{c.row});
    EXPECT_EQ(rig.port.written, c.acknowledged ? Columns{kAck} : Columns{});
    // Nothing is left in the port's input after one tick, whatever was read.
    EXPECT_TRUE(rig.port.input.empty());
  }
}

// A 0xFF nothing-to-show record is acknowledged but adds nothing to the save file.
TEST(SerialDebugMonitor, NothingToShowIsNotSaved) {
  Rig rig(DebugVariant::Serial);
  const std::string path = tempPath("ff.txt");
  ASSERT_TRUE(rig.monitor->startSaving(path));
  rig.port.input = bytes({0xFF});
  rig.monitor->tick();
  EXPECT_EQ(rig.port.written, Columns{kAck});
  EXPECT_EQ(readFile(path), "");
}

// A tick that finds the port closed reports the open failure and stops the timer, which shows as
// an interval of 0.
TEST(SerialDebugMonitor, TickOnAClosedPortStopsTheTimer) {
  Rig rig(DebugVariant::Serial);
  rig.port.close();
  rig.monitor->tick();
  EXPECT_EQ(rig.prompter.messages, Columns{"打开串口失败!"});
  EXPECT_EQ(rig.monitor->timerIntervalMs(), 0);
}

// send checks the address and data texts, waits for a record from the gateway, and writes the
// memory command in place of that record's acknowledgement. The record's row is shown even while
// paused.
TEST(SerialDebugMonitor, SendChecksThenWrites) {
  // A correct record from slave 2 at address 0 carrying 0x33.
  const std::string record = bytes({0, 2, 0, 0, 1, 0x33});
  struct Case {
    const char* name;
    const char* address;
    const char* data;
    std::string waiting;
    std::string late;
    bool closed;
    const char* message;  // empty: written
  };
  // Input checks come first, then the port state, then the record. A missing record reads as a
  // port read failure, and a malformed or truncated one as a format error. The last case supplies
  // the record through port.late instead of pending input and still succeeds.
  const Case cases[] = {
      {"empty", "4000", "", record, "", false, "请填写完整!"},
      {"not hex", "4000", "0g", record, "", false, "输入了非法数据,请输入正确的16进制格式的数据"},
      {"bad layout", "4000", "000", record, "", false, "输入数据的格式不正确!"},
      {"out of range", "4070", "00", record, "", false, "内存映射地址超出指定范围!"},
      {"runs past the area", "406f", "00 00", record, "", false, "内存映射地址超出指定范围!"},
      {"port closed", "4000", "00", record, "", true, "打开串口失败!"},
      {"nothing arrives", "4000", "00", "", "", false, "读串口失败!"},
      {"record malformed", "4000", "00", bytes({9, 2, 0, 0, 0}), "", false, "收到的数据格式不正确!"},
      {"record truncated", "4000", "00", bytes({0, 2, 0, 0, 4, 1}), "", false, "收到的数据格式不正确!"},
      {"record waiting", "4000", "0a 0B", record, "", false, ""},
      {"record arrives late", "4000", "0a 0B", "", record, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(DebugVariant::Serial);
    rig.monitor->togglePause();  // the row of a write shows even while paused
    rig.port.input = c.waiting;
    if (!c.late.empty()) rig.port.late.push_back(c.late);
    if (c.closed) rig.port.close();
    const bool sent = rig.monitor->send(c.address, c.data);
    // send leaves the 200 ms timer running whether it succeeds or fails.
    EXPECT_EQ(rig.monitor->timerIntervalMs(), 200);
    if (*c.message) {
      EXPECT_FALSE(sent);
      EXPECT_EQ(rig.prompter.messages, Columns{c.message});
      EXPECT_TRUE(rig.port.written.empty());
      EXPECT_TRUE(rig.view.rows.empty());
    } else {
      EXPECT_TRUE(sent);
      EXPECT_TRUE(rig.prompter.messages.empty());
      // The command is 1, address high, address low, byte count, then the data: 0x4000 with 0a 0B
      // becomes 1, 0x40, 0x00, 2, 0x0A, 0x0B. No ack byte is written beside it.
      EXPECT_EQ(rig.port.written, Columns{bytes({1, 0x40, 0x00, 2, 0x0A, 0x0B})});
      EXPECT_EQ(rig.view.rows, (std::vector<Columns>{{"响应正确", "2", "0", "33 "}}));
    }
  }
}

// With nothing arriving, the fake clock's time plus the port's waited time must come to 100 + 4 *
// 200 = 900 ms.
TEST(SerialDebugMonitor, SendWaitsAboutOneSecondForARecord) {
  Rig rig(DebugVariant::Serial);
  rig.monitor->send("4000", "00");
  EXPECT_EQ(rig.clock.now + rig.port.waited, 100 + 4 * 200);
}

// Opening binds the local address and port and sends the start datagram to the gateway. Ticks wait
// up to 1000 ms for a datagram and acknowledge only valid records. quit sends the stop datagram,
// closes the socket and stops the timer.
TEST(EthernetDebugMonitor, OpensTicksAndQuits) {
  Rig rig(DebugVariant::Ethernet);
  EXPECT_EQ(rig.socket.boundIp, "127.0.0.8");
  EXPECT_EQ(rig.socket.boundPort, 10002);
  ASSERT_EQ(rig.socket.sent.size(), 1u);
  EXPECT_EQ(rig.socket.sent[0].data, debugStartDatagram());
  EXPECT_EQ(rig.socket.sent[0].ip, "127.0.0.9");
  EXPECT_EQ(rig.socket.sent[0].port, 18802);
  EXPECT_EQ(rig.monitor->timerIntervalMs(), 100);

  rig.monitor->tick();  // nothing arrives: no acknowledgement
  EXPECT_EQ(rig.socket.timeouts.back(), 1000);
  rig.socket.inbox.push_back(bytes({0, 0, 0, 0x0E, 0, 0, 0, 10}) + std::string(20, '\0'));  // length byte 10
  rig.monitor->tick();
  // The short datagram is dropped without an acknowledgement, so only the start datagram has been
  // sent.
  EXPECT_EQ(rig.socket.sent.size(), 1u);
  rig.record(12);
  ASSERT_EQ(rig.socket.sent.size(), 2u);
  EXPECT_EQ(rig.socket.sent[1].data, debugAckDatagram());
  // Port index 0 shows as "1" in the first column.
  EXPECT_EQ(rig.view.rows, (std::vector<Columns>{{"1", "响应正确", "12", "0", "01 "}}));

  rig.monitor->quit();
  ASSERT_EQ(rig.socket.sent.size(), 3u);
  EXPECT_EQ(rig.socket.sent[2].data, debugStopDatagram());
  EXPECT_EQ(rig.socket.closes, 1);
  EXPECT_EQ(rig.monitor->timerIntervalMs(), 0);
  EXPECT_TRUE(rig.prompter.messages.empty());
}

// This monitor is built without a local address. A failed bind closes the socket, sends nothing
// and raises no prompt of any kind.
TEST(EthernetDebugMonitor, BindFailureIsSilent) {
  test::FakeDatagramSocket socket;
  socket.bindOk = false;
  test::RecordingPrompter prompter;
  test::FakeView view;
  test::FakeClock clock;
  EthernetDebugMonitor monitor(socket, "127.0.0.9", prompter, view, clock);
  EXPECT_FALSE(monitor.open());
  EXPECT_EQ(socket.closes, 1);
  EXPECT_TRUE(socket.sent.empty());
  EXPECT_TRUE(prompter.all.empty());
}

// Ethernet send checks the texts as serial does, then waits for one datagram; a valid record is
// shown and the write datagram is sent instead of its acknowledgement. If nothing arrives or the
// status is unknown, send returns false quietly, with no message and no row. A failed send still
// shows the record's row and the fake still lists the attempt, but send returns false.
TEST(EthernetDebugMonitor, SendChecksThenWritesInPlaceOfTheAcknowledgement) {
  const std::string record = encodeEthernetRecord({1, kStatusCorrect, 2, 0, 0, bytes({0x33})});
  struct Case {
    const char* name;
    const char* address;
    const char* data;
    std::string pending;  // empty: nothing arrives
    bool sendFails;
    const char* message;
    bool written;
  };
  // The unknown-status datagram has status 9, length byte 12 and no data.
  const Case cases[] = {
      {"empty", "", "00", record, false, "请填写完整!", false},
      {"not hex", "4000", "00-01", record, false, "输入了非法数据,请输入正确的16进制格式的数据", false},
      {"bad layout", "400", "00", record, false, "输入数据的格式不正确!", false},
      {"out of range", "3fff", "00", record, false, "内存映射地址超出指定范围!", false},
      {"nothing arrives", "4000", "00", "", false, "", false},
      {"unknown status", "4000", "00", bytes({0, 0, 0, 14, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 9, 0, 1, 0, 0}), false,
       "", false},
      {"send fails", "4000", "0a 0B", record, true, "", false},
      {"written", "4000", "0a 0B", record, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(DebugVariant::Ethernet);
    // The monitor is paused, so any row counted below can only come from send itself.
    rig.monitor->togglePause();
    if (!c.pending.empty()) rig.socket.inbox.push_back(c.pending);
    rig.socket.sendOk = !c.sendFails;
    EXPECT_EQ(rig.monitor->send(c.address, c.data), c.written);
    EXPECT_EQ(rig.monitor->timerIntervalMs(), 100);
    EXPECT_EQ(rig.prompter.messages, *c.message ? Columns{c.message} : Columns{});
    // No case sends an acknowledgement; the write replaces it.
    EXPECT_EQ(rig.acks(), 0u);
    const bool recordHandled = c.sendFails || c.written;
    EXPECT_EQ(rig.view.rows.size(), recordHandled ? 1u : 0u);
    if (c.written) {
      ASSERT_EQ(rig.socket.sent.size(), 2u);
      EXPECT_EQ(rig.socket.sent[1].data, debugWriteDatagram(0x4000, bytes({0x0A, 0x0B})));
      // The record's port index 1 shows as "2".
      EXPECT_EQ(rig.view.rows[0], (Columns{"2", "响应正确", "2", "0", "33 "}));
    } else {
      EXPECT_EQ(rig.socket.sent.size(), c.sendFails ? 2u : 1u);
    }
  }
}

}  // namespace
}  // namespace tarvex
