/*
 * Drives NetDownload and netUpload against a scripted FakeStreamSocket, RecordingPrompter and
 * FakeClock. Each case sets whether connect succeeds, the result of each send, the queued replies
 * and whether the peer closes. It then checks the prompts, the sent frames, the sleeps, the socket
 * state and the progress lines. The download cases stop at the first failing step: model check,
 * pre-download checks, connect, send, then reply. The exit tests show the restart question only
 * follows a successful download, and the upload cases show cfg changes only when the upload
 * succeeds.
 */
#include <gtest/gtest.h>

#include "FakeSockets.h"
#include "RecordingPrompter.h"
#include "net/ConfigurationMessage.h"
#include "net/EthernetFrame.h"
#include "net/NetTransfer.h"

using namespace tarvex;
using namespace tarvex::net;
using tarvex::test::FakeClock;
using tarvex::test::FakeStreamSocket;
using tarvex::test::RecordingPrompter;

namespace {

// Keeps only the text of each status line and ignores the int argument, so tests can compare the
// whole list against the single completion message.
class RecordingProgress : public ProgressSink {
 public:
  void statusLine(int, const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// A header-only frame for the given command, built with frameHeader(command, 0). The acknowledged
// case shows that ack(6) completes a download, while ack(7) fails as a wrong acknowledgement.
std::string ack(uint32_t command) { return frameHeader(command, 0); }

// Shared fixture. The constructor sets a target IP and the supported model, so an unmodified
// download gets past the model check and reaches the socket.
struct Transfer : testing::Test {
  Configuration cfg = newConfiguration();
  SessionState session;
  FakeStreamSocket socket;
  RecordingPrompter prompter;
  RecordingProgress progress;
  // checksRun counts calls to the pre-download callback. checksPass sets its return value, and on
  // false the callback also posts the message that the checks_stop case expects.
  int checksRun = 0;
  bool checksPass = true;
  Transfer() {
    session.Gateway.TargetIp = "127.0.3.1";
    session.Gateway.SelectedModel = "RVK-718";
  }
  // Each call builds a fresh NetDownload wired to the fixture's objects, so a test must set up the
  // socket and session before calling it.
  NetDownload download() {
    return NetDownload(socket, cfg, session, prompter, progress,
                       [this](Configuration&, SessionState&, Prompter& p) {
                         ++checksRun;
                         if (!checksPass) p.message("检查未通过");
                         return checksPass;
                       });
  }
};

// sent is the number of frames expected in socket.sent, and ok is the expected result of both
// download() and downloaded().
struct DownloadCase {
  const char* name;
  std::string model;
  bool checksPass;
  bool connectOk;
  std::deque<bool> sendResults;
  std::deque<std::string> replies;
  bool closedByPeer;
  std::vector<std::string> messages;
  bool ok;
  size_t sent;
};

class DownloadSteps : public Transfer, public testing::WithParamInterface<DownloadCase> {};

// The case fields are copied onto the fixture before download() builds the object, because the
// socket script must be in place when the transfer starts.
TEST_P(DownloadSteps, StopsAtTheFailingStep) {
  const DownloadCase& c = GetParam();
  session.Gateway.SelectedModel = c.model;
  checksPass = c.checksPass;
  socket.connectOk = c.connectOk;
  socket.sendResults = c.sendResults;
  socket.replies = c.replies;
  socket.closedByPeer = c.closedByPeer;
  NetDownload dl = download();
  EXPECT_EQ(dl.download(), c.ok);
  EXPECT_EQ(prompter.messages, c.messages);
  EXPECT_EQ(dl.downloaded(), c.ok);
  EXPECT_EQ(socket.sent.size(), c.sent);
  // Only when a frame was sent: the first frame must be the download message for cfg, the
  // connection goes to TargetIp on port 18801, and exactly one 16-byte receive is requested for
  // the acknowledgement.
  if (c.sent) {
    EXPECT_EQ(socket.sent[0], buildDownloadMessage(cfg));
    EXPECT_EQ(socket.connects, std::vector<std::string>{"127.0.3.1:18801"});
    EXPECT_EQ(socket.receiveSizes, std::vector<size_t>{16});
  }
  EXPECT_EQ(socket.open, c.ok);  // every failure closes the socket
  // The completion line appears only on success. No failing step writes any status line.
  EXPECT_EQ(progress.lines, c.ok ? std::vector<std::string>{"下载完成!"} : std::vector<std::string>{});
}

const std::string kConnect = "连接失败,请确认IP地址和端口号是否正确!";
const std::string kWriteCfg = "写入配置失败,请确认IP地址和端口号是否正确!";

// send_fails records no frame yet reports the same write-configuration message as no_reply, which
// did send. closed_without_data, a wrong command and a 3-byte acknowledgement all end in the same
// write-failed message. The two cases that stop before connecting send nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadSteps,
    testing::Values(
        DownloadCase{"acknowledged", "RVK-718", true, true, {true}, {ack(6)}, false, {}, true, 1},
        DownloadCase{"unsupported_model", "不支持设备", true, true, {true}, {ack(6)}, false,
                     {"您选择的是不支持设备，请重新搜索选择RVK-718设备！"}, false, 0},
        DownloadCase{"checks_stop", "RVK-718", false, true, {true}, {ack(6)}, false, {"检查未通过"}, false, 0},
        DownloadCase{"not_connected", "RVK-718", true, false, {true}, {}, false, {kConnect}, false, 0},
        DownloadCase{"send_fails", "RVK-718", true, true, {false}, {}, false, {kWriteCfg}, false, 0},
        DownloadCase{"no_reply", "RVK-718", true, true, {true}, {}, false, {kWriteCfg}, false, 1},
        DownloadCase{"closed_without_data", "RVK-718", true, true, {true}, {}, true, {"写入失败!"}, false, 1},
        DownloadCase{"wrong_acknowledgement", "RVK-718", true, true, {true}, {ack(7)}, false, {"写入失败!"},
                     false, 1},
        DownloadCase{"short_acknowledgement", "RVK-718", true, true, {true}, {std::string(3, '\0')}, false,
                     {"写入失败!"}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixes the order of steps: the callback runs once for a supported model, but an unsupported model
// fails before the callback, so the count stays 1.
TEST_F(Transfer, ChecksRunAfterTheModelCheckAndBeforeConnecting) {
  socket.replies = {ack(6)};
  NetDownload dl = download();
  ASSERT_TRUE(dl.download());
  EXPECT_EQ(checksRun, 1);
  session.Gateway.SelectedModel = "不支持设备";
  NetDownload other = download();
  EXPECT_FALSE(other.download());
  EXPECT_EQ(checksRun, 1);
}

// sendResults scripts the download frame first and the restart frame second. closes is the
// expected return of exit().
struct ExitCase {
  const char* name;
  bool download;
  std::initializer_list<bool> answers;
  std::deque<bool> sendResults;
  size_t questions;
  bool restartSent;
  bool closes;
};

TEST_F(Transfer, ExitOffersTheRestartAfterADownload) {
  const ExitCase cases[] = {
      {"ok_sends_restart", true, {true}, {true, true}, 1, true, true},
      {"cancel_sends_nothing", true, {false}, {true, true}, 1, false, true},
      {"no_download_no_question", false, {true}, {true, true}, 0, false, true},
      {"restart_send_fails_stays_open", true, {true}, {true, false}, 1, false, false},
  };
  // Each case gets a fresh socket and prompter, so frames and questions from one case can't leak
  // into the next. Only progress is shared.
  for (const auto& c : cases) {
    FakeStreamSocket s;
    s.replies = {ack(6)};
    s.sendResults = c.sendResults;
    RecordingPrompter p;
    p.answer(c.answers);
    // With a null callback the download goes straight from the model check to connecting.
    NetDownload dl(s, cfg, session, p, progress, nullptr);
    if (c.download) {
      ASSERT_TRUE(dl.download()) << c.name;
    }
    EXPECT_EQ(dl.exit(), c.closes) << c.name;
    ASSERT_EQ(p.questions.size(), c.questions) << c.name;
    if (c.questions) {
      EXPECT_EQ(p.questions[0], "下载的配置参数须在重新启动网关后生效!\n是否要远程执行重新启动网关操作?");
    }
    // A restart counts only as the second frame, after the download message. When its send fails
    // it is not recorded, so restartSent is false.
    bool restart = s.sent.size() == 2 && s.sent[1] == restartCommand();
    EXPECT_EQ(restart, c.restartSent) << c.name;
    // The socket ends closed in every case, including restart_send_fails, where exit() still
    // returns false.
    EXPECT_FALSE(s.open) << c.name;
    // exit() leaves downloaded() as download() set it.
    EXPECT_EQ(dl.downloaded(), c.download) << c.name;
  }
}

// --- upload ---------------------------------------------------------------

std::string uploadReply(const Configuration& cfg) {
  // Takes the download message for cfg and overwrites its first 32-bit word with 5, so netUpload
  // can parse the reply back into a configuration equal to cfg.
  std::string m = buildDownloadMessage(cfg);
  writeU32(m, 0, 5);
  return m;
}

// slept lists the durations FakeClock was asked to sleep, in order.
struct UploadCase {
  const char* name;
  std::string model;
  bool connectOk;
  std::deque<bool> sendResults;
  std::deque<std::string> replies;
  bool closedByPeer;
  std::vector<std::string> messages;
  bool ok;
  std::vector<int> slept;
};

class UploadSteps : public Transfer, public testing::WithParamInterface<UploadCase> {};

// Differs from newConfiguration() in two fields, so a successful upload shows up as these values
// in cfg.
Configuration gatewayConfig() {
  Configuration g = newConfiguration();
  g.Fieldbus.IpAddress = "10.1.2.3";
  g.subnet(2).PollDelay = "40";
  return g;
}

TEST_P(UploadSteps, ReadsTheConfigurationOrSaysWhy) {
  const UploadCase& c = GetParam();
  session.Gateway.SelectedModel = c.model;
  socket.connectOk = c.connectOk;
  socket.sendResults = c.sendResults;
  socket.replies = c.replies;
  socket.closedByPeer = c.closedByPeer;
  FakeClock clock;
  // The copy lets every failing case prove that cfg was left untouched.
  Configuration before = cfg;
  EXPECT_EQ(netUpload(socket, cfg, session, prompter, progress, clock), c.ok);
  EXPECT_EQ(prompter.messages, c.messages);
  EXPECT_EQ(clock.slept, c.slept);
  EXPECT_FALSE(socket.open);
  if (c.ok) {
    // A successful upload sends exactly one frame, the upload request.
    EXPECT_EQ(socket.sent, std::vector<std::string>{uploadRequest()});
    EXPECT_EQ(cfg.Fieldbus.IpAddress, "10.1.2.3");
    EXPECT_EQ(cfg.subnet(2).PollDelay, "40");
    EXPECT_EQ(progress.lines, std::vector<std::string>{"上载完成!"});
  } else {
    EXPECT_EQ(cfg, before);
  }
}

// kFull is 1272 bytes long, as the short-reply message shows: replying with 1000 bytes reports
// 1000 of 1272 and reads the remaining 272 as zeros.
const std::string kFull = uploadReply(gatewayConfig());
const std::string kReadCfg = "读取配置失败,请确认IP地址和端口号是否正确!";

// A reply split at byte 700 is joined after one 500 sleep, and the wrong_command reply also sleeps
// 500 before failing. A failed request send fails with no prompt. A short reply followed by the
// peer closing still succeeds, with a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadSteps,
    testing::Values(
        UploadCase{"whole_reply", "RVK-718", true, {true}, {kFull}, false, {}, true, {}},
        UploadCase{"reply_in_two_parts", "RVK-718", true, {true}, {kFull.substr(0, 700), kFull.substr(700)},
                   false, {}, true, {500}},
        UploadCase{"unsupported_model", "不支持设备", true, {true}, {kFull}, false,
                   {"您选择的是不支持设备，请重新搜索选择RVK-718设备！"}, false, {}},
        UploadCase{"not_connected", "RVK-718", false, {true}, {}, false, {kConnect}, false, {}},
        UploadCase{"request_send_fails", "RVK-718", true, {false}, {kFull}, false, {}, false, {}},
        UploadCase{"no_reply", "RVK-718", true, {true}, {}, false, {kReadCfg}, false, {}},
        UploadCase{"closed_without_data", "RVK-718", true, {true}, {}, true, {"读取配置失败!"}, false, {}},
        UploadCase{"short_reply_read_as_zero", "RVK-718", true, {true}, {kFull.substr(0, 1000)}, true,
                   {"网关只回复了1000字节(完整应为1272字节)，其余字节按0读取"}, true, {}},
        UploadCase{"wrong_command", "RVK-718", true, {true}, {ack(6)}, false, {"读取配置失败!"}, false, {500}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct CheckCase {
  const char* name;
  std::string nodeAddress;
  std::string mapAddress;
  std::string dataCount;
  std::vector<std::string> messages;
  bool sent;
};

// Runs the real tcpPreChecks on subnet 2 with one node and one function-3 command. MapAddress
// 0x1F0 is 496. DataCount 8 gives 16 bytes, ending exactly at 512 and passing. DataCount 9 gives
// 18 bytes, which cross 512 and are refused.
TEST(NetDownloadChecks, TheValidationSequenceRunsBeforeConnecting) {
  const CheckCase cases[] = {
      {"passes_and_refreshes_byte_count", "5", "1F0", "8", {}, true},
      {"node_address_missing", "-1", "1F0", "8", {"节点地址不能为空!"}, false},
      {"input_ends_beyond_512", "5", "1F0", "9", {"数据映射地址超出最大有效值!"}, false},
  };
  for (const auto& c : cases) {
    Configuration cfg = newConfiguration();
    CONFIG& s2 = cfg.subnet(2);
    s2.NodeCount = 1;
    s2.Nodes[0].Address = c.nodeAddress;
    s2.CommandCount = 1;
    s2.Commands[0].SlaveAddress = "5";
    s2.Commands[0].FunctionCode = "3";
    s2.Commands[0].DataCount = c.dataCount;
    s2.Commands[0].MapAddress = c.mapAddress;
    s2.Commands[0].NodeNumber = 1;
    SessionState session;
    session.Gateway.TargetIp = "127.0.3.1";
    FakeStreamSocket socket;
    socket.replies = {ack(6)};
    RecordingPrompter prompter;
    RecordingProgress progress;
    NetDownload dl(socket, cfg, session, prompter, progress, tcpPreChecks());
    EXPECT_EQ(dl.download(), c.sent) << c.name;
    EXPECT_EQ(prompter.messages, c.messages) << c.name;
    // A failing check means no connection attempt at all, since the checks run before connect.
    EXPECT_EQ(socket.connects.empty(), !c.sent) << c.name;
    // A pass refreshes ByteCount to twice DataCount, for example "8" becomes "16", and so does a
    // map-range failure. A missing node address, written as "-1", stops the checks before
    // ByteCount is touched, so it stays empty.
    EXPECT_EQ(s2.Commands[0].ByteCount, c.nodeAddress == "-1" ? "" : std::to_string(2 * atoi(c.dataCount.c_str())))
        << c.name;
  }
}

}  // namespace
