// download, upload: the configuration over the serial port.
#include <map>
#include <memory>

#include "CliSupport.h"
#include "QtSerialPort.h"
#include "document/ChgDocument.h"
#include "serial/SerialDownload.h"
#include "serial/SerialSettingsMap.h"
#include "serial/SerialUpload.h"

namespace tarvex::cli {
namespace {

// When an option is not given, these defaults apply: 19200 baud, no parity, 8 data bits and 1 stop
// bit.
struct SerialArgs {
  std::string port;
  int baud = 19200;
  std::string parity = "none";
  int dataBits = 8;
  int stopBits = 1;
  bool yes = false;
  std::string file, like, out;
};

void addSerialOptions(CLI::App* cmd, SerialArgs& a) {
  cmd->add_option("--port", a.port, "串口 (/dev/ttyUSB0, /dev/pts/N, COM3)")->required();
  cmd->add_option("--baud", a.baud, "波特率")->check(CLI::IsMember({300, 600, 1200, 2400, 4800, 9600, 19200, 115200}));
  cmd->add_option("--parity", a.parity, "校验位")->check(CLI::IsMember({"none", "odd", "even", "mark", "space"}));
  cmd->add_option("--data-bits", a.dataBits, "数据位")->check(CLI::IsMember({8, 7, 6, 5}));
  cmd->add_option("--stop-bits", a.stopBits, "停止位")->check(CLI::IsMember({1, 2}));
}

// The choices of "串口配置", as the dialog's OK stores them.
void applySettings(const SerialArgs& a, SerialSettings& s) {
  // The keys match the --parity choices, so at() finds every value that CLI11 lets through.
  static const std::map<std::string, int> parities = {{"none", 0}, {"odd", 1}, {"even", 2}, {"mark", 3}, {"space", 4}};
  s.SerialPortNames = {a.port};
  s.SerialPortIndex = 0;
  // A baud rate or data-bit count that the index lookup does not know falls back to index 6 or
  // index 0.
  s.SerialBaudIndex = serial::baudIndexOf(a.baud).value_or(6);
  s.SerialParityIndex = parities.at(a.parity);
  s.SerialDataBitsIndex = serial::dataBitsIndexOf(a.dataBits).value_or(0);
  // 2 stop bits map to index 1; anything else maps to index 0, and the option check allows only 1
  // or 2.
  s.SerialStopBitsIndex = a.stopBits == 2 ? 1 : 0;
  // Marked confirmed as if the dialog had been closed with OK. The one given port becomes the only
  // name and is the selected one.
  s.SettingsConfirmed = true;
}

int runDownload(const SerialArgs& a) {
  StderrPrompter prompter(a.yes);
  StderrProgress progress;
  Configuration cfg;
  SessionState state;
  if (!loadChg(a.file, cfg, state, prompter)) return kFailed;
  // Conflicts are detected on the loaded file before the serial settings are applied and the link
  // is opened.
  detectConflicts(cfg, state);
  applySettings(a, state.Serial);
  QtSerialPort port;
  SystemClock clock;
  serial::SerialLink link(port, clock);
  serial::SerialDownload dialog(cfg, state, link, prompter, progress);
  if (!dialog.open()) return kFailed;
  const bool done = dialog.download();
  // leave runs after every download that got past open, whether it succeeded or not.
  dialog.leave();
  return done ? kOk : kFailed;
}

int runUpload(const SerialArgs& a) {
  StderrPrompter prompter(a.yes);
  if (!outputFolderExists(a.out, prompter)) return kFailed;
  StderrProgress progress;
  Configuration cfg;
  SessionState state;
  // --like is required for upload, so the upload always starts from a loaded file rather than from
  // defaults.
  if (!loadChg(a.like, cfg, state, prompter)) return kFailed;
  applySettings(a, state.Serial);
  QtSerialPort port;
  SystemClock clock;
  serial::SerialLink link(port, clock);
  serial::SerialUpload dialog(cfg, state, link, prompter, progress);
  if (!dialog.open()) return kFailed;
  const bool done = dialog.upload();
  dialog.leave();
  // Nothing is written when the upload fails.
  if (!done) return kFailed;
  return saveChgFile(a.out, cfg, state, prompter) ? kOk : kFailed;
}

}  // namespace

void registerSerialCommands(CLI::App& app, CliRun& run) {
  auto down = std::make_shared<SerialArgs>();
  CLI::App* cmdDown = app.add_subcommand("download", "经串口下载配置");
  cmdDown->add_option("file", down->file, "*.chg 文件")->required();
  cmdDown->add_flag("--yes", down->yes, "对提问回答“是”");
  addSerialOptions(cmdDown, *down);
  cmdDown->callback([&run, down] { run.exitCode = runDownload(*down); });

  auto up = std::make_shared<SerialArgs>();
  CLI::App* cmdUp = app.add_subcommand("upload", "经串口上载配置");
  cmdUp->add_option("--like", up->like, "上载前内存中的配置 (*.chg)")->required();
  cmdUp->add_option("--out", up->out, "写出的 *.chg 文件")->required();
  cmdUp->add_flag("--yes", up->yes, "对提问回答“是”");
  addSerialOptions(cmdUp, *up);
  cmdUp->callback([&run, up] { run.exitCode = runUpload(*up); });
}

}  // namespace tarvex::cli
