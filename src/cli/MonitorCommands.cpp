// monitor, monitor-write: the communication debug monitor against a gateway.
#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>

#include "CliSupport.h"
#include "GatewayChoice.h"
#include "QtSerialPort.h"
#include "QtSockets.h"
#include "debug/DebugWire.h"
#include "debug/EthernetDebugMonitor.h"
#include "debug/SerialDebugMonitor.h"

namespace tarvex::cli {
namespace {

// Written only by the signal handler and read by the monitor loop; it is atomic so the loop sees
// the handler's write.
std::atomic<bool> leaveRequested{false};

void onLeaveSignal(int) { leaveRequested = true; }

// After this long without a record the monitor says so once.
constexpr long long kQuietWarningMs = 5000;

// Rows on stdout, columns tab-separated in list order; a clearing shows nothing.
class StdoutRows : public DebugMonitorView {
 public:
  // Clearing does nothing because rows already written to stdout cannot be taken back.
  void clearRows() override {}
  void addRow(const std::vector<std::string>& columns) override {
    for (size_t i = 0; i < columns.size(); ++i) std::cout << (i ? "\t" : "") << columns[i];
    std::cout << std::endl;
  }
};

struct MonitorArgs {
  std::string port;
  GatewayChoice gateway;
  long long count = 0;
  std::string save;
  std::string address;
  std::string data;
  bool header = false;
};

// "0x4000" and "4000" name the same address; the edit takes the digits only.
std::string addressDigits(std::string text) {
  // Only a prefix with at least one character after it is stripped, so "0x" alone passes through
  // unchanged; the digits themselves are not checked here.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.erase(0, 2);
  return text;
}

void addTransportOptions(CLI::App* cmd, MonitorArgs& a) {
  auto* port = cmd->add_option("--port", a.port, "串口（串口调试）");
  auto [target, broadcast] = addGatewayChoiceOptions(cmd, a.gateway, true);
  // --port, --target and --broadcast exclude each other, so CLI11 rejects a command line that
  // names more than one of them.
  port->excludes(target)->excludes(broadcast);
  target->excludes(broadcast);
}

// Everything one monitor run holds, for either variant.
struct MonitorSession {
  StderrPrompter prompter;
  StdoutRows rows;
  SystemClock clock;
  SessionState state;
  std::unique_ptr<SerialPort> port;
  std::unique_ptr<DatagramSocket> socket;
  // Declared last so it is destroyed first, before the port, socket, prompter, rows and clock that
  // were handed to its constructor.
  std::unique_ptr<DebugMonitor> monitor;

  // A given --port selects the serial monitor and skips the gateway search. Otherwise
  // searchAndPick fills state.Gateway.TargetIp, and the Ethernet monitor uses it with the local
  // address searchLocalAddress picks for that target.
  bool open(const MonitorArgs& a) {
    if (!a.port.empty()) {
      port = std::make_unique<QtSerialPort>();
      monitor = std::make_unique<SerialDebugMonitor>(*port, a.port, prompter, rows, clock);
      return monitor->open();
    }
    if (!searchAndPick(state, a.gateway, prompter)) return false;
    socket = std::make_unique<QtDatagramSocket>();
    const std::string& target = state.Gateway.TargetIp;
    monitor = std::make_unique<EthernetDebugMonitor>(*socket, target, prompter, rows, clock,
                                                     net::searchLocalAddress(target));
    if (monitor->open()) return true;
    std::cerr << "本机 UDP 端口 " << kDebugLocalPort << " 已被占用（例如另一个通信调试正在运行）" << std::endl;
    return false;
  }
};

// Both commands need one of the three transports, and the mutual exclusion alone does not require
// any of them.
bool hasTransport(const MonitorArgs& a) {
  return !a.port.empty() || !a.gateway.target.empty() || !a.gateway.broadcast.empty();
}

int runMonitor(const MonitorArgs& a) {
  if (!hasTransport(a)) {
    std::cerr << "需要 --port、--target 或 --broadcast" << std::endl;
    return kUsage;
  }
  MonitorSession s;
  if (!s.open(a)) return kFailed;
  if (!a.save.empty() && !s.monitor->startSaving(a.save)) {
    s.monitor->quit();
    return kFailed;
  }
  if (a.header) {
    const std::vector<DebugColumn> columns = debugColumns(s.monitor->variant());
    for (size_t i = 0; i < columns.size(); ++i) std::cout << (i ? "\t" : "") << columns[i].heading;
    std::cout << std::endl;
  }
  // Cleared before the handlers go in, so a flag left set by an earlier call does not end this run
  // at once.
  leaveRequested = false;
  // The previous handlers are kept and restored after quit, so Ctrl+C and SIGTERM end only this
  // loop while it runs.
  auto previousInt = std::signal(SIGINT, onLeaveSignal);
  auto previousTerm = std::signal(SIGTERM, onLeaveSignal);
  int result = kOk;
  long long quietMs = 0;
  bool quietTold = false;
  // --count is 0 only when not given, since it must be positive; then the loop runs until a
  // signal. Otherwise it stops once rowsShown reaches the count.
  while (!leaveRequested && (a.count <= 0 || s.monitor->rowsShown() < a.count)) {
    const int interval = s.monitor->timerIntervalMs();
    // A non-positive interval would loop without waiting, so it ends the run as a failure.
    if (interval <= 0) {
      result = kFailed;
      break;
    }
    const auto before = s.monitor->rowsShown();
    s.clock.sleepMs(interval);
    s.monitor->tick();
    // Quiet time adds up only over ticks that showed no new row. With a 100 ms interval, the
    // warning comes once after 50 such ticks in a row. Any new row resets both the count and the
    // once-only flag.
    if (s.monitor->rowsShown() != before) {
      quietMs = 0;
      quietTold = false;
    } else {
      quietMs += interval;
    }
    if (quietMs >= kQuietWarningMs && !quietTold) {
      std::cerr << "已 " << kQuietWarningMs / 1000 << " 秒没有收到调试记录，继续等待（Ctrl+C 退出）" << std::endl;
      quietTold = true;
    }
  }
  s.monitor->quit();
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  return result;
}

int runMonitorWrite(const MonitorArgs& a) {
  if (!hasTransport(a)) {
    std::cerr << "需要 --port、--target 或 --broadcast" << std::endl;
    return kUsage;
  }
  MonitorSession s;
  if (!s.open(a)) return kFailed;
  // The same stripped digits are sent and echoed; for example --address 0x4000 sends "4000".
  const bool written = s.monitor->send(addressDigits(a.address), a.data);
  if (written) std::cerr << "已发送写入: 地址 " << addressDigits(a.address) << "，数据 " << a.data << std::endl;
  s.monitor->quit();
  return written ? kOk : kFailed;
}

}  // namespace

void registerMonitorCommands(CLI::App& app, CliRun& run) {
  auto mon = std::make_shared<MonitorArgs>();
  CLI::App* cmdMonitor = app.add_subcommand("monitor", "通信调试：逐行输出网关的调试记录");
  addTransportOptions(cmdMonitor, *mon);
  cmdMonitor->add_option("--count", mon->count, "显示这么多行后退出")->check(CLI::PositiveNumber);
  cmdMonitor->add_option("--save", mon->save, "把记录保存到文本文件");
  cmdMonitor->add_flag("--header", mon->header, "先输出一行列标题");
  cmdMonitor->callback([&run, mon] { run.exitCode = runMonitor(*mon); });

  auto wr = std::make_shared<MonitorArgs>();
  CLI::App* cmdWrite = app.add_subcommand("monitor-write", "通信调试的“发送”：写网关的输出内存");
  addTransportOptions(cmdWrite, *wr);
  cmdWrite->add_option("--address", wr->address, "内存映射地址（16进制，4000..406F，可带 0x）")->required();
  cmdWrite->add_option("--data", wr->data, "数据，如 \"00 01\"")->required();
  cmdWrite->callback([&run, wr] { run.exitCode = runMonitorWrite(*wr); });
}

}  // namespace tarvex::cli
