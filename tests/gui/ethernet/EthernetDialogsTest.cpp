/*
 * Drives the search, network download and upload, debug monitor and Ethernet settings dialogs
 * against a simulated gateway that runs as a child process on a loopback address chosen per run.
 * Each test starts SimProcess with the options it needs. It then points a SessionState at that
 * address, or at one where nothing listens, and checks the dialog's visible texts, its enabled
 * buttons and the session fields it writes. Modals opened by menu commands are answered in order
 * by ModalScript handlers. RecordingPrompter records the questions and messages the code would
 * show, and can be given answers ahead. Screenshots are written only when TARVEX_SCREENSHOT_DIR is
 * set.
 */
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "GuiDriver.h"
#include "RecordingPrompter.h"
#include "SimProcess.h"
#include "app/CommandTable.h"
#include "dialogs/DebugDialog.h"
#include "dialogs/EthernetSettingsDialog.h"
#include "dialogs/NetTransferDialog.h"
#include "dialogs/SearchDialog.h"

using namespace tarvex;
using tarvex::test::ModalScript;
using tarvex::test::RecordingPrompter;
using tarvex::test::runAddress;
using tarvex::test::SimProcess;

namespace {

// Returns the text of every column of a top-level row, or an empty list when the row does not
// exist, so a comparison fails with a readable difference instead of crashing.
QStringList rowTexts(QTreeWidget* list, int row) {
  QStringList out;
  QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; item && c < list->columnCount(); ++c) out << item->text(c);
  return out;
}

// Clicks the row's center in viewport coordinates, which is where the tree takes mouse events; a
// failed QVERIFY returns from this helper only, and the caller goes on with the failure recorded.
void clickRow(QTreeWidget* list, int row) {
  QTreeWidgetItem* item = list->topLevelItem(row);
  QVERIFY(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Waits for the search to end, then picks the row and logs in.
ModalScript::Handler pickGateway(int row) {
  // The handler receives the modal that was shown; it waits up to five seconds for more than row
  // rows, since the list fills as gateways answer.
  return [row](QWidget* w) {
    auto* search = qobject_cast<CSearchDlg*>(w);
    QVERIFY(search);
    QTRY_VERIFY_WITH_TIMEOUT(search->list()->topLevelItemCount() > row, 5000);
    clickRow(search->list(), row);
    tarvex::test::clickButton(search, "登陆");
  };
}

void saveScreenshot(QWidget* w, const char* name) {
  // An unset or empty variable means no screenshot; otherwise the file is that folder plus name
  // plus .png.
  const QString dir = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(dir + "/" + name + ".png");
}

}  // namespace

class EthernetDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Two simulated gateways answer the broadcast, and the list is complete once the progress bar
  // reaches 100; login stays disabled until a row is chosen.
  void broadcastSearchListsTheGatewaysAndARowSetsTheSelection() {
    SimProcess sim;
    const QString addr = runAddress(1);
    // --gateways 2 makes the simulator answer as two devices; the firmware and MAC given here are
    // what row 0 must show.
    QVERIFY(sim.start({"--ethernet", "--bind", addr, "--gateways", "2", "--firmware", "2.10", "--mac",
                       "00-1a-2b-3c-4d-5e"},
                      "ethernet"));
    SessionState session;
    session.BroadcastAddress = addr.toStdString();
    CSearchDlg dialog(session);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("搜索设备"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QProgressBar*>()->value() == 100, 5000);
    QTreeWidget* list = dialog.list();
    QCOMPARE(list->headerItem()->text(2), QString("IP地址"));
    QCOMPARE(list->columnWidth(3), 155);
    QCOMPARE(list->topLevelItemCount(), 2);
    // Columns of row 0: index with a leading space, model, IP, MAC, firmware and
    // remote-configuration status.
    QCOMPARE(rowTexts(list, 0), (QStringList{" 1", "RVK-718", addr, "00-1a-2b-3c-4d-5e", "2.10", "允许远程配置"}));
    QCOMPARE(rowTexts(list, 1).at(0), QString(" 2"));
    QPushButton* loginButton = nullptr;
    for (auto* b : dialog.findChildren<QPushButton*>())
      if (b->text() == "登陆") loginButton = b;
    QVERIFY(loginButton && !loginButton->isEnabled());
    saveScreenshot(&dialog, "search");

    clickRow(list, 1);
    // The click alone writes the row's IP column and model into session.Gateway, before any login.
    QCOMPARE(session.Gateway.TargetIp, rowTexts(list, 1).at(2).toStdString());
    QCOMPARE(session.Gateway.SelectedModel, std::string("RVK-718"));
    QVERIFY(loginButton->isEnabled());

    // "刷新" searches again from an empty list.
    tarvex::test::clickButton(&dialog, "刷新");
    // Refreshing clears the selection to index -1 and disables login until the new search has
    // listed both gateways again.
    QVERIFY(!loginButton->isEnabled());
    QCOMPARE(dialog.search().selectedIndex(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 2, 5000);
  }

  // In direct mode one query goes to TargetIp instead of a broadcast; the simulator's address
  // gives one row and a silent address none, and both end with the done label and a full bar.
  void directSearchAsksTheTypedAddressOnce() {
    SimProcess sim;
    const QString addr = runAddress(10);
    // --remote off makes the gateway report remote configuration as forbidden, which column 5
    // shows.
    QVERIFY(sim.start({"--ethernet", "--bind", addr, "--remote", "off"}, "ethernet"));
    for (const auto& [target, rows] : {std::pair{addr, 1}, std::pair{runAddress(11), 0}}) {
      SessionState session;
      session.Gateway.DirectAddress = true;
      session.Gateway.TargetIp = target.toStdString();
      CSearchDlg dialog(session);
      dialog.show();
      QTRY_COMPARE_WITH_TIMEOUT(dialog.findChild<QLabel*>()->text(), QString("搜索完成"), 3000);
      QCOMPARE(dialog.findChild<QProgressBar*>()->value(), 100);
      QCOMPARE(dialog.list()->topLevelItemCount(), rows);
      if (rows) QCOMPARE(rowTexts(dialog.list(), 0).at(5), QString("禁止远程配置"));
    }
  }

  // Three settings are changed and downloaded, cleared by New, then brought back by upload, which
  // proves they travel through the gateway and not only through local state.
  void downloadThenUploadRoundTripsThroughTheMenus() {
    SimProcess sim;
    const QString addr = runAddress(20);
    QVERIFY(sim.start({"--ethernet", "--bind", addr}, "ethernet"));
    // Set before the frame starts so the searches opened by Download and Upload reach the
    // simulator's address.
    qputenv("TARVEX_BROADCAST", addr.toUtf8());
    RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(QString()));
    frame.show();
    frame.view().config().subnet(1).CharTimeout = "777";
    frame.view().config().subnet(2).ResponseTimeout = "555";
    frame.view().config().Fieldbus.IpAddress = "192.168.3.7";

    {
      // Handlers run in order, one per modal: first the search dialog, then the download dialog
      // that login opens.
      ModalScript script;
      script.then(pickGateway(0));
      script.then([&](QWidget* w) {
        auto* d = qobject_cast<CNetDownloadDlg*>(w);
        QVERIFY(d);
        QCOMPARE(d->statusLabel()->text(), QString("请点击按钮下载配置"));
        saveScreenshot(d, "net-download");
        d->actionButton()->click();
        QCOMPARE(d->statusLabel()->text(), QString("下载完成!"));
        QVERIFY(!d->actionButton()->isEnabled());
        // Queues a yes for the restart question asked once the dialog exits after a download; the
        // simulator then prints restart.
        prompter.answer({true});
        d->exitButton()->click();
      });
      frame.run(app::id::Download);
      QVERIFY(script.done());
    }
    QCOMPARE(prompter.questions.back(), std::string("下载的配置参数须在重新启动网关后生效!\n是否要远程执行重新启动网关操作?"));
    // QTRY because the restart request reaches the simulator asynchronously.
    QTRY_VERIFY(sim.output().contains("restart"));

    // New replaces the configuration, so the values checked after upload can only have come from
    // the gateway.
    frame.run(app::id::New);
    QVERIFY(frame.view().config().subnet(1).CharTimeout != "777");
    {
      ModalScript script;
      script.then(pickGateway(0));
      script.then([&](QWidget* w) {
        auto* d = qobject_cast<CNetUploadDlg*>(w);
        QVERIFY(d);
        saveScreenshot(d, "net-upload");
        d->actionButton()->click();
        QCOMPARE(d->statusLabel()->text(), QString("上载完成!"));
        d->exitButton()->click();
      });
      frame.run(app::id::Upload);
      QVERIFY(script.done());
    }
    QCOMPARE(frame.view().config().subnet(1).CharTimeout, std::string("777"));
    QCOMPARE(frame.view().config().subnet(2).ResponseTimeout, std::string("555"));
    QCOMPARE(frame.view().config().Fieldbus.IpAddress, std::string("192.168.3.7"));
    // Uploading fills the configuration but leaves the document untitled.
    QCOMPARE(frame.document().title(), QString("无标题"));
    saveScreenshot(&frame, "main-window");
    // Any prompter message means an error path was taken; the first one becomes the failure text.
    QVERIFY2(prompter.messages.empty(), prompter.messages.empty() ? "" : prompter.messages.front().c_str());
    qunsetenv("TARVEX_BROADCAST");
  }

  // With remote configuration off, login is refused with one message and the download dialog never
  // opens, so the script saw exactly one modal.
  void forbiddenRemoteConfigurationStopsTheDownload() {
    SimProcess sim;
    const QString addr = runAddress(30);
    QVERIFY(sim.start({"--ethernet", "--bind", addr, "--remote", "off"}, "ethernet"));
    qputenv("TARVEX_BROADCAST", addr.toUtf8());
    RecordingPrompter prompter;
    CMainFrame frame;
    frame.setPrompter(prompter);
    QVERIFY(frame.start(QString()));
    ModalScript script;
    script.then(pickGateway(0));
    frame.run(app::id::Download);
    qunsetenv("TARVEX_BROADCAST");
    QVERIFY(script.done());
    QCOMPARE(script.shown, 1);  // no download dialog
    QCOMPARE(prompter.messages, std::vector<std::string>{"远程配置被禁止，请检查本地拨码开关的状态!"});
  }

  void unreachableGatewayGivesTheConnectMessage() {
    // A typed address where nothing listens: the download says so and stays open.
    SessionState session;
    session.Gateway.TargetIp = runAddress(31).toStdString();
    session.Gateway.SelectedModel = "RVK-718";
    Configuration cfg = newConfiguration();
    RecordingPrompter prompter;
    // Built directly instead of through the menu, so no search runs and the click connects
    // straight to TargetIp.
    CNetDownloadDlg dialog(cfg, session, prompter);
    dialog.show();
    dialog.actionButton()->click();
    QCOMPARE(prompter.messages, std::vector<std::string>{"连接失败,请确认IP地址和端口号是否正确!"});
    // After a failed connect the action button stays enabled for another try, and downloaded()
    // stays false.
    QVERIFY(dialog.actionButton()->isEnabled());
    QVERIFY(!dialog.downloaded());
  }

  // Records arrive as rows. Saving asks a question and then opens a file dialog. Pausing freezes
  // the list while saving goes on, resuming clears the list, and sending writes hex bytes into
  // gateway memory.
  void ethernetMonitorShowsPausesSavesAndWrites() {
    SimProcess sim;
    const QString addr = runAddress(40);
    QVERIFY(sim.start({"--ethernet", "--bind", addr}, "ethernet"));
    QTemporaryDir dir;
    const QString savePath = dir.filePath("records.txt");
    SessionState session;
    session.Gateway.TargetIp = addr.toStdString();
    RecordingPrompter prompter;
    CDebugDlg dialog(DebugVariant::Ethernet, session, prompter);
    // startMonitor must succeed before the dialog is shown; it returns false when the link cannot
    // be opened, as the missing-port test shows.
    QVERIFY(dialog.startMonitor());
    dialog.show();
    QTreeWidget* list = dialog.list();
    QCOMPARE(list->columnCount(), 5);
    QCOMPARE(list->headerItem()->text(0), QString("串口索引"));
    QTRY_VERIFY_WITH_TIMEOUT(list->topLevelItemCount() >= 3, 5000);
    // Column 1 holds the response status, which must be one of the four status texts.
    QVERIFY(QStringList({"响应正确", "响应异常", "响应错误", "响应超时"}).contains(rowTexts(list, 0).at(1)));
    saveScreenshot(&dialog, "debug-ethernet");

    // Saving: the question, then the file dialog.
    ModalScript script;
    // The file dialog is answered by filling its fileNameEdit child and pressing Return, which
    // accepts the typed path.
    script.then([&](QWidget* w) {
      auto* fd = qobject_cast<QFileDialog*>(w);
      QVERIFY(fd);
      auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name);
      name->setText(savePath);
      QTest::keyClick(name, Qt::Key_Return);
    });
    dialog.saveButton()->click();
    QVERIFY(script.done());
    QCOMPARE(prompter.questions, std::vector<std::string>{"将数据保存到硬盘吗?"});
    // While saving, the save button shows the stop label.
    QCOMPARE(dialog.saveButton()->text(), QString("停止保存"));

    dialog.pauseButton()->click();
    QCOMPARE(dialog.pauseButton()->text(), QString("继续显示"));
    const int shown = list->topLevelItemCount();
    const auto savedBefore = QFileInfo(savePath).size();
    // Long enough for new records to arrive; the shown row count must not change while paused.
    QTest::qWait(600);
    QCOMPARE(list->topLevelItemCount(), shown);
    QTRY_VERIFY(QFileInfo(savePath).size() > savedBefore);  // records still saved while paused
    dialog.pauseButton()->click();
    QCOMPARE(dialog.pauseButton()->text(), QString("暂停显示"));
    // Resuming the display starts again from an empty list.
    QCOMPARE(list->topLevelItemCount(), 0);

    dialog.addressEdit()->setText("4000");
    // Data is hex bytes separated by spaces, in either case: 0a 0B is two bytes at hex address
    // 4000, which the simulator reports on stderr.
    dialog.dataEdit()->setText("0a 0B");
    dialog.sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(sim.errors().contains("memory write at 4000, 2 bytes"), 3000);
    // Waits for the send button to be enabled again before the next send.
    QTRY_VERIFY(dialog.sendButton()->isEnabled());

    // 3fff is rejected with the out-of-range message, while 4000 was accepted above.
    dialog.addressEdit()->setText("3fff");
    dialog.sendButton()->click();
    QCOMPARE(prompter.messages.back(), std::string("内存映射地址超出指定范围!"));

    // Stopping the save gives a file whose first line is the header row, starting with the first
    // column title and a tab.
    dialog.saveButton()->click();
    QCOMPARE(dialog.saveButton()->text(), QString("保存内容"));
    QFile saved(savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("串口索引\t"));
    tarvex::test::clickButton(&dialog, "退出");
    QVERIFY(!dialog.isVisible());
  }

  // A 20 ms timer beats while the monitor polls a silent address; the largest gap between beats
  // must stay under 300 ms, so each one-second wait must not block the event loop, and exit must
  // take under 500 ms.
  void quietEthernetTickLeavesTheWindowResponsive() {
    // Nothing answers at this address: every tick waits its full second.
    SessionState session;
    session.Gateway.TargetIp = runAddress(50).toStdString();
    RecordingPrompter prompter;
    CDebugDlg dialog(DebugVariant::Ethernet, session, prompter);
    QVERIFY(dialog.startMonitor());
    dialog.show();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
      // Gap since the previous beat; a blocked event loop shows up as one long gap.
      longest = std::max(longest, clock.elapsed() - last);
      last = clock.elapsed();
    });
    clock.start();
    beat.start(20);
    QTest::qWait(2500);
    QVERIFY2(longest < 300, qPrintable(QString("event loop blocked for %1 ms").arg(longest)));

    QElapsedTimer exitTime;
    exitTime.start();
    tarvex::test::clickButton(&dialog, "退出");
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY2(exitTime.elapsed() < 500, qPrintable(QString::number(exitTime.elapsed())));
    // Exiting also empties the list.
    QCOMPARE(dialog.list()->topLevelItemCount(), 0);
  }

  void serialMonitorShowsRecords() {
    SimProcess sim;
    // The serial simulator prints a "serial: VALUE" line, and that value is the port name the
    // dialog opens.
    QVERIFY(sim.start({"--serial", "--debug", "--type-code", "4"}, "serial"));
    SessionState session;
    session.Serial.SerialPortNames = {sim.value().toStdString()};
    RecordingPrompter prompter;
    CDebugDlg dialog(DebugVariant::Serial, session, prompter);
    QVERIFY(dialog.startMonitor());
    dialog.show();
    // The serial variant has four columns, and the status moves to column 0.
    QCOMPARE(dialog.list()->columnCount(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.list()->topLevelItemCount() >= 2, 5000);
    QVERIFY(QStringList({"响应正确", "响应异常", "响应错误", "响应超时"}).contains(rowTexts(dialog.list(), 0).at(0)));
    saveScreenshot(&dialog, "debug-serial");
    QVERIFY(prompter.messages.empty());
    tarvex::test::clickButton(&dialog, "退出");
  }

  void serialMonitorOnAMissingPortCloses() {
    SessionState session;
    session.Serial.SerialPortNames = {"/nonexistent/tty"};
    RecordingPrompter prompter;
    CDebugDlg dialog(DebugVariant::Serial, session, prompter);
    // A port that cannot be opened makes startMonitor return false after one message, and the
    // dialog is never shown.
    QVERIFY(!dialog.startMonitor());
    QCOMPARE(prompter.messages, std::vector<std::string>{"打开串口失败!"});
  }

  // Each step opens a fresh dialog on the same selection, so every step starts from what the one
  // before it stored.
  void ethernetSettingsEdgeCases() {
    GatewaySelection sel;
    sel.TargetIp = "10.1.1.1";
    sel.DirectAddress = true;
    // uncheck turns the search box off so an address can be typed; ok picks OK over Cancel;
    // targetIp and direct are the selection expected afterwards.
    struct Step {
      bool uncheck;
      QString typed;
      bool ok;  // else cancel
      std::string targetIp;
      bool direct;
    };
    const Step steps[] = {
        {true, "192.168.0.110", true, "192.168.0.110", true},
        {false, "", true, "", false},  // reopened with the box set: back to the search
        {true, "0.0.0.0", true, "0.0.0.0", false},
        {true, "", true, "", false},
        {true, "192.168.0.110", false, "", false},
    };
    for (const Step& s : steps) {
      CEthernetDlg dialog(sel);
      QVERIFY(dialog.useSearchBox()->isChecked());
      QVERIFY(!dialog.addressEdit()->isEnabled());
      if (s.uncheck) QTest::mouseClick(dialog.useSearchBox(), Qt::LeftButton, {}, QPoint(5, 5));
      QCOMPARE(dialog.addressEdit()->isEnabled(), s.uncheck);
      QTest::keyClicks(dialog.addressEdit(), s.typed);
      if (s.ok) dialog.okButton()->click();
      else tarvex::test::clickButton(&dialog, "取消");
      QCOMPARE(sel.TargetIp, s.targetIp);
      QCOMPARE(sel.DirectAddress, s.direct);
    }
    // A half-typed or impossible address cannot be taken.
    CEthernetDlg dialog(sel);
    saveScreenshot(&dialog, "ethernet-settings");
    QTest::mouseClick(dialog.useSearchBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(dialog.addressEdit(), "192.168.0");
    QVERIFY(!dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.addressEdit(), ".300");
    // The edit refuses a part above 255, so of .300 only .30 is kept, which completes the address
    // and enables OK.
    QCOMPARE(dialog.addressEdit()->text(), QString("192.168.0.30"));
    QVERIFY(dialog.okButton()->isEnabled());
  }
};

QTEST_MAIN(EthernetDialogsTest)
#include "EthernetDialogsTest.moc"
