// The desktop tool's main window, offscreen: from nothing to the first shown
// window, opening a full configuration (four subnets, 8 nodes and 48
// commands each) and switching the page between two tree items.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "CMainFrame.h"
#include "CTarvexView.h"
#include "ConfigTreeWidget.h"
#include "config/OptionWords.h"
#include "document/ChgDocument.h"
#include "prompt/Prompter.h"

namespace {

// Shows nothing and answers every question false, so no benchmark waits on a dialog.
class SilentPrompter : public tarvex::Prompter {
 public:
  void message(const std::string&) override {}
  bool askYesNo(const std::string&) override { return false; }
  bool askOkCancel(const std::string&) override { return false; }
};

// Makes the one QApplication on the first call and returns it on every later call; argc and argv
// are static because QApplication keeps referring to them for its whole life.
QApplication& application() {
  static int argc = 1;
  static char name[] = "bench_gui_frame";
  static char* argv[] = {name, nullptr};
  // Must come before the QApplication is built, since the platform is chosen during construction;
  // an existing QT_QPA_PLATFORM is left as it is.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// Unlike a plain new configuration, feature flags are cleared and each subnet uses ModbusMaster.
// Commands go six to a node by i / 6 + 1: commands 0..5 go to node 1 and 42..47 to node 8.
tarvex::Configuration fullConfiguration() {
  tarvex::Configuration cfg = tarvex::newConfiguration();
  cfg.DeviceType = 2;
  cfg.clearFeatureFlags();
  for (tarvex::CONFIG& c : cfg.Subnets) {
    c.Protocol = tarvex::words::ModbusMaster;
    c.NodeCount = 8;
    c.CommandCount = 48;
    for (int n = 0; n < 8; ++n) {
      c.Nodes[n].Address = std::to_string(n + 1);
      c.Nodes[n].Name = "节点-" + std::to_string(n + 1);
    }
    for (int i = 0; i < 48; ++i) {
      tarvex::ModbusCommand& m = c.Commands[i];
      m.SlaveAddress = std::to_string(i / 6 + 1);
      m.FunctionCode = "3";
      m.StartAddress = std::to_string(i * 10);
      m.DataCount = "10";
      m.MapAddress = "4000";
      m.BitOffset = "0";
      m.ByteCount = "20";
      m.WordMapping = "不交换";
      m.CheckType = "CRC";
      m.ScanMode = "快速扫描";
      m.NodeNumber = i / 6 + 1;
    }
  }
  return cfg;
}

// Runs first: includes making the application object, as a program start does.
void BM_StartToFirstShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    application();
    auto frame = std::make_unique<tarvex::CMainFrame>();
    frame->start(QString());
    frame->show();
    // A window not exposed before the wait times out marks the run as failed instead of stopping
    // the process.
    if (!QTest::qWaitForWindowExposed(frame.get())) state.SkipWithError("window not shown");
    // Destroying the window is kept out of the timing.
    state.PauseTiming();
    frame.reset();
    state.ResumeTiming();
  }
}
// With Iterations(1), the cold run's single iteration pays for building the QApplication, and the
// warm run then reuses it.
BENCHMARK(BM_StartToFirstShownWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("StartToFirstShownWindow/cold");
BENCHMARK(BM_StartToFirstShownWindow)->Unit(benchmark::kMillisecond)->Name("StartToFirstShownWindow/warm");

// Members are built in declaration order, so prompter exists before setPrompter takes it and dir
// exists before path is made from it. The file is saved through the same silent prompter, so any
// question it raises is answered no.
struct ShownFrame {
  SilentPrompter prompter;
  tarvex::CMainFrame frame;
  QTemporaryDir dir;
  QString path;
  ShownFrame() {
    frame.setPrompter(prompter);
    frame.start(QString());
    frame.show();
    (void)QTest::qWaitForWindowExposed(&frame);
    path = dir.filePath("full.chg");
    tarvex::SessionState s;
    tarvex::saveChgFile(path.toStdString(), fullConfiguration(), s, prompter);
  }
};

void BM_OpenFullConfiguration(benchmark::State& state) {
  application();
  ShownFrame f;
  for (auto _ : state) {
    // Each iteration opens the same file again over the one already open.
    if (!f.frame.openFile(f.path)) state.SkipWithError("open failed");
    // Queued events, including repaints, run inside the timed region.
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_OpenFullConfiguration)->Unit(benchmark::kMillisecond);

// Alternates between a command page and a subnet page, with the repaint.
void BM_PageSwitch(benchmark::State& state) {
  application();
  ShownFrame f;
  f.frame.openFile(f.path);
  tarvex::ConfigTreeWidget* tree = f.frame.view().treeWidget();
  // Item 1 gives the subnet page; topLevelItem(3)->child(7)->child(5) gives the command page.
  QTreeWidgetItem* subnet = tree->topLevelItem(1);
  QTreeWidgetItem* command = tree->topLevelItem(3)->child(7)->child(5);
  if (!subnet || !command) {
    state.SkipWithError("tree items missing");
    return;
  }
  bool flip = false;
  for (auto _ : state) {
    // Alternating means every iteration changes the current item, so each one is a real page
    // switch.
    tree->setCurrentItem(flip ? subnet : command);
    flip = !flip;
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
