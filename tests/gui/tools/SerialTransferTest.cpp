// The serial "下载配置" and "上载配置" dialogs against tarvex-gateway-sim.
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "RecordingPrompter.h"
#include "SampleConfiguration.h"
#include "ToolsDriver.h"
#include "app/CommandTable.h"
#include "dialogs/SerialSettingsDialog.h"
#include "dialogs/SerialTransferDialog.h"
#include "document/ChgDocument.h"

using namespace tarvex;
using tarvex::test::ModalScript;

namespace {

// Timeout in milliseconds for waits on transfers with the simulator.
constexpr int kWait = 20000;

// A Profibus gateway with one master subnet of 13 commands.
Configuration profibusSample() {
  Configuration cfg = test::sampleConfiguration(1);
  // Both byte counts are set to "112" on top of the kind 1 sample.
  cfg.Fieldbus.InputBytes = cfg.Fieldbus.OutputBytes = "112";
  return cfg;
}

// Uses its own session and prompter, so anything said while saving does not reach a test's
// recorded messages.
bool save(const Configuration& cfg, const QString& path) {
  SessionState state;
  test::RecordingPrompter prompter;
  return saveChgFile(path.toStdString(), cfg, state, prompter);
}

// The settings as if "串口配置" had been confirmed with the simulator's port.
void useSimulator(CMainFrame& frame, const test::Simulator& sim) {
  // The port list is just the simulator's path. Baud index 7 is "115200" in the eight-entry list
  // checked in the first test, which matches the simulator's --baud. With the confirmed flag set,
  // the settings dialog is skipped, as the second transfer in the first test shows.
  SerialSettings& s = frame.session().Serial;
  s.SerialPortNames = {sim.path().toStdString()};
  s.SerialPortIndex = 0;
  s.SerialBaudIndex = 7;
  s.SettingsConfirmed = true;
}

SerialTransferDialog* transferDialog(QWidget* w) {
  auto* d = qobject_cast<SerialTransferDialog*>(w);
  // Logs the class of the window actually shown, so the QVERIFY that fails on null has context.
  if (!d) qWarning("not a transfer dialog: %s", w ? w->metaObject()->className() : "none");
  return d;
}

}  // namespace

class SerialTransferTest : public QObject {
  Q_OBJECT
 private slots:
  void settingsFirstThenDownloadReachesTheGateway() {
    QTemporaryDir dir;
    const Configuration original = profibusSample();
    test::Simulator sim({"--type-code", "2", "--firmware", "4.0", "--baud", "115200"});
    QVERIFY(!sim.path().isEmpty());
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    test::load(frame, original);
    frame.show();

    // The settings were never confirmed, so the download shows "串口配置" first and then the transfer
    // dialog; the script handles them in that order. The default baud is "19200", and the port
    // entry can be edited.
    ModalScript script;
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      auto* s = qobject_cast<SerialSettingsDialog*>(w);
      QVERIFY(s);
      QCOMPARE(s->windowTitle(), QString("串口配置"));
      QStringList baud;
      for (int i = 0; i < s->list(1)->count(); ++i) baud << s->list(1)->itemText(i);
      QCOMPARE(baud, QString("300 600 1200 2400 4800 9600 19200 115200").split(' '));
      QCOMPARE(s->list(1)->currentText(), QString("19200"));
      QCOMPARE(s->list(2)->itemText(3), QString("标记"));
      QVERIFY(s->list(0)->isEditable());
      s->list(0)->setEditText(sim.path());
      s->list(1)->setCurrentIndex(7);
      test::screenshot(s, "serial-settings");
      test::clickButton(s, "确定");
    });
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      SerialTransferDialog* d = transferDialog(w);
      QVERIFY(d);
      QCOMPARE(d->windowTitle(), QString("下载配置"));
      QVERIFY(d->actionButton()->isEnabled());
      test::clickButton(d, "下载");
      // Success is a "下载完成!" status in row 1 with row 0 empty. Rows 0 to 2 must be shown and
      // completed; row 3 stays hidden for this configuration.
      QTRY_COMPARE_WITH_TIMEOUT(d->statusText(1), QString("下载完成!"), kWait);
      QCOMPARE(d->statusText(0), QString());
      for (int r = 0; r < 3; ++r) {
        QVERIFY(d->rowShown(r));
        QVERIFY(d->rowCompleted(r));
      }
      QCOMPARE(d->rowText(0), QString("下载Profibus参数配置"));
      QVERIFY(!d->rowShown(3));
      test::screenshot(d, "serial-download-done");
      test::clickButton(d, "退出");
    });
    frame.run(app::id::Download);
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{});
    // The port typed in the dialog ends the saved port list, and the settings stay confirmed.
    QCOMPARE(frame.session().Serial.SerialPortNames.back(), sim.path().toStdString());
    QVERIFY(frame.session().Serial.SettingsConfirmed);

    // What the gateway holds, read back by the command-line twin.
    const QString like = dir.filePath("like.chg"), out = dir.filePath("out.chg");
    QVERIFY(save(original, like));
    // The command-line upload is given the original as --like. The result must match
    // expectedAfterTrip(original); differences returns an empty string when there is nothing to
    // report.
    const test::CliResult up = test::runCli({"upload", "--port", sim.path(), "--baud", "115200", "--like", like, "--out", out});
    QVERIFY2(up.exitCode == 0, qPrintable(up.err));
    Configuration held;
    SessionState state;
    QVERIFY(openChgFile(out.toStdString(), held, state, prompter));
    QCOMPARE(test::differences(held, test::expectedAfterTrip(original)), std::string());

    // Confirmed once: the next transfer goes straight to its dialog.
    ModalScript again;
    again.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      QVERIFY(transferDialog(w));
      test::clickButton(w, "退出");
    });
    frame.run(app::id::Upload);
    QVERIFY(again.done());
  }

  void uploadReplacesTheDocument() {
    QTemporaryDir dir;
    Configuration stored = profibusSample();
    // Renaming a node in the stored copy makes the uploaded tree easy to tell apart from the
    // frame's own document.
    stored.subnet(1).Nodes[1].Name = "节点-2";
    const QString storedPath = dir.filePath("stored.chg");
    QVERIFY(save(stored, storedPath));
    test::Simulator sim({"--type-code", "2", "--firmware", "4.0", "--baud", "115200", "--serial-stored", storedPath});
    QVERIFY(!sim.path().isEmpty());
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    Configuration before;
    before.DeviceType = 1;
    ResetConfiguration(before);
    test::load(frame, before);
    // Saving gives the document a path and the changed flag is set, so the checks after the upload
    // can see both cleared: no path, the "无标题" title, and no pending change.
    QVERIFY(frame.saveFile(dir.filePath("before.chg")));
    frame.session().ConfigChanged = true;
    useSimulator(frame, sim);

    ModalScript script;
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      SerialTransferDialog* d = transferDialog(w);
      QVERIFY(d);
      QCOMPARE(d->windowTitle(), QString("上载配置"));
      test::clickButton(d, "上载");
      QTRY_COMPARE_WITH_TIMEOUT(d->statusText(1), QString("上载完成!"), kWait);
      QVERIFY(d->rowCompleted(0) && d->rowCompleted(1) && d->rowCompleted(2));
      QCOMPARE(d->rowText(2), QString("上载Modbus命令配置"));
      test::screenshot(d, "serial-upload-done");
      test::clickButton(d, "退出");
    });
    frame.run(app::id::Upload);
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{});
    QCOMPARE(test::differences(frame.configuration(), test::expectedAfterTrip(stored)), std::string());
    // A new, unsaved document, its tree drawn from the uploaded records.
    QVERIFY(!frame.session().ConfigChanged);
    QCOMPARE(frame.document().path(), QString());
    QCOMPARE(frame.windowTitle(), QString("无标题 - Tarvex"));
    QTreeWidget* tree = frame.view().treeWidget();
    QVERIFY(!tree->findItems("节点-2", Qt::MatchRecursive | Qt::MatchExactly).isEmpty());
  }

  void typeMismatchClosesThePort() {
    // The simulator reports type code 1, not the 2 used where transfers succeed. The download must
    // end with one mismatch message, a disabled action button, and the dialog still open.
    test::Simulator sim({"--type-code", "1", "--baud", "115200"});
    QVERIFY(!sim.path().isEmpty());
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    test::load(frame, profibusSample());
    useSimulator(frame, sim);
    ModalScript script;
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      SerialTransferDialog* d = transferDialog(w);
      QVERIFY(d);
      test::clickButton(d, "下载");
      QTRY_VERIFY_WITH_TIMEOUT(!d->busy(), kWait);
      QCOMPARE(prompter.messages, std::vector<std::string>{"设备类型不匹配!"});
      QVERIFY(!d->actionButton()->isEnabled());
      QVERIFY(d->isVisible());
      test::clickButton(d, "退出");
    });
    frame.run(app::id::Download);
    QVERIFY(script.done());
  }

  void silentGatewayLeavesTheConfigurationAlone() {
    QTemporaryDir dir;
    const QString storedPath = dir.filePath("stored.chg");
    QVERIFY(save(profibusSample(), storedPath));
    // The simulator is started with --serial-silent 0x15. The upload must end with the timeout
    // message, the action button enabled again, and the frame's configuration exactly as loaded.
    test::Simulator sim({"--type-code", "2", "--firmware", "4.0", "--baud", "115200", "--serial-stored", storedPath,
                         "--serial-silent", "0x15"});
    QVERIFY(!sim.path().isEmpty());
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    Configuration before;
    before.DeviceType = 1;
    ResetConfiguration(before);
    // A distinctive poll delay makes any partial overwrite of subnet 1 visible in the final
    // equality check.
    before.subnet(1).PollDelay = "321";
    test::load(frame, before);
    useSimulator(frame, sim);
    ModalScript script;
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      SerialTransferDialog* d = transferDialog(w);
      QVERIFY(d);
      test::clickButton(d, "上载");
      QTRY_VERIFY_WITH_TIMEOUT(!d->busy(), kWait);
      QVERIFY(d->actionButton()->isEnabled());
      test::clickButton(d, "退出");
    });
    frame.run(app::id::Upload);
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{"读Modbus命令数超时"});
    QVERIFY(frame.configuration() == before);
  }

  void windowKeepsGoingWhileBytesFlow() {
    // With --serial-turnaround 60, the download runs long enough for its middle to be observed:
    // the click returns while the dialog is busy, and after row 1 it is still busy and row 2 is
    // not yet complete.
    test::Simulator sim({"--type-code", "2", "--firmware", "4.0", "--baud", "115200", "--serial-turnaround", "60"});
    QVERIFY(!sim.path().isEmpty());
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    test::load(frame, profibusSample());
    useSimulator(frame, sim);
    ModalScript script;
    script.then([&](QWidget* w) {
      test::CloseWhenDone closer{w};
      SerialTransferDialog* d = transferDialog(w);
      QVERIFY(d);
      QSignalSpy finished(d, &SerialTransferDialog::transferFinished);
      test::clickButton(d, "下载");
      // The press returned while the gateway is still being written.
      QVERIFY(d->busy());
      QTRY_VERIFY_WITH_TIMEOUT(d->rowCompleted(1), kWait);
      QVERIFY(d->busy());
      QCOMPARE(d->statusText(1), QString("请等待..."));
      QVERIFY(!d->rowCompleted(2));
      test::screenshot(d, "serial-download-running");
      // A second press and "退出" wait for the run to end.
      d->actionButton()->click();
      d->reject();
      QVERIFY(d->isVisible());
      QTRY_COMPARE_WITH_TIMEOUT(d->statusText(1), QString("下载完成!"), kWait);
      QCOMPARE(finished.count(), 1);
      QCOMPARE(finished.at(0).at(0).toBool(), true);
      test::clickButton(d, "退出");
    });
    frame.run(app::id::Download);
    QVERIFY(script.done());
    QCOMPARE(prompter.messages, std::vector<std::string>{});
  }

  void portThatDoesNotOpenShowsNoDialog() {
    QTemporaryDir dir;
    // The port path points inside an empty temporary directory, so opening it fails. No dialog may
    // be shown; one message names the port.
    const std::string missing = dir.filePath("no-such-port").toStdString();
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    test::load(frame, profibusSample());
    frame.session().Serial.SerialPortNames = {missing};
    frame.session().Serial.SettingsConfirmed = true;
    ModalScript script;
    script.then([](QWidget* w) { w->close(); });
    frame.run(app::id::Upload);
    QCOMPARE(script.shown, 0);
    QCOMPARE(prompter.messages, std::vector<std::string>{"端口" + missing + "打开失败!"});
  }

  // The monitor of a gateway without Ethernet asks for the serial settings
  // the first time only, also when that dialog was cancelled.
  void debugMonitorAsksForSerialSettingsOnce_data() {
    // Both rows are the gateways the comment above describes; kind 1 counts as one only with the
    // V233B flag set.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("v233b");
    QTest::newRow("kind 3") << 3 << false;
    QTest::newRow("kind 1 with V233B") << 1 << true;
  }

  void debugMonitorAsksForSerialSettingsOnce() {
    QFETCH(int, kind);
    QFETCH(bool, v233b);
    QTemporaryDir dir;
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    Configuration cfg = test::sampleConfiguration(kind);
    cfg.FeatureV233B = v233b;
    test::load(frame, cfg);
    // The port does not exist, so the monitor may stop with a message rather than a window. The
    // QVERIFY2 accepts either one as proof that it started.
    frame.session().Serial.SerialPortNames = {dir.filePath("no-such-port").toStdString()};
    QVERIFY(!frame.session().Serial.SettingsConfirmed);
    for (int round = 0; round < 2; ++round) {
      QStringList titles;
      ModalScript script;
      // Up to two windows per round have their titles recorded and are closed. The first round
      // must include "串口配置", the second must not, and closing it without confirming still sets the
      // flag.
      for (int i = 0; i < 2; ++i)
        script.then([&titles](QWidget* w) {
          titles << w->windowTitle();
          w->close();
        });
      frame.run(app::id::Debug);
      QVERIFY2(!titles.isEmpty() || !prompter.messages.empty(), "the monitor did not start");
      QCOMPARE(titles.contains("串口配置"), round == 0);
      QVERIFY(frame.session().Serial.SettingsConfirmed);
    }
  }

  void forbiddenRemoteConfigurationOpensNothing() {
    test::RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start({}));
    test::load(frame, profibusSample());
    // Settings are confirmed and remote configuration is marked forbidden. The download must then
    // show no window and give exactly one message.
    frame.session().Gateway.RemoteConfigAllowed = false;
    frame.session().Serial.SettingsConfirmed = true;
    ModalScript script;
    script.then([](QWidget* w) { w->close(); });
    frame.run(app::id::Download);
    QCOMPARE(script.shown, 0);
    QCOMPARE(prompter.messages, std::vector<std::string>{"远程配置被禁止，请检查本地拨码开关的状态!"});
  }
};

QTEST_MAIN(SerialTransferTest)
#include "SerialTransferTest.moc"
