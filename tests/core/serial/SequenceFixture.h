/*
 * Wires the download and upload dialogs to a simulated GatewayDevice through a FakeSerialPort and
 * a SerialLink that share one FakeClock. It records prompts and progress lines, so tests can run
 * whole sequences and inspect every message and written frame. The gateway's stored configuration
 * starts as the defaults for the DeviceType one below the reported type code.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "SampleConfiguration.h"
#include "config/OptionWords.h"
#include "serial/GatewayDevice.h"
#include "serial/SerialDownload.h"
#include "serial/SerialUpload.h"

namespace tarvex::test {

// Progress as text lines: "status:TEXT", "label:ROW:TEXT", "done:ROW".
class RecordingProgress : public ProgressSink {
 public:
  // Lines read "status", then the line number, then ":" and the text, for example "status1:...";
  // no colon comes before the number.
  void statusLine(int line, const std::string& text) override {
    lines.push_back("status" + std::to_string(line) + ":" + text);
  }
  void rowLabel(int row, const std::string& text) override {
    lines.push_back("label" + std::to_string(row) + ":" + text);
  }
  void rowDone(int row) override { lines.push_back("done" + std::to_string(row)); }
  std::vector<std::string> lines;
};

// The tool's dialogs against a simulated gateway behind a fake port.
struct SerialBench {
  // Members initialise in declaration order, so stored and device exist before the responder can
  // run, and clock exists before port and link take it. Each answer arrives 5 ms after the write.
  // When answer returns nothing, no bytes arrive and the dialog's wait runs out.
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

  // Starts from standardDownloadChecks but makes firstStage and buttonPress always return true, so
  // neither check stops a download.
  serial::DownloadChecks passingChecks() {
    serial::DownloadChecks checks = serial::standardDownloadChecks();
    checks.firstStage = [](Configuration&, SessionState&, Prompter&) { return true; };
    checks.buttonPress = [](Configuration&, SessionState&, Prompter&) { return true; };
    return checks;
  }

  // download runs only if open succeeded.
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
