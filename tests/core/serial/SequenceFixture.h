#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "config/OptionWords.h"
#include "serial/GatewayDevice.h"
#include "serial/SerialDownload.h"
#include "serial/SerialUpload.h"

namespace tarvex::test {

// Progress as text lines: "status:TEXT", "label:ROW:TEXT", "done:ROW".
class RecordingProgress : public ProgressSink {
 public:
  void statusLine(int line, const std::string& text) override {
    lines.push_back("status" + std::to_string(line) + ":" + text);
  }
  void rowLabel(int row, const std::string& text) override {
    lines.push_back("label" + std::to_string(row) + ":" + text);
  }
  void rowDone(int row) override { lines.push_back("done" + std::to_string(row)); }
  std::vector<std::string> lines;
};

// A configuration for a gateway kind with a few nodes and commands on the
// subnets it uses, holding only values that survive the trip through the gateway.
inline Configuration sampleConfiguration(int deviceType, const std::function<void(Configuration&)>& flags = {}) {
  Configuration cfg;
  cfg.DeviceType = deviceType;
  if (flags) flags(cfg);
  ResetConfiguration(cfg);
  cfg.Fieldbus.BusType = busTypeForDeviceType(deviceType);
  const int subnets = deviceType == 2 ? 4 : 1;
  for (int k = 1; k <= subnets; ++k) {
    CONFIG& c = cfg.subnet(k);
    c.Protocol = words::ModbusMaster;
    c.MasterBaud = "9600";
    c.PollDelay = "120";
    const int commands = k == 1 ? 13 : k;
    c.NodeCount = 2;
    for (int n = 0; n < 2; ++n) {
      c.Nodes[static_cast<size_t>(n)].Address = std::to_string(n + 1);
      c.Nodes[static_cast<size_t>(n)].Name = "节点-" + std::to_string(n + 1);
    }
    c.CommandCount = commands;
    for (int i = 0; i < commands; ++i) {
      ModbusCommand& m = c.Commands[static_cast<size_t>(i)];
      m.SlaveAddress = std::to_string(i % 2 + 1);
      m.FunctionCode = i % 3 == 0 ? "16" : "3";
      m.StartAddress = std::to_string(100 * i);
      m.DataCount = "2";
      m.MapAddress = i % 3 == 0 ? "40" + std::to_string(10 + i) : std::to_string(4 * i);
      m.BitOffset = "0";
      m.ScanMode = i == 5 ? words::ScanSlow : words::ScanFast;
      m.NodeNumber = i % 2 + 1;
    }
  }
  return cfg;
}

// The tool's dialogs against a simulated gateway behind a fake port.
struct SerialBench {
  explicit SerialBench(int typeCode, int major = 4, int minor = 0)
      : device(stored, typeCode, major, minor),
        port(clock, [this](const std::string& request) {
          std::vector<Arrival> arrivals;
          if (auto reply = device.answer(request)) arrivals.push_back({5, *reply});
          return arrivals;
        }),
        link(port, clock) {
    stored.DeviceType = typeCode - 1;
    ResetConfiguration(stored);
    state.Serial.SerialPortNames = {"/dev/fake"};
  }

  serial::DownloadChecks passingChecks() {
    serial::DownloadChecks checks = serial::standardDownloadChecks();
    checks.firstStage = [](Configuration&, SessionState&, Prompter&) { return true; };
    checks.buttonPress = [](Configuration&, SessionState&, Prompter&) { return true; };
    return checks;
  }

  bool download(Configuration& cfg) {
    serial::SerialDownload dialog(cfg, state, link, prompter, progress, passingChecks());
    return dialog.open() && dialog.download();
  }

  bool upload(Configuration& cfg) {
    serial::SerialUpload dialog(cfg, state, link, prompter, progress);
    return dialog.open() && dialog.upload();
  }

  Configuration stored;
  serial::GatewayDevice device;
  FakeClock clock;
  FakeSerialPort port;
  serial::SerialLink link;
  SessionState state;
  RecordingPrompter prompter{false};
  RecordingProgress progress;
};

}  // namespace tarvex::test
