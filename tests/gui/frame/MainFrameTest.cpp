/*
 * Tests the main window as a whole: its start-up state, command enabling, status bar, saving and
 * opening .chg files, the save question on close, new and open, automatic mapping, and the help
 * and about commands. Every slot starts its own shown frame and drops it in cleanup(). Dialogs and
 * menus that block the event loop are answered by a ModalScript, whose handlers run in the order
 * they were queued. The RecordingPrompter collects messages and questions and gives queued
 * answers. Files go into a QTemporaryDir, and timeoutIn reads a saved file back with openChgFile
 * so a test can check what reached the disk.
 */
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiDriver.h"
#include "RecordingPrompter.h"
#include "app/CommandTable.h"
#include "config/OptionWords.h"
#include "document/ChgDocument.h"

using namespace tarvex;
using tarvex::test::ModalScript;

namespace {

// Answers the save dialog: a path is typed and accepted, or the dialog is cancelled.
ModalScript::Handler saveAs(const QString& path) {
  // An empty path rejects the dialog, which stands for the user pressing cancel; any other path is
  // typed and accepted.
  return [path](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Checked on every save dialog, so a change to the filter list fails each test that saves
    // through the dialog.
    QCOMPARE(dialog->nameFilters(), QStringList({"Config File(*.chg)", "所有文件 (*.*)"}));
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    // Typed into the name box, as a user does (selectFile() leaves a focused box alone).
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the Save button does
  };
}

ModalScript::Handler answerSavePrompt(const QString& button) {
  // Checks the title, the question text and the default button "否(&N)" before pressing the
  // requested button.
  return [button](QWidget* w) {
    QCOMPARE(w->windowTitle(), QString("保存配置"));
    QVERIFY(w->findChildren<QLabel*>().size() > 0);
    bool textShown = false;
    for (QLabel* l : w->findChildren<QLabel*>()) textShown |= l->text() == "配置已改变，继续前是否保存到磁盘?";
    QVERIFY(textShown);
    auto* box = qobject_cast<QMessageBox*>(w);
    QVERIFY(box);
    QCOMPARE(box->defaultButton()->text(), QString("否(&N)"));
    test::clickButton(w, button);
  };
}

// Receives what the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Filled by open(), which QDesktopServices calls for file URLs while this object is the
  // registered handler.
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT

  test::RecordingPrompter prompter;
  std::unique_ptr<CMainFrame> frame;
  QTemporaryDir dir;

  CMainFrame& f() { return *frame; }
  // Returns a reference, so tests can read subnet 1's response time and also set it without going
  // through the grid.
  std::string& timeout() { return f().view().config().subnet(1).ResponseTimeout; }
  const QString timeoutCaption = "响应等待时间(5～60000ms)";

  // An edit through the grid, so the configuration counts as changed.
  // Subnet 1 becomes a Modbus master, where the response time is editable.
  void editTimeout(const QString& value) {
    f().view().config().subnet(1).Protocol = words::ModbusMaster;
    f().configurationReplaced();
    test::clickTree(f(), {"子网Ⅰ"});
    test::typeValue(f(), timeoutCaption, value);
    QCOMPARE(QString::fromStdString(timeout()), value);
    QVERIFY(f().view().session().ConfigChanged);
  }

  std::string timeoutIn(const QString& path) {
    // The result is "<unreadable>" when the file cannot be opened. closePrompt expects this for a
    // save that was cancelled or failed.
    Configuration back;
    SessionState state;
    if (!openChgFile(path.toStdString(), back, state, prompter)) return "<unreadable>";
    return back.subnet(1).ResponseTimeout;
  }

 private slots:
  void init() {
    QVERIFY(test::startShownFrame(frame, prompter));
  }
  void cleanup() {
    frame->view().session().ConfigChanged = false;
    frame.reset();
  }

  void startUpState() {
    QCOMPARE(f().windowTitle(), QString("网关配置软件ZQ-406"));
    QCOMPARE(f().size(), QSize(834, 588));
    // The distance from the window's centre to the centre of the screen's available area must be
    // at most 4 in Manhattan length.
    const QPoint offCentre = f().geometry().center() - f().screen()->availableGeometry().center();
    // Centres of even-sized rectangles round down by a pixel on each side.
    QVERIFY2(offCentre.manhattanLength() <= 4, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    QCOMPARE(f().document().title(), QString("无标题"));
    QCOMPARE(f().view().config().DeviceType, 4);
    QVERIFY(f().view().config().FeatureV312);
    // Enabled at start-up: EthernetSettings and AutoMap. Disabled: SerialSettings, ConflictView
    // and Debug.
    QVERIFY(!f().action(app::id::SerialSettings)->isEnabled());
    QVERIFY(f().action(app::id::EthernetSettings)->isEnabled());
    QVERIFY(!f().action(app::id::ConflictView)->isEnabled());
    QVERIFY(!f().action(app::id::Debug)->isEnabled());
    QVERIFY(f().action(app::id::AutoMap)->isEnabled());
    QCOMPARE(f().action(app::id::Save)->shortcut(), QKeySequence("Ctrl+S"));
    QVERIFY(!f().view().session().ConfigChanged);
  }

  void commandStatesFollowTheConfiguration() {
    QVERIFY(!f().action(app::id::Debug)->isEnabled());
    test::clickTree(f(), {"子网Ⅰ"});
    // The answer to the question that the protocol change raises; after it Debug becomes enabled.
    prompter.answer({true});
    test::chooseValue(f(), "协议类型选择", QString::fromUtf8(words::ModbusMaster));
    QVERIFY(f().action(app::id::Debug)->isEnabled());
  }

  void statusBarPanesAndPrompts() {
    QStatusBar* bar = f().statusBar();
    QStringList panes;
    for (QLabel* l : bar->findChildren<QLabel*>()) panes << l->text();
    QCOMPARE(panes, QStringList({"大写", "数字", "滚动"}));
    QCOMPARE(bar->currentMessage(), QString("就绪"));
    // showStatusText puts the command's prompt into the status bar, and clearMessage brings back
    // the idle text "就绪".
    f().action(app::id::Open)->showStatusText(&f());
    QCOMPARE(bar->currentMessage(), QString::fromUtf8(app::findCommand(app::id::Open)->prompt));
    bar->clearMessage();
    QCOMPARE(bar->currentMessage(), QString("就绪"));
  }

  void saveAndOpenSetTheTitle() {
    // Set directly and then saved. A second frame started with that path must show "77", and the
    // prompter must record nothing.
    f().view().config().subnet(1).CharCount = "77";
    const QString path = dir.filePath("泵房.chg");
    QVERIFY(f().saveFile(path));
    // The title shows the file name after a save and "无标题 - Tarvex" after New; the plain start-up
    // title stays only until the first document command.
    QCOMPARE(f().windowTitle(), QString("泵房.chg - Tarvex"));

    CMainFrame other;
    other.setPrompter(prompter);
    QVERIFY(other.start(path));
    QCOMPARE(other.view().config().subnet(1).CharCount, std::string("77"));
    QVERIFY(prompter.all.empty());
    other.run(app::id::New);
    QCOMPARE(other.windowTitle(), QString("无标题 - Tarvex"));
  }

  void editSaveReopenKeepsTheEdit() {
    editTimeout("4242");
    const QString path = dir.filePath("edit.chg");
    QVERIFY(f().saveFile(path));
    // A successful save clears ConfigChanged.
    QVERIFY(!f().view().session().ConfigChanged);
    CMainFrame other;
    other.setPrompter(prompter);
    QVERIFY(other.start(path));
    test::clickTree(other, {"子网Ⅰ"});
    QCOMPARE(test::cellText(other, timeoutCaption), QString("4242"));
    QVERIFY(prompter.messages.empty());
  }

  void olderFormatIsKeptUntilANewConfiguration() {
    Configuration old = newConfiguration();
    // Version 233 survives opening the file and saving it again. Only newDocument() brings files
    // back to 312.
    old.FileVersion = 233;
    SessionState state;
    const QString path = dir.filePath("old.chg");
    QVERIFY(saveChgFile(path.toStdString(), old, state, prompter));

    CMainFrame other;
    other.setPrompter(prompter);
    QVERIFY(other.start(path));
    QVERIFY(other.saveFile(dir.filePath("again.chg")));
    QCOMPARE(other.view().config().FileVersion, 233);
    other.document().newDocument();
    QCOMPARE(other.document().title(), QString("无标题"));
    QVERIFY(other.saveFile(dir.filePath("new.chg")));
    Configuration back;
    QVERIFY(openChgFile(dir.filePath("new.chg").toStdString(), back, state, prompter));
    QCOMPARE(back.FileVersion, 312);
  }

  void failedOpenKeepsTheDocument() {
    timeout() = "55";
    const QString missing = dir.filePath("missing.chg");
    // A missing file gives one message that names the path and leaves the loaded configuration and
    // the title as they were.
    QVERIFY(!f().openFile(missing));
    QCOMPARE(prompter.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(prompter.messages[0]), "没有找到 " + missing + "。");
    QCOMPARE(timeout(), std::string("55"));
    QCOMPARE(f().document().title(), QString("无标题"));
  }

  void unchangedConfigurationClosesWithoutAQuestion() {
    ModalScript script;
    QVERIFY(f().close());
    QCOMPARE(script.shown, 0);
  }

  void closePrompt_data() {
    QTest::addColumn<QString>("answer");
    // Rows: cancel keeps the window open, no closes without saving, yes saves and closes, yes with
    // the save dialog cancelled stays open, and yes with a failed save stays open and gives one
    // message.
    QTest::addColumn<QString>("savePath");  // "" cancels the save dialog; "-" means no dialog
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("messages");
    QTest::newRow("cancel stays") << "取消" << "-" << false << 0;
    QTest::newRow("no closes without saving") << "否(&N)" << "-" << true << 0;
    QTest::newRow("yes saves then closes") << "是(&Y)" << "saved.chg" << true << 0;
    QTest::newRow("yes, save dialog cancelled, stays") << "是(&Y)" << "" << false << 0;
    // Nobody may create files in /proc, not even root.
    QTest::newRow("yes, save fails, stays") << "是(&Y)" << "/proc/tarvex-x.chg" << false << 1;
  }
  void closePrompt() {
    QFETCH(QString, answer);
    QFETCH(QString, savePath);
    QFETCH(bool, closed);
    QFETCH(int, messages);
    editTimeout("9999");
    // Examples: "saved.chg" becomes a file in dir, "/proc/tarvex-x.chg" is used as it is, and ""
    // and "-" become an empty path, so no saved file is checked.
    const QString path = savePath == "-" || savePath.isEmpty() ? QString()
                         : savePath.startsWith('/')            ? savePath
                                                               : dir.filePath(savePath);
    ModalScript script;
    script.then(answerSavePrompt(answer));
    if (savePath != "-") script.then(saveAs(path));
    // close() returns whether the window closed; done() then proves that every queued dialog
    // really appeared.
    QCOMPARE(f().close(), closed);
    QVERIFY(script.done());
    QCOMPARE(f().isVisible(), !closed);
    QCOMPARE(int(prompter.messages.size()), messages);
    // What stays open keeps the edit, still unsaved.
    QCOMPARE(timeout(), std::string("9999"));
    if (!closed) QVERIFY(f().view().session().ConfigChanged);
    // A failed or cancelled save leaves no readable file, so "<unreadable>" is expected.
    if (!path.isEmpty()) QCOMPARE(timeoutIn(path), closed ? std::string("9999") : std::string("<unreadable>"));
  }

  void newAndOpenAskFirst_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("new, cancel keeps") << app::id::New << "取消" << false << false;
    QTest::newRow("new, no discards") << app::id::New << "否(&N)" << false << true;
    QTest::newRow("new, yes saves first") << app::id::New << "是(&Y)" << true << true;
    QTest::newRow("open, cancel keeps") << app::id::Open << "取消" << false << false;
  }
  void newAndOpenAskFirst() {
    QFETCH(int, command);
    QFETCH(QString, answer);
    QFETCH(bool, saves);
    QFETCH(bool, replaced);
    editTimeout("8888");
    // The data tag goes into the name so that the rows do not share a file.
    const QString path = dir.filePath(QString("first-%1.chg").arg(QTest::currentDataTag()));
    ModalScript script;
    script.then(answerSavePrompt(answer));
    if (saves) script.then(saveAs(path));
    f().run(command);
    QVERIFY(script.done());
    // One dialog for the question alone, and two when the save dialog follows.
    QCOMPARE(script.shown, saves ? 2 : 1);
    // Replaced means the response time is no longer "8888", ConfigChanged is clear and the title
    // is "无标题 - Tarvex".
    QCOMPARE(timeout() != "8888", replaced);
    QCOMPARE(f().view().session().ConfigChanged, !replaced);
    if (saves) QCOMPARE(timeoutIn(path), std::string("8888"));
    QCOMPARE(f().windowTitle(), replaced ? QString("无标题 - Tarvex") : QString("网关配置软件ZQ-406"));
  }

  void autoMapRebuildsThePage_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
  }
  void autoMapRebuildsThePage() {
    QFETCH(bool, confirmed);
    CONFIG& s = f().view().config().subnet(1);
    s.Protocol = words::ModbusMaster;
    s.NodeCount = 1;
    s.Nodes[0] = NodeEntry{"1", "节点-1"};
    s.CommandCount = 1;
    s.Commands[0] = ModbusCommand{"1", "3", "0", "10", "-1", "0", "20", "不交换", "", "快速扫描", 1};
    f().configurationReplaced();
    const QString map = "内存映射起始地址(十六进制)";
    test::clickTree(f(), {"子网Ⅰ", "节点-1", "读保持寄存器"});
    QCOMPARE(test::cellText(f(), map), QString());
    prompter.answer({confirmed});
    // Toolbar only, so its key is how the keyboard reaches it.
    f().activateWindow();
    // A window shortcut only reaches the frame while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&f()));
    QTest::keyClick(f().view().treeWidget(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(prompter.questions, std::vector<std::string>{"真的要重新计算映射地址吗?"});
    // Only a confirmed question rewrites the map address. Either way the tree stays on the
    // command, and ConfigChanged follows the answer.
    QCOMPARE(s.Commands[0].MapAddress != "-1", confirmed);
    QCOMPARE(test::cellText(f(), map), confirmed ? QString::fromStdString(s.Commands[0].MapAddress) : QString());
    QCOMPARE(f().view().treeWidget()->currentItem()->text(0), QString("读保持寄存器"));
    QCOMPARE(f().view().session().ConfigChanged, confirmed);
  }

  void missingManualSaysSo() {
    QTemporaryDir empty;
    // Points the data folder at an empty directory, so the manual is missing. The variable is
    // removed right away so that later tests are not affected.
    qputenv("TARVEX_DATA_DIR", empty.path().toUtf8());
    f().run(app::id::HelpContents);
    qunsetenv("TARVEX_DATA_DIR");
    QCOMPARE(prompter.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(prompter.messages[0]).startsWith("无法打开说明书 "));
    QVERIFY(f().isVisible());
  }

  void manualOpensFromTheDataFolder() {
    QTemporaryDir data;
    QVERIFY(QDir(data.path()).mkpath("manual"));
    const QString manual = data.filePath("manual/软件说明书.html");
    QFile file(manual);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    UrlCatcher catcher;
    // Sends QDesktopServices::openUrl calls for file URLs to catcher.open instead of the desktop.
    // The handler is removed again after the command runs.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    qputenv("TARVEX_DATA_DIR", data.path().toUtf8());
    f().run(app::id::HelpContents);
    qunsetenv("TARVEX_DATA_DIR");
    QDesktopServices::unsetUrlHandler("file");
    // Exactly the manual's file URL must be opened, with no message.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    QVERIFY(prompter.messages.empty());
  }

  void aboutBox() {
    QStringList texts;
    ModalScript script;
    // Collects every label's text and then presses OK. The checks ask for the product name,
    // exactly one label starting with a version number, and exactly one link.
    script.then([&](QWidget* w) {
      for (QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
      auto* buttons = w->findChild<QDialogButtonBox*>();
      QVERIFY(buttons);
      buttons->button(QDialogButtonBox::Ok)->click();
    });
    f().run(app::id::About);
    QVERIFY(script.done());
    QVERIFY(texts.contains("网关配置软件ZQ-406 (Tarvex)"));
    QVERIFY(texts.filter(QRegularExpression("^版本 \\d+\\.\\d+")).size() == 1);
    QVERIFY(texts.filter("<a href=").size() == 1);
  }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
